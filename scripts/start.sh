#!/usr/bin/env bash
# Installs what building and running need, builds the program alone (no tests, no
# benchmarks), and starts the laboratory (arguments go to ondaria).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install_deps.sh" run
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DONDARIA_TESTS=OFF -DONDARIA_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build" --target ondaria
exec "$root/build/app/ondaria" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the laboratory (arguments go to ondaria).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install_deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target ondaria
exec "$root/build/app/ondaria" "$@"

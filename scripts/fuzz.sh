#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while (seconds, default 30).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="$root/build-fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DONDARIA_FUZZ=ON -DONDARIA_TESTS=OFF -DONDARIA_BENCHMARKS=OFF >/dev/null
for seeds in "$root"/fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  cmake --build "$build" --target "${name}_fuzz"
  mkdir -p "$build/corpus/$name"
  "$build/fuzz/${name}_fuzz" -max_total_time="$seconds" -max_len=4096 "$build/corpus/$name" "$seeds"
done

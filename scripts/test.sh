#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and end-to-end tests, the
# same again under AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing run.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/install_deps.sh" test

echo "== build and test"
rm -f "$root/build/ctest-window.log"
# Tests and benchmarks on, whatever start.sh left in the cache.
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DONDARIA_TESTS=ON -DONDARIA_BENCHMARKS=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs" -E '^WindowFrontendTest' | tee "$root/build/ctest.log"
# The window front-end's tests want a display and one window at a time.
if command -v xvfb-run >/dev/null; then
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1920x1200x24" \
    ctest --test-dir "$root/build" --output-on-failure -j 1 -R '^WindowFrontendTest' | tee "$root/build/ctest-window.log"
fi

echo "== build and test under the sanitizers"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DONDARIA_SANITIZE=ON -DONDARIA_TESTS=ON -DONDARIA_BENCHMARKS=OFF >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs" | tee "$root/build-sanitize/ctest.log"

echo "== random keys under the sanitizers"
# A fixed set of seeds (about a minute on two cores); random_keys.py runs open-ended seeds for hours too.
mkdir -p "$root/build-sanitize/random-keys"
python3 "$root/scripts/random_keys.py" --ondaria "$root/build-sanitize/app/ondaria" \
  --seeds 1-200 --keys 2000 --jobs "$jobs" --keep "$root/build-sanitize/random-keys"

echo "== fuzz"
"$root/scripts/fuzz.sh" "${ONDARIA_FUZZ_SECONDS:-30}"

# One closing line over the test runs (the fuzz log above has none of its own). CTest counts
# a skipped test among the passed ones; it lists each as "N - name (Skipped)".
count() {
  sed -n "s/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\1 \2/p" "$1"
  grep -cE '^[[:space:]]*[0-9]+ - .* \(Skipped\)$' "$1" || true
}
failed=0 total=0 skipped=0
for log in "$root/build/ctest.log" "$root/build/ctest-window.log" "$root/build-sanitize/ctest.log"; do
  [ -f "$log" ] || continue
  { read -r f t; read -r s; } < <(count "$log")
  failed=$((failed + f)) total=$((total + t)) skipped=$((skipped + s))
done
echo "tests: $((total - failed - skipped)) passed, $failed failed, $skipped skipped"

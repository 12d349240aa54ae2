#!/usr/bin/env bash
# random_keys.py against a stand-in program that ends in each way the test counts: every
# fault is found and named, and a normal end (keys used up, or "Salir") is none.
# Usage: random_keys_check.sh RANDOM_KEYS_PY
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
failures=0
check() {  # END EXPECTED_SUMMARY EXPECTED_CODE
  local out code
  out="$(FAKE_END="$1" python3 "$2" --ondaria "$here/fake_ondaria.sh" --seeds 7 --keys 50 --timeout 2)"
  code=$?
  if [[ "$out" != *"$3"* || "$code" != "$4" ]]; then
    echo "FAKE_END=$1: wanted '$3' and exit $4, got exit $code:"
    echo "$out"
    failures=$((failures + 1))
  fi
}
py="$1"
check keys_used_up "$py" "1 runs, 50 keys read" 0
check salir "$py" "nothing found" 0
check fatal "$py" "1 fatal error screen" 1
check segfault "$py" "1 crash" 1
check sanitizer "$py" "1 crash" 1
check other_exit "$py" "1 exit 7" 1
check hang "$py" "1 hang" 1
[ "$failures" -eq 0 ] && echo "random_keys.py: every kind of end told apart"
exit $((failures > 0))

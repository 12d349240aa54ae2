#!/usr/bin/env bash
# Plays one key script headless and checks the program's exit code and screen dump.
# Usage: run_case.sh ONDARIA CASE.keys
# The script's first line is "# exit N"; a second line "# args A B ..." gives the program's
# parameters. CASE.expected beside it holds the expected dump; CASE.after, when present, is a
# bash script run afterwards in the work folder (the program's current directory) that checks
# the files the program wrote, with CASE_DIR naming the folder of the case.
set -euo pipefail
ondaria="$1" script="$2"
# A fixed folder, so that paths the program shows are the same on every machine.
work="/tmp/ondaria-e2e/$(basename "${script%.keys}")"
expected="${script%.keys}.expected"
want_code="$(sed -n '1s/^# exit \([0-9]*\).*/\1/p' "$script")"
read -r -a params <<< "$(sed -n '2s/^# args //p' "$script")"
[ -n "$want_code" ] || { echo "first line of $script must be '# exit N'"; exit 1; }

rm -rf "$work" && mkdir -p "$work" && cd "$work"
unset ONDARIA_PRN  # the printer is the file ondaria.prn of the work folder
set +e
"$ondaria" "${params[@]}" --keys="$script" --dump=dump.txt --clock=2026-01-15T10:30:00 </dev/null
code=$?
set -e
if [ "$code" != "$want_code" ]; then
  echo "exit code $code, expected $want_code"
  exit 1
fi
if ! diff -u "$expected" dump.txt; then
  echo "screen dump differs from $expected"
  exit 1
fi
after="${script%.keys}.after"
if [ -f "$after" ]; then
  CASE_DIR="$(dirname "$script")" bash "$after" || { echo "file checks of $after failed"; exit 1; }
fi

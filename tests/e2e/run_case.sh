#!/usr/bin/env bash
# Plays one key script headless and checks the program's exit code and screen dump.
# Usage: run_case.sh ONDARIA CASE.keys
# The script's first line is "# exit N"; a second line "# args A B ..." gives the program's
# parameters. CASE.expected beside it holds the expected dump; CASE.after, when present, is a
# bash script run afterwards in the work folder (the program's current directory) that checks
# the files the program wrote. CASE.before, when present, is sourced in the work folder before
# the program runs: it writes the program's input files and exports the run's environment
# (board_case.sh there sets up the software board). The .before and .after see:
#   CASE_DIR    the folder of the case (and of the shared helpers such as png_pixels.py)
#   ONDARIA     the program, CASE_KEYS the key script, CASE_CLOCK the clock of the run
#   play_again DIR [PARAM...]   plays the same script once more inside the sub-folder DIR
#               (made when missing) with the case's parameters plus PARAM..., and fails unless
#               it ends with the case's exit code and the case's screen dump (for instance
#               with /GRAB, to get the picture of the very plot that was printed)
set -euo pipefail
# Absolute, because the .after plays again from other folders.
ondaria="$(realpath -e "$1")" script="$(realpath -e "$2")"
# A fixed folder, so that paths the program shows are the same on every machine.
work="/tmp/ondaria-e2e/$(basename "${script%.keys}")"
# Two checkouts testing at once would share that folder: the case holds a lock on it.
mkdir -p "$(dirname "$work")"
exec 9>"$work.lock"
flock 9
expected="${script%.keys}.expected"
want_code="$(sed -n '1s/^# exit \([0-9]*\).*/\1/p' "$script")"
[ -n "$want_code" ] || { echo "first line of $script must be '# exit N'"; exit 1; }

export ONDARIA="$ondaria" CASE_KEYS="$script" CASE_CLOCK=2026-01-15T10:30:00
export CASE_EXIT="$want_code" CASE_EXPECTED="$expected"
# The Python helpers are imported from the source tree, which stays clean.
export PYTHONDONTWRITEBYTECODE=1

# Plays CASE_KEYS in the current folder with the case's parameters and any given here; the
# dump goes to dump.txt. Returns the program's exit code.
play_keys() {
  local params
  read -r -a params <<< "$(sed -n '2s/^# args //p' "$CASE_KEYS")"
  "$ONDARIA" "${params[@]}" "$@" --keys="$CASE_KEYS" --dump=dump.txt --clock="$CASE_CLOCK" </dev/null
}

play_again() {
  local dir="$1" code=0
  shift
  mkdir -p "$dir"
  (cd "$dir" && play_keys "$@") || code=$?
  if [ "$code" != "$CASE_EXIT" ]; then
    echo "again in $dir: exit code $code, expected $CASE_EXIT"
    return 1
  fi
  diff -u "$CASE_EXPECTED" "$dir/dump.txt" || { echo "again in $dir: screen dump differs"; return 1; }
}
export -f play_keys play_again

rm -rf "$work" && mkdir -p "$work" && cd "$work"
unset ONDARIA_PRN  # the printer is the file ondaria.prn of the work folder
# The board is the simulated one, whose log is board.log of the work folder: no test ever
# touches real I/O ports.
export ONDARIA_EVM_SIMULATE="$work/board.log"
CASE_DIR="$(cd "$(dirname "$script")" && pwd)"
export CASE_DIR
before="${script%.keys}.before"
# shellcheck source=/dev/null
[ -f "$before" ] && source "$before"
code=0
play_keys || code=$?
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
  bash "$after" || { echo "file checks of $after failed"; exit 1; }
fi

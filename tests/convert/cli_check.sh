#!/usr/bin/env bash
# ondaria-convert as a user meets it: exit codes, one-line reasons, outputs never half
# written nor replaced unasked.
# Usage: cli_check.sh ONDARIA-CONVERT WORK_DIR
set -uo pipefail
convert="$1" work="$2"
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
failed=0
expect() {  # expect CODE PATTERN COMMAND...: exit code and a line of standard error
  local code="$1" pattern="$2" got
  shift 2
  "$@" >out.txt 2>err.txt
  got=$?
  local said=0
  if [ -z "$pattern" ]; then [ -s err.txt ] || said=1; else grep -q -- "$pattern" err.txt && said=1; fi
  if [ "$got" != "$code" ] || [ "$said" != 1 ] || [ "$(wc -l <err.txt)" -gt 1 ]; then
    echo "WRONG: $* -> exit $got, stderr: $(cat err.txt)"
    failed=1
  fi
}

printf 'n,re,im\n' >long.csv
for n in $(seq 0 1499); do echo "$n,0.5,0" >>long.csv; done
printf 'b,a\n1,1\n0.5,-0.5\n' >sys.csv

expect 2 "unknown option --bogus" "$convert" --bogus a.csv B.SEC
expect 2 "wants an input and an output" "$convert" a.csv
expect 2 "option --initial: wants an index from -512 to 512" "$convert" --initial=600 long.csv L.SEC
expect 1 "the input has 1500 samples" "$convert" long.csv L.SEC
expect 1 "no conversion from" "$convert" long.csv out.txt
[ -e L.SEC ] || [ -e SECUENS.DIR ] && { echo "WRONG: a refused conversion left files"; failed=1; }
expect 1 "indices 100 to 1124 do not fit" "$convert" --start=100 --length=1025 long.csv L.SEC
expect 0 "" "$convert" --start=100 --length=1025 --initial=-512 long.csv L.SEC
grep -q "indices -512 to 512 from 1025 rows" out.txt || { echo "WRONG: report of the stretch: $(cat out.txt)"; failed=1; }
expect 1 "do not fit" "$convert" --start=0 --length=1025 --initial=0 long.csv M.SEC
expect 0 "" "$convert" sys.csv S.SIS
expect 1 "is listed in sistemas.dir (give --force" "$convert" sys.csv S.SIS
expect 0 "" "$convert" S.SIS s.csv
cp s.csv s.before
expect 1 "s.csv exists (give --force" "$convert" --as=zpk S.SIS s.csv
cmp -s s.csv s.before || { echo "WRONG: s.csv replaced without --force"; failed=1; }
expect 0 "" "$convert" --force --as=zpk S.SIS s.csv
head -1 s.csv | grep -q '^kind,re,im$' || { echo "WRONG: --force did not write the zeros and poles"; failed=1; }
expect 0 "" "$convert" --info S.SIS
grep -q "Factor constante de la función H(z)" out.txt || { echo "WRONG: --info listing"; failed=1; }
printf 'RIFF\x10\x00\x00\x00WAVEjunk' >bad.wav
expect 1 "bad.wav" "$convert" bad.wav B.SEC
ls -A | grep -q '^\.ondaria' && { echo "WRONG: a temporary file was left"; failed=1; }
exit $failed

# Run by the .after of a software board case: once ondaria has ended, no board process of
# this case is left (a softboard whose environment names this case's WAV file) and the board's
# channel folder is gone.
for proc in /proc/[0-9]*; do
  [ "$(cat "$proc/comm" 2>/dev/null)" = softboard ] || continue
  if tr '\0' '\n' < "$proc/environ" 2>/dev/null | grep -qxF "ONDARIA_BOARD_WAV=$PWD/board.wav"; then
    echo "a board process outlived ondaria: ${proc#/proc/}"
    exit 1
  fi
done
if ls tmp | grep -q '^ondaria-softboard-'; then
  echo "the board's channel folder is left: $(ls tmp)"
  exit 1
fi

#!/bin/sh
# The board batch of ondaria, run as "$COMSPEC APL.BAT ARGUMENT" (else /bin/sh) with one
# argument: GEN or SEQ (play the published sample block: load the player first, or reuse it),
# FIL or COEFS (send the published filter: load the filter program first, or reuse it), or
# DEMO1..DEMO6. ONDARIA_BOARD_BLOCK names the published block.
#
# A real board's programs are the site's business: ONDARIA_BOARD_LOADER is run with the
# argument (GEN, SEQ and DEMOn; FIL before the filter is sent). Without it the board is the
# software board beside this file, on the sound card, which stays resident and plays or
# filters until the next board command or the end of ondaria. ONDARIA_EVMSEND and
# ONDARIA_SOFTBOARD replace the evmsend and softboard found beside this file.
here=$(dirname -- "$0")
evmsend=${ONDARIA_EVMSEND:-$here/evmsend}
softboard=${ONDARIA_SOFTBOARD:-$here/softboard}

case "$1" in
  GEN | SEQ | FIL | COEFS | DEMO[1-6]) ;;
  *)
    echo "APL.BAT: unknown request '$1'" >&2
    exit 2
    ;;
esac

if [ -n "${ONDARIA_BOARD_LOADER:-}" ]; then
  case "$1" in
    FIL) "$ONDARIA_BOARD_LOADER" FIL || exit; exec "$evmsend" ;;
    COEFS) exec "$evmsend" ;;
    *) exec "$ONDARIA_BOARD_LOADER" "$1" ;;
  esac
fi

case "$1" in
  FIL | COEFS) "$softboard" "$1" || exit; exec "$evmsend" ;;
  *) exec "$softboard" "$1" ;;
esac

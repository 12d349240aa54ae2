#!/bin/sh
# The board batch of ondaria, run as "$COMSPEC APL.BAT ARGUMENT" (else /bin/sh) with one
# argument: GEN or SEQ (play the published sample block: load the player first, or reuse it),
# FIL or COEFS (send the published filter: load the filter program first, or reuse it), or
# DEMO1..DEMO6. ONDARIA_BOARD_BLOCK names the published block.
#
# Loading board programs is the site's business: ONDARIA_BOARD_LOADER is run with the
# argument. GEN, SEQ and DEMOn need it; FIL runs it first when it is set, then sends the
# filter. ONDARIA_EVMSEND replaces the evmsend found beside this file.
here=$(dirname -- "$0")
evmsend=${ONDARIA_EVMSEND:-$here/evmsend}

load() {
  if [ -n "${ONDARIA_BOARD_LOADER:-}" ]; then
    "$ONDARIA_BOARD_LOADER" "$1"
  else
    echo "APL.BAT: no board loader for $1 (set ONDARIA_BOARD_LOADER)" >&2
    return 1
  fi
}

case "$1" in
  FIL)
    if [ -n "${ONDARIA_BOARD_LOADER:-}" ]; then "$ONDARIA_BOARD_LOADER" FIL || exit; fi
    exec "$evmsend"
    ;;
  COEFS) exec "$evmsend" ;;
  GEN | SEQ | DEMO[1-6]) load "$1" ;;
  *)
    echo "APL.BAT: unknown request '$1'" >&2
    exit 2
    ;;
esac

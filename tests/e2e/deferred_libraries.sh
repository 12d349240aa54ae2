#!/usr/bin/env bash
# The program starts without SDL2 and libsixel: they are loaded only when the window or a
# sixel picture is used. Fails when either is among the libraries mapped at start-up.
set -euo pipefail
program="$1"
loaded="$(LD_TRACE_LOADED_OBJECTS=1 "$program")"
if grep -E "libSDL2|libsixel" <<<"$loaded"; then
  echo "mapped at start-up (see above)" >&2
  exit 1
fi
grep -q "libpng" <<<"$loaded"  # the trace itself worked

#!/usr/bin/env bash
# Stands in for ondaria in the check of random_keys.py: ends as FAKE_END says.
dump=/dev/null
for arg in "$@"; do
  case "$arg" in --dump=*) dump="${arg#--dump=}" ;; esac
done
screen() { for _ in $(seq 25); do printf '%-80s\n' "$1"; done; echo; }
case "$FAKE_END" in
  keys_used_up) exit 3 ;;
  salir) screen "  - ONDARIA -" >> "$dump"; exit 0 ;;
  fatal) screen "Error en ejecución (204): Puntero nulo" >> "$dump"; exit 0 ;;
  segfault) kill -SEGV $$ ;;
  sanitizer) echo "ERROR: AddressSanitizer: heap-use-after-free" >&2; exit 1 ;;
  other_exit) exit 7 ;;
  hang) exec sleep 30 ;;
esac

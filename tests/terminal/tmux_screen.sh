#!/usr/bin/env bash
# The program in a real terminal emulator (tmux) of 80 x 24, the default size of most
# terminals: what a user sees there, read back from the emulator's screen.
# Usage: tmux_screen.sh ONDARIA CASE   (CASE: readout | small_screen)
# Exit 77 (skipped) where tmux is not installed.
set -euo pipefail
ondaria="$(realpath -e "$1")" case="$2"
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 77; }

# A server of our own, even when the tests themselves run inside tmux.
unset TMUX
socket="ondaria-test-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
work="$(mktemp -d)"
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

tmux_ new-session -d -x 80 -y 24 -s lab "env -u DISPLAY -u WAYLAND_DISPLAY '$ondaria' --frontend=terminal"
screen() { tmux_ capture-pane -p -t lab; }
# Waits until the screen shows the text (an extended regular expression).
wait_for() {
  for _ in $(seq 100); do
    screen | grep -Eq -- "$1" && return 0
    sleep 0.1
  done
  echo "never shown: $1"
  screen
  return 1
}
keys() { for key in "$@"; do tmux_ send-keys -t lab "$key"; sleep 0.05; done; }
expect_line() { screen | grep -Eq -- "$1" || { echo "missing: $1"; screen; exit 1; }; }

wait_for "Ver 3.20f|ONDARIA"
keys x
wait_for "GENERACION Y TRATAMIENTO DE SECUENCIAS"

case "$case" in
  readout)
    # The Butterworth low-pass of the end-to-end tests; its attenuation; the cursor, ten
    # columns right: both read-outs are text on the terminal's screen.
    keys M-s Enter
    wait_for "DISEÑO DE ONDARIA"
    keys M-d Down Enter Enter Enter PI/4 Enter Down 1 Enter Enter PI/2 Enter Down 40 Enter Space
    keys M-g Enter
    wait_for "Pulsar <C> para cursor"
    keys c Right
    number='-?[0-9]\.[0-9]{6}E[-+][0-9]{2}'
    wait_for "Abscisas : $number"
    expect_line "Ordenadas : $number dB"
    expect_line "<O> Ocultar cursor"
    keys Escape
    wait_for "DISEÑO DE ONDARIA"
    ;;
  small_screen)
    # 24 rows: the title row is folded away, everything else whole.
    expect_line "^ Generación +Tratamiento +Representar +Archivo +Sistemas"
    expect_line "Pulsar las teclas de <F1> a <F4> para seleccionar la secuencia de trabajo"
    [ "$(screen | head -1 | grep -c 'GENERACION Y TRATAMIENTO')" = 1 ] || { echo "title row not folded"; screen; exit 1; }
    # A menu whole, top to bottom.
    keys M-g
    wait_for "│ Editar secuencia +│"
    expect_line "^┌─+┐"
    expect_line "│ Respuestas impulsionales │"
    # A form whole: the impulse's length and position.
    keys Enter Enter
    wait_for "Longitud de la secuencia"
    expect_line "Posición del impulso"
    expect_line "└─+┘"
    # A message window whole: a refused length.
    keys 9999 Enter 0 Enter F1
    wait_for "Datos incorrectos o secuencia indefinida"
    expect_line "┌─+ Error ─+┐"
    expect_line "│ Datos incorrectos o secuencia indefinida │"
    ;;
  *)
    echo "unknown case $case"
    exit 1
    ;;
esac
echo "ok: $case"

# Sourced by the .before of a software board case: the board plays on SDL's disk driver,
# which reads its input from input.raw, and writes what it plays to board.wav; the board's
# channel folder goes under tmp/ of the work folder, and nothing declares a real board.
unset ONDARIA_EVM_SIMULATE ONDARIA_BOARD_LOADER ONDARIA_BOARD XDG_RUNTIME_DIR
mkdir -p "$PWD/tmp"
export TMPDIR="$PWD/tmp"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIOFILEIN="$PWD/input.raw"
export ONDARIA_BOARD_WAV="$PWD/board.wav"

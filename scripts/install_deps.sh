#!/usr/bin/env bash
# Installs the Debian packages that are missing for what is asked:
#   install_deps.sh run    building and running the laboratory (the default)
#   install_deps.sh test   that, and everything the tests, sanitizers, fuzzing and benchmarks use
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  libncurses-dev libpng-dev libsdl2-dev libsixel-dev libsndfile1-dev
  console-setup-linux hershey-fonts-data
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth python3 tmux
  python3-scipy python3-numpy
)

case "${1:-run}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

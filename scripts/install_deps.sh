#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# With --test it adds the packages only the tests need.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libncurses-dev libpng-dev libsdl2-dev libsixel-dev xvfb xauth
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  python3 console-setup-linux hershey-fonts-data
)
# ondaria-convert: sound files.
packages+=(libsndfile1-dev)

# Test-only: the converter's check against SciPy.
test_packages=(python3-scipy python3-numpy)
if [ "${1:-}" = "--test" ]; then
  packages+=("${test_packages[@]}")
fi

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

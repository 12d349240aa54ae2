#!/usr/bin/env bash
# Runs the side-by-side comparison with the peers (bench/compare_peers.py), installing
# Debian's SciPy and NumPy first when they are missing; they serve this comparison only.
# Usage: bench/compare_peers.sh [--build DIR] [--rounds N] [--only ROWS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
python=/usr/bin/python3
if ! "$python" -c "import numpy, scipy.signal, scipy.ndimage" 2>/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends python3-scipy python3-numpy
fi
exec "$python" "$here/compare_peers.py" "$@"

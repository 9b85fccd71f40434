#!/usr/bin/env bash
# Sets up a fresh machine with what the game needs, builds the game alone (Release, in
# build-game) and starts it. Extra arguments go to the game.
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
SETUP_FOR=game BUILD_DIR="${BUILD_DIR:-$(cd "$here/.." && pwd)/build-game}" BUILD_TYPE=Release \
    CMAKE_FLAGS="-DBILLIARDS_TESTS=OFF ${CMAKE_FLAGS:-}" BUILD_TARGET=billiards \
    source "$here/setup.sh"
exec "$build_dir/billiards" "$@"

#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the game. Extra arguments go to the game.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
exec "$build_dir/billiards" "$@"

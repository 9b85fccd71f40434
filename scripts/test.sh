#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the whole test suite (windowed tests under Xvfb).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$build_dir"
if command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j "$jobs"
else
    ctest --output-on-failure -j "$jobs"
fi

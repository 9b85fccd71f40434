#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the whole test suite (windowed tests under Xvfb).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$build_dir"
# Each build keeps its tests' files in a folder of its own, so that two builds' suites running
# at once never share a file.
export TEST_TMPDIR="$build_dir/test-tmp"
mkdir -p "$TEST_TMPDIR"
if command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x720x24" ctest --output-on-failure -j "$jobs"
else
    ctest --output-on-failure -j "$jobs"
fi

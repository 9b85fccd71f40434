#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs the whole test suite (each process that opens windows
# starts an Xvfb of its own, see tests/OwnDisplay.cpp).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$build_dir"
# Each build keeps its tests' files in a folder of its own, so that two builds' suites running
# at once never share a file.
export TEST_TMPDIR="$build_dir/test-tmp"
mkdir -p "$TEST_TMPDIR"
ctest --output-on-failure -j "$jobs"

#!/usr/bin/env bash
# Sets up a fresh machine, builds everything, and runs the whole test suite. Each process that
# opens windows starts an Xvfb of its own (tests/OwnDisplay.cpp); the session's display is
# hidden from the suite, so that no test ever draws on the user's screen.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
cd "$build_dir"
unset DISPLAY WAYLAND_DISPLAY
# Each build keeps its tests' files in a folder of its own, so that two builds' suites running
# at once never share a file.
export TEST_TMPDIR="$build_dir/test-tmp"
mkdir -p "$TEST_TMPDIR"
# CTEST_EXCLUDE leaves out the tests whose names match it (a regular expression).
ctest --output-on-failure -j "$jobs" ${CTEST_EXCLUDE:+-E "$CTEST_EXCLUDE"}

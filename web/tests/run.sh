#!/usr/bin/env bash
# The browser tests: Debian's Chromium (installed when missing), puppeteer-core as
# web/tests/package-lock.json pins it, and Node's test runner.
#   web/tests/run.sh [BROWSER_BUILD [DESKTOP_PROGRAM]]
# BROWSER_BUILD defaults to build-web; DESKTOP_PROGRAM, when given, plays the break the browser's
# is compared with. The screenshots go to BROWSER_BUILD/test-artefacts/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(realpath "${1:-build-web}")"
desktop="${2:+$(realpath "$2")}"
if [ ! -x /usr/bin/chromium ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q chromium
fi
(cd "$here" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
BILLIARDS_WEB_BUILD="$build" BILLIARDS_DESKTOP="$desktop" \
    node --test --test-reporter=spec "$here/browser.test.js"

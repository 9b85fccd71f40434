#!/usr/bin/env bash
# The browser tests: Debian's Chromium and npm (installed when missing), puppeteer-core as
# web/tests/package-lock.json pins it, and Node's test runner.
#   web/tests/run.sh [BROWSER_BUILD [DESKTOP_PROGRAM]]
# BROWSER_BUILD defaults to build-web; DESKTOP_PROGRAM, when given, plays the break the browser's
# is compared with. The screenshots go to BROWSER_BUILD/test-artefacts/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(realpath "${1:-build-web}")"
desktop="${2:+$(realpath "$2")}"
missing=()
[ -x /usr/bin/chromium ] || missing+=(chromium)
# Debian's Node.js comes without npm; a Node.js from elsewhere may bring its own.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "${missing[@]}"
fi
(cd "$here" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
BILLIARDS_WEB_BUILD="$build" BILLIARDS_DESKTOP="$desktop" \
    node --test --test-reporter=spec "$here/browser.test.js"

#!/usr/bin/env bash
# The game in the browser: installs what is missing (Debian's Emscripten, the header-only
# libraries the game uses from Debian, the tools that build its libraries from Debian's source
# packages), builds those libraries once into a cache outside the tree (web/deps.sh), builds
# the game into build-web/ and serves it on http://localhost:8080/.
#   --build-only   stop after the build (CI, the browser tests)
# JOBS sets the build's parallelism (4), PORT the server's port (8080), HOST its address.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
jobs="${JOBS:-4}"
build_only=false
[ "${1:-}" = "--build-only" ] && build_only=true

needed=(emscripten cmake make dpkg-dev tcl libglm-dev libstb-dev python3 nodejs)
missing=()
for package in "${needed[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q "${missing[@]}"
fi
# Debian's Emscripten runs its JavaScript optimiser with Debian's acorn, which a Node.js from
# elsewhere finds only through this.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

started=$(date +%s)
deps="$(JOBS="$jobs" bash web/deps.sh)"
echo "web: libraries in $deps ($(( $(date +%s) - started )) s)"

started=$(date +%s)
# Small and fast: -Os with link-time optimisation over the game and its libraries.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DBILLIARDS_WEB_DEPS="$deps" \
    -DBILLIARDS_TESTS=OFF -DBILLIARDS_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELEASE="-Os -flto -DNDEBUG" >/dev/null
cmake --build build-web -j "$jobs" --target billiards
echo "web: game built in $(( $(date +%s) - started )) s"
for file in build-web/billiards.wasm build-web/billiards.js; do
    echo "web: $file $(stat -c %s "$file") bytes, $(gzip -9c "$file" | wc -c) gzipped"
done

$build_only && exit 0
exec python3 web/serve.py build-web "${HOST:-127.0.0.1}" "${PORT:-8080}"

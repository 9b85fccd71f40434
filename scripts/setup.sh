#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing) and builds it.
# Sourced by play.sh and test.sh; BUILD_DIR, CMAKE_FLAGS and BUILD_TARGET (one target instead of
# all) may be set by the caller.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(g++ cmake pkg-config libbullet-dev libsdl2-dev libepoxy-dev libglm-dev libstb-dev
          fonts-dejavu-core libsdl2-mixer-dev libsqlite3-dev libgtest-dev libbenchmark-dev
          xvfb xauth libgl1-mesa-dri clang-tidy)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}" >/dev/null
fi

build_dir="${BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"
# shellcheck disable=SC2086
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_FLAGS:-} >/dev/null
cmake --build "$build_dir" -j "$jobs" ${BUILD_TARGET:+--target "$BUILD_TARGET"}

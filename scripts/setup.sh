#!/usr/bin/env bash
# Installs the Debian packages a build needs (only those missing) and builds, one line a stage;
# a stage that fails shows all it printed. Sourced by play.sh (SETUP_FOR=game: what the game
# alone needs) and test.sh (everything: the suite, the benchmarks, the install tree's tools).
# The caller may set BUILD_DIR, BUILD_TYPE, CMAKE_FLAGS, BUILD_TARGET (one target instead of
# all), EXTRA_PACKAGES and JOBS (default: every core).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(g++ cmake pkg-config libbullet-dev libsdl2-dev libepoxy-dev libglm-dev libstb-dev
          fonts-dejavu-core libsdl2-mixer-dev libsqlite3-dev libgl1-mesa-dri)
if [ "${SETUP_FOR:-all}" != game ]; then
    # The suite's windows on an X server of their own, the tests' and benchmarks' libraries,
    # clang-tidy for CI, and the tools that make and check the install tree.
    packages+=(libgtest-dev libbenchmark-dev xvfb xauth libx11-dev clang-tidy help2man
               desktop-file-utils appstream man-db)
fi
# shellcheck disable=SC2206
packages+=(${EXTRA_PACKAGES:-})

# Runs a stage, its output kept back unless it fails.
stage() {
    local what="$1"
    shift
    echo "$what"
    local log
    log="$(mktemp)"
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        echo "failed: $what" >&2
        return 1
    fi
    rm -f "$log"
}

install_packages() {
    local sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "$@"
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    # sudo may ask for a password: not behind a stage's kept-back output.
    [ "$(id -u)" -ne 0 ] && sudo -v
    stage "installing: ${missing[*]}" install_packages "${missing[@]}"
fi

build_dir="${BUILD_DIR:-$root/build}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# shellcheck disable=SC2086
stage "configuring ${build_dir#"$root/"} (${BUILD_TYPE:-RelWithDebInfo})" \
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
    ${CMAKE_FLAGS:-}
stage "building ${BUILD_TARGET:-everything} on $jobs cores" \
    cmake --build "$build_dir" -j "$jobs" ${BUILD_TARGET:+--target "$BUILD_TARGET"}

#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_mixer with WAV only, Bullet, SQLite) from
# Debian's source packages pinned in web/deps.lock, with Emscripten, into a cache outside the
# tree: Emscripten's own ports would download from the internet, and its cache is frozen. The
# prefix is keyed by the pinned versions and the compiler, and each library by its recipe
# below, so a second build reuses what is already there. Prints the prefix.
# JOBS sets the build's parallelism.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="${JOBS:-4}"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/billiards-web"
key="$( (grep -v '^#' "$here/deps.lock"; emcc --version | head -n 1) | sha256sum | cut -c1-16)"
prefix="$cache_root/deps-$key"
work="$cache_root/work-$key"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
flags="-Os -flto"

cmake_build() {
    local source="$1" build="$2"
    shift 2
    emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DBUILD_SHARED_LIBS=OFF "$@"
}

build_libsdl2() {
    cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    cmake --build "$2" -j "$jobs"
    cmake --install "$2"
}

build_libsdl2_mixer() {
    # SDL2 named where it is: the toolchain looks for packages only in Emscripten's own root,
    # and the mixer would then ask Emscripten's port of SDL2 (a download).
    cmake_build "$1" "$2" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_VENDORED=OFF
    cmake --build "$2" -j "$jobs"
    cmake --install "$2"
}

# Bullet as the desktop's Debian package has it (single precision), only the three libraries
# the game links, and their headers where the package puts them.
build_bullet() {
    cmake_build "$1" "$2" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET2_DEMOS=OFF \
        -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
        -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
        -DUSE_GRAPHICAL_BENCHMARK=OFF -DBULLET2_MULTITHREADING=OFF
    cmake --build "$2" -j "$jobs" --target BulletDynamics BulletCollision LinearMath
    mkdir -p "$prefix/lib" "$prefix/include/bullet"
    find "$2/src" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
    (cd "$1/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

# SQLite's amalgamation is made by the host's tools from the package's tree, then compiled for
# the browser: one thread, no extensions to load.
build_sqlite3() {
    mkdir -p "$2" "$prefix/include" "$prefix/lib"
    (cd "$2" && "$1/configure" --disable-tcl && make -j "$jobs" sqlite3.c)
    emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
        -c "$2/sqlite3.c" -o "$2/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$2/sqlite3.o"
    cp "$2/sqlite3.h" "$prefix/include/"
}

# Debian's source entries go through apt's own options, with lists and cache of their own: the
# machine's sources list and package lists are left as they are.
fetch_sources() {
    [ -d "$work/apt" ] && return
    mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" \
        "$work/apt/cache/archives/partial" "$work/src"
    cat >"$work/apt/sources.list.d/bookworm-src.sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    apt-get "${apt_options[@]}" -q update
}
apt_options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
    -o APT::Sandbox::User=root)

mkdir -p "$prefix"
while read -r name version; do
    recipe="build_${name//-/_}"
    stamp="$prefix/.built-$name-$( (declare -f "$recipe" cmake_build; echo "$flags") |
        sha256sum | cut -c1-12)"
    [ -f "$stamp" ] && continue
    echo "web: building $name $version from Debian's source package" >&2
    {
        fetch_sources
        rm -rf "$work/src/$name" "$work/build/$name"
        (cd "$work/src" && apt-get "${apt_options[@]}" -q source --download-only "$name=$version")
        # Unpacked with Debian's patches applied.
        dpkg-source --no-check -x "$work/src/${name}_"*.dsc "$work/src/$name"
        "$recipe" "$work/src/$name" "$work/build/$name"
        # The space goes back as soon as the library is in the prefix.
        rm -rf "$work/src/$name" "$work/build/$name" "$work/src/${name}_"*
    } >&2
    touch "$stamp"
done < <(grep -v '^#' "$here/deps.lock")
rm -rf "$work"
echo "$prefix"

#!/usr/bin/env bash
# Makes the Debian package from a build and checks it as apt and a packager would: the files it
# installs, lintian's errors, that apt can meet its dependencies here, and that the game it
# carries runs headless from an unpacked root without writing into it.
# Usage: check-deb.sh BUILD_DIR (a Release build of everything).
set -euo pipefail
build="$(cd "$1" && pwd)"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -f "$build"/billiards_*.deb
(cd "$build" && cpack -G DEB >/dev/null) || fail "cpack could not make the package"
debs=("$build"/billiards_*.deb)
deb="${debs[0]}"
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

listing="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)"
expected="$(
    printf '%s\n' ./usr/bin/billiards ./usr/games/billiards \
        ./usr/share/applications/billiards.desktop ./usr/share/doc/billiards/changelog.Debian.gz \
        ./usr/share/doc/billiards/copyright ./usr/share/man/man6/billiards.6.gz
    for size in 16 24 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x${size}/apps/billiards.png"
    done
    metainfo=("$build"/packaging/*.metainfo.xml)
    echo "./usr/share/metainfo/$(basename "${metainfo[0]}")"
)"
expected="$(sort <<<"$expected")"
[ "$listing" = "$expected" ] || fail "the package's files differ: $(diff <(echo "$expected") <(echo "$listing"))"

lintian --fail-on error "$deb" || fail "lintian found errors"
apt-get install --simulate "$deb" >/dev/null || fail "apt cannot meet the package's dependencies"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/fs"
mkdir -p "$root/home"
before="$(cd "$root/fs" && find . | sort)"
"$root/fs/usr/bin/billiards" --version
HOME="$root/home" XDG_DATA_HOME="" "$root/fs/usr/bin/billiards" --headless --scene 3 --aim 90 \
    --power 0.5 >/dev/null || fail "the packaged game's headless run failed"
[ "$before" = "$(cd "$root/fs" && find . | sort)" ] || fail "the packaged game wrote into its tree"
echo "package checked"

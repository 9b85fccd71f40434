#!/usr/bin/env bash
# Makes the Debian package from a build and checks it as apt and a packager would: the files it
# installs, lintian's errors, that apt can meet its dependencies here, and that dpkg installs it
# into a fresh root where the game runs headless without writing beside itself, and removes it
# without a trace.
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

# Installed by dpkg into a throw-away root: the dependencies are this machine's (apt has just
# said they can be met), the package's files and its unpacking are its own.
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/fs/var/lib/dpkg/info" "$root/fs/var/lib/dpkg/updates" "$root/home"
touch "$root/fs/var/lib/dpkg/status"
dpkg --root="$root/fs" --force-depends --log=/dev/null -i "$deb" >/dev/null 2>&1 ||
    fail "dpkg could not install the package into a fresh root"
before="$(cd "$root/fs/usr" && find . | sort)"
"$root/fs/usr/bin/billiards" --version
HOME="$root/home" XDG_DATA_HOME="" "$root/fs/usr/bin/billiards" --headless --scene 3 --aim 90 \
    --power 0.5 >/dev/null || fail "the installed game's headless run failed"
[ "$before" = "$(cd "$root/fs/usr" && find . | sort)" ] || fail "the installed game wrote beside itself"
dpkg --root="$root/fs" --force-depends --log=/dev/null -r billiards >/dev/null 2>&1 ||
    fail "dpkg could not remove the package"
left="$(find "$root/fs" -path "$root/fs/var" -prune -o \( -type f -o -type l \) -print)"
[ -z "$left" ] || fail "removing the package left: $left"
echo "package checked"

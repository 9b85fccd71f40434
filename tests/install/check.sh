#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree as a desktop and a packager
# would: the binary runs and names its version, and writes nothing beside itself; the launcher,
# the metadata and the man page pass their own tools; the icon is there at every size.
# Usage: check.sh BUILD_DIR APPSTREAM_ID. Exit 77 (skipped) only when a checking tool is absent.
set -euo pipefail
build="$1"
id="$2"

for tool in desktop-file-validate appstreamcli man; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed (desktop-file-utils, appstream, man-db)"
        exit 77
    fi
done

work="$(mktemp -d "${TEST_TMPDIR:-/tmp}/install.XXXXXX")"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() {
    echo "FAIL: $*"
    exit 1
}

bin="$prefix/bin/billiards"
# The binary in the games folder, as Debian keeps games, and on the PATH through bin.
[ -x "$prefix/games/billiards" ] && [ ! -L "$prefix/games/billiards" ] ||
    fail "no executable at games/billiards"
[ "$(readlink -f "$bin")" = "$(readlink -f "$prefix/games/billiards")" ] ||
    fail "bin/billiards does not lead to games/billiards"
version="$("$bin" --version)"
[[ "$version" =~ ^billiards\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed '$version'"

desktop="$prefix/share/applications/billiards.desktop"
[ -f "$desktop" ] || fail "no share/applications/billiards.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the launcher"
# The desktop ties the running window to its launcher by the window's class.
grep -qx 'StartupWMClass=billiards' "$desktop" || fail "the launcher's StartupWMClass is not billiards"
grep -qx 'Icon=billiards' "$desktop" || fail "the launcher's icon is not billiards"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_side() {
    od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'
}
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/billiards.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(png_side "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_side "$icon")"
done

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$metainfo" ] || fail "no share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the metadata"
grep -q "<release version=\"${version#billiards }\"" "$metainfo" ||
    fail "the metadata's release is not the binary's version"

page="$prefix/share/man/man6/billiards.6.gz"
if [ ! -f "$page" ]; then
    if ! command -v help2man >/dev/null; then
        echo "skipped: help2man is not installed, so the build made no man page"
        exit 77
    fi
    fail "no share/man/man6/billiards.6.gz"
fi
rendered="$(MANWIDTH=80 man -l "$page" 2>"$work/man.err")" || fail "man -l failed: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man -l warned: $(cat "$work/man.err")"
grep -q -- '--headless' <<<"$rendered" || fail "the man page lacks the options of --help"

for doc in copyright changelog.Debian.gz; do
    [ -f "$prefix/share/doc/billiards/$doc" ] || fail "no share/doc/billiards/$doc"
done

# A run from the installed tree, from another folder, leaves the tree as it was.
before="$(cd "$prefix" && find . | sort)"
mkdir -p "$work/home" "$work/cwd"
(cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME="" "$bin" --headless --scene 3 --aim 90 \
    --power 0.5 >/dev/null) || fail "a headless run of the installed binary failed"
after="$(cd "$prefix" && find . | sort)"
[ "$before" = "$after" ] || fail "the run wrote into the install tree: $(diff <(echo "$before") <(echo "$after"))"
echo "installed tree checked: $(cd "$prefix" && find . -type f | wc -l) files"

#!/usr/bin/env bash
# Runs one recorded headless case and compares its standard output with the recorded one,
# byte for byte but for the summary's wall-clock figure. With --record, writes it instead.
# usage: check.sh BILLIARDS NAME [--record]
set -euo pipefail
binary="$1" name="$2" mode="${3:-}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
line="$(grep -E "^$name \|" "$here/cases.txt")" || { echo "check.sh: no case $name" >&2; exit 2; }
work="$(mktemp -d "${TEST_TMPDIR:-/tmp}/golden.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2206
args=(${line#*| })
args=("${args[@]/#@/$work/settings.db}")
status=0
"$binary" "${args[@]}" > "$work/out.txt" || status=$?
sed -E 's/wall_seconds=[0-9.]+/wall_seconds=W/' "$work/out.txt" > "$work/masked.txt"
echo "exit $status" >> "$work/masked.txt"
if [ "$mode" = "--record" ]; then
    cp "$work/masked.txt" "$here/expected/$name.txt"
    exit 0
fi
diff -u "$here/expected/$name.txt" "$work/masked.txt"

#!/usr/bin/env bash
# What a full-power break does on the race-to-eight table: shot runs of the game itself, the
# cue ball placed at fifteen spots in the kitchen and aimed at the rack's apex and up to three
# degrees to either side of it (from the head ball's full face to the second row's), at most J
# runs at a time, and one line of figures: object balls pocketed per break, the share of dry
# breaks (none pocketed), of scratches (the cue ball pocketed), and of scratches on square hits
# (aimed within half a degree of the apex's centre; a hundred and five of them, since a break
# is chaotic and a score of runs gives that share to within ten points at best).
# usage: scripts/break_figures.sh [-j PROCESSES] [-b BILLIARDS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=4
binary=build/billiards
usage() { sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; }
while getopts "j:b:h" flag; do
    case "$flag" in
        j) jobs="$OPTARG" ;;
        b) binary="$OPTARG" ;;
        h) usage; exit 0 ;;
        *) usage >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "break_figures.sh: no game at $binary (build it, or give -b)" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/break-figures.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The apex stands on the foot spot (table units; x along the table, z across it); an aim of 90
# degrees runs along +x and a smaller one turns towards +z.
apexX=-4.75
for x in -11.5 -11 -10.5; do
    for z in -0.8 -0.4 0 0.4 0.8; do
        for offset in $(seq -3 0.15 3); do
            aim=$(awk -v x="$x" -v z="$z" -v a="$apexX" -v o="$offset" \
                'BEGIN { printf "%.3f", 90 - atan2(-z, a - x) * 45 / atan2(1, 1) + o }')
            echo "$x $z $offset $aim"
        done
    done
done > "$work/runs"
# The single quotes are the script of the bash that xargs starts, which expands them.
# shellcheck disable=SC2016
xargs -P "$jobs" -L 1 bash -c '
    "$0" --headless --scene 3 --place "WhiteBall:$2:$3" --aim "$5" --power 1 \
        > "$1/$2_$3_$4.txt" 2>&1 || true
' "$binary" "$work" < "$work/runs"

while read -r x z offset aim; do
    pocketed=$(grep '^pocketed:' "$work/${x}_${z}_${offset}.txt" | cut -d: -f2)
    balls=0
    scratch=0
    for b in $pocketed; do
        case "$b" in
            WhiteBall) scratch=1 ;;
            none) ;;
            *) balls=$((balls + 1)) ;;
        esac
    done
    square=$(awk -v o="$offset" 'BEGIN { print (o * o <= 0.25) ? 1 : 0 }')
    echo "$balls $scratch $square"
done < "$work/runs" | awk '
    { n++; pots += $1; dry += ($1 == 0); scratch += $2; sq += $3; sqScratch += $2 * $3 }
    END {
        printf "breaks %d  pocketed %.2f per break  dry %.1f %%  scratch %.1f %%  ", \
            n, pots / n, 100 * dry / n, 100 * scratch / n
        printf "scratch on square hits %.1f %% (of %d)\n", 100 * sqScratch / sq, sq
    }'

#!/usr/bin/env bash
# How the computer plays each game by each rules choice: the match runner over N matches of
# every game (race to eight, stripes and solids, three-cushion, snooker, nine-ball) by the
# game's own rules and the official ones, at the seat levels below, at most J runs at a time,
# and one table of what they gave. Seat 0 breaks, so the break columns are level 2's where seat
# 0 is at level 2 (the carom table has no break); on the carom table, the points per visit are
# those of the seats at level 2.
# usage: scripts/rules_figures.sh [-n MATCHES] [-j PROCESSES] [-b BILLIARDS] [-s SEED]
#        [-g "SCENES"] (default "3 5 6 7 20")
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

matches=100
jobs=4
binary=build/billiards
seed=1
scenes=(3 5 6 7 20)
usage() { sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; }
while getopts "n:j:b:s:g:h" flag; do
    case "$flag" in
        n) matches="$OPTARG" ;;
        j) jobs="$OPTARG" ;;
        b) binary="$OPTARG" ;;
        s) seed="$OPTARG" ;;
        g) read -r -a scenes <<< "$OPTARG" ;;
        h) usage; exit 0 ;;
        *) usage >&2; exit 2 ;;
    esac
done
[ -x "$binary" ] || { echo "rules_figures.sh: no game at $binary (build it, or give -b)" >&2; exit 2; }

rules=(game official)
levels=("0,0" "1,1" "2,2" "2,0" "0,2" "2,1" "1,0")

work="$(mktemp -d "${TMPDIR:-/tmp}/rules-figures.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# One runner per game, rules and levels; a run with a stalled match exits 1, and its summary
# still counts it.
for scene in "${scenes[@]}"; do
    for r in "${rules[@]}"; do
        for l in "${levels[@]}"; do
            echo "$scene $r $l"
        done
    done
done > "$work/runs"
# The single quotes are the script of the bash that xargs starts, which expands them.
# shellcheck disable=SC2016
xargs -P "$jobs" -L 1 bash -c '
    "$0" --headless --scene "$4" --rules "$5" --computers 2 --levels "$6" --matches "$1" \
        --seed "$2" --figures > "$3/$4-$5-$6.txt" 2> "$3/$4-$5-$6.err" || true
' "$binary" "$matches" "$seed" "$work" < "$work/runs"

printf '%-6s %-8s %-6s %8s %7s %11s %10s %11s %5s %5s %11s %10s %11s %8s\n' \
    game rules levels finished stalled shots/match legal_pots fouls/match wins0 wins1 \
    brk_scratch brk_pots pts/visitL2 3c_share
for scene in "${scenes[@]}"; do
    for r in "${rules[@]}"; do
        for l in "${levels[@]}"; do
            out="$work/$scene-$r-$l.txt"
            summary="$(grep '^summary:' "$out" 2>/dev/null || true)"
            if [ -z "$summary" ]; then
                printf '%-6s %-8s %-6s  no summary: %s\n' "$scene" "$r" "$l" \
                    "$(head -n 1 "$work/$scene-$r-$l.err" 2>/dev/null)"
                continue
            fi
            echo "$summary" | awk -v scene="$scene" -v rules="$r" -v levels="$l" '
                {
                    for (i = 2; i <= NF; ++i) {
                        split($i, kv, "=")
                        f[kv[1]] = kv[2]
                    }
                    split(levels, seat, ",")
                    scratch = "-"
                    pots = "-"
                    if (seat[1] == 2 && scene != 6) {
                        scratch = sprintf("%.3f", f["break_scratch_share"])
                        pots = f["break_pots_per_match"]
                    }
                    ppv = "-"
                    if (scene == 6) {
                        ppv = ""
                        if (seat[1] == 2) ppv = f["points_per_visit0"]
                        if (seat[2] == 2) ppv = ppv (ppv == "" ? "" : "/") f["points_per_visit1"]
                        if (ppv == "") ppv = "-"
                    }
                    tcs = scene == 6 ? f["three_cushion_share"] : "-"
                    printf "%-6s %-8s %-6s %8s %7s %11s %10s %11s %5s %5s %11s %10s %11s %8s\n",
                        scene, rules, levels, f["finished"], f["stalled"], f["shots_per_match"],
                        f["legal_pot_share"], f["fouls_per_match"], f["wins0"], f["wins1"],
                        scratch, pots, ppv, tcs
                }'
        done
    done
done
echo "games: 3 race to eight, 5 stripes and solids, 6 three-cushion, 7 snooker, 20 nine-ball;"
echo "$matches matches each from seed $seed; legal_pots is the share of shots judged legal pots"
echo "(on the carom table, scoring shots); brk_* are level 2's breaks: the share that pocketed"
echo "a cue ball and the balls pocketed per break; 3c_share is the share of the carom table's"
echo "points whose cue ball took three cushions before its second ball."

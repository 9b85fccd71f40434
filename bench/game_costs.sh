#!/usr/bin/env bash
# Prints what the game costs to run, one figure per line:
#
#   frame CPU ms          bench/frame_cost.sh's whole-run CPU per frame of the game in a
#                         1280x720 window on Xvfb with Mesa's software renderer, its break played
#   still-table CPU ms    the same run's CPU per frame drawn from BENCH_STEADY_FROM seconds on,
#                         by when the break's balls have (nearly all) come to rest and mostly
#                         the HUD moves: a still picture is not drawn again, so this holds the
#                         frames between drawn ones too
#   still-table CPU %     that window's CPU time over its wall time, of one CPU
#   first frame s         that run's launch to its first buffer swap
#   scene N matches x     headless computer matches (--matches), simulated seconds per wall
#                         second, for the race to eight (3), stripes and solids (5), nine-ball
#                         (20) and snooker (7)
#   break x               a headless full-power break until every ball rests, simulated seconds
#                         per wall second after start-up: the run's time less that of a run that
#                         stops at the frame of the strike, the best of BENCH_REPEATS each
#
# The headless runs are pinned with taskset to BENCH_CPUS, so that other work on the machine
# moves them less; the load average before each part is printed with it.
#
# Usage: bench/game_costs.sh
# Environment: BILLIARDS (game binary, default build/billiards), BENCH_CPUS (default 0),
# BENCH_MATCHES (matches per scene, default 4), BENCH_LEVELS (default 1,1), BENCH_REPEATS
# (default 5), and frame_cost.sh's own (BENCH_SECONDS, BENCH_STEADY_FROM, LP_NUM_THREADS...).
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${BILLIARDS:-$root/build/billiards}"
cpus="${BENCH_CPUS:-0}"
matches="${BENCH_MATCHES:-4}"
levels="${BENCH_LEVELS:-1,1}"
repeats="${BENCH_REPEATS:-5}"

if [ ! -x "$game" ]; then
    echo "game_costs: $game is not an executable (build the game, or set BILLIARDS)" >&2
    exit 1
fi
for tool in taskset awk; do
    if ! command -v "$tool" >/dev/null; then
        echo "game_costs: $tool is missing" >&2
        exit 1
    fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

load() { cut -d' ' -f1 /proc/loadavg; }

# Wall seconds of one headless run of the game with these arguments.
seconds() {
    local t0 t1
    t0=$(date +%s%N)
    taskset -c "$cpus" "$game" --headless --settings "$work/settings.db" "$@" >/dev/null 2>&1
    t1=$(date +%s%N)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", (b - a) / 1e9 }'
}

# The least of BENCH_REPEATS runs' wall seconds.
best() {
    local least="" s
    for _ in $(seq "$repeats"); do
        s=$(seconds "$@")
        least=$(awk -v a="$least" -v b="$s" 'BEGIN { print (a == "" || b < a) ? b : a }')
    done
    echo "$least"
}

frame_line=""
BENCH_OUT="$work/frame" BILLIARDS="$game" "$root/bench/frame_cost.sh" >"$work/frame.txt" 2>&1
frame_line=$(awk '$1 == "billiards" && NF >= 8' "$work/frame.txt" | tail -1)
frame_load=$(grep -o 'load average before the run: [0-9.]*' "$work/frame.txt" | awk '{print $NF}')

echo "figure                       value   load"
if [ -n "$frame_line" ]; then
    read -r _ _frames total steady _fps _peak first _size <<<"$frame_line"
    printf '%-24s %10s %6s\n' "frame CPU ms" "$total" "$frame_load"
    printf '%-24s %10s %6s\n' "still-table CPU ms" "$steady" "$frame_load"
    printf '%-24s %10s %6s\n' "still-table CPU %" \
        "$(awk -v ms="$steady" -v fps="$_fps" 'BEGIN { if (fps + 0 > 0) printf "%.1f", ms * fps / 10; else print "-" }')" \
        "$frame_load"
    printf '%-24s %10s %6s\n' "first frame s" "$first" "$frame_load"
else
    echo "frame_cost.sh gave no figures:" >&2
    cat "$work/frame.txt" >&2
fi

for scene in 3 5 20 7; do
    l=$(load)
    # The matches keep their settings in memory.
    summary=$(taskset -c "$cpus" "$game" --headless --scene "$scene" --computers 2 \
        --levels "$levels" --matches "$matches" --seed 1 2>/dev/null | grep '^summary:')
    x=$(awk '{
        for (i = 1; i <= NF; ++i) { split($i, kv, "="); v[kv[1]] = kv[2] }
        if (v["wall_seconds"] > 0) printf "%.0f", v["sim_seconds"] / v["wall_seconds"]; else print "-"
    }' <<<"$summary")
    printf '%-24s %10s %6s\n' "scene $scene matches x" "$x" "$l"
done

# The break strikes at frame 2; a run of 2 frames is the start-up and that frame.
l=$(load)
whole=$(best --scene 3 --aim 90 --power 1)
start=$(best --scene 3 --frames 2)
frames=$(taskset -c "$cpus" "$game" --headless --settings "$work/settings.db" --scene 3 --aim 90 \
    --power 1 --verbose 2>&1 | awk '/rest: every ball at rest/ { print $2; exit }')
x=$(awk -v w="$whole" -v s="$start" -v f="${frames:-0}" \
    'BEGIN { if (w > s && f > 2) printf "%.0f", (f - 2) / 60 / (w - s); else print "-" }')
printf '%-24s %10s %6s\n' "break x" "$x" "$l"
echo
echo "$(nproc) CPUs; headless runs pinned to CPU $cpus; matches: $matches a scene at levels $levels;"
echo "break: the best of $repeats runs, less start-up; frame figures from bench/frame_cost.sh."

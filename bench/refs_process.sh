#!/usr/bin/env bash
# Times `velko --refs FILE GAME_ROOT` (Where Used, its index built in the process) as a
# whole process against `grep -r -i -n` of FILE's name over the files the index reads (the
# odf and techtree folders, the sound-event, sprite and string tables), both pinned to one
# core, standard output to /dev/null, no display; and `velko --find KEY` against grep of
# KEY over the same files, for comparison. Each figure is the fastest of 7 runs in each of
# three turns, the two sides taking turns run by run and the side that starts alternating
# from turn to turn. Every line tells nproc and the load average of its moment and ends
# "ratio R (target T) holds" or "MISSED" (or "(for comparison)").
#
#   bench/refs_process.sh VELKO GAME_ROOT FILE
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: bench/refs_process.sh VELKO GAME_ROOT FILE" >&2
    exit 2
fi
velko=$1
root=$2
file=$3
runs=7
turns=3
cores=$(nproc)
name=$(basename "$file" .odf)
# The files the index reads, as grep is given them.
read_files=("$root/odf" "$root/techtree")
for shared in events.dat sprites/gui_global.spr dynamic_localized_strings.h; do
    if [ -e "$root/$shared" ]; then
        read_files+=("$root/$shared")
    fi
done

# The wall-clock time of one run of the command, in microseconds.
time_once() {
    local start end
    start=${EPOCHREALTIME/./}
    "$@" >/dev/null 2>&1 || true
    end=${EPOCHREALTIME/./}
    echo $((end - start))
}

# Prints "best_a best_b": the fastest run of each command line, the two taking turns.
fastest_pair() {
    local a=$1 b=$2 best_a=0 best_b=0 t turn i first side
    for ((turn = 0; turn < turns; ++turn)); do
        for ((i = 0; i < runs; ++i)); do
            if ((turn % 2 == 0)); then first=a; else first=b; fi
            for side in $first $([ $first = a ] && echo b || echo a); do
                if [ $side = a ]; then
                    t=$(time_once $a)
                    if ((best_a == 0 || t < best_a)); then best_a=$t; fi
                else
                    t=$(time_once $b)
                    if ((best_b == 0 || t < best_b)); then best_b=$t; fi
                fi
            done
        done
    done
    echo "$best_a $best_b"
}

report() {
    local label=$1 ours=$2 floor_label=$3 floor=$4 target=$5
    awk -v l="$label" -v o="$ours" -v fl="$floor_label" -v f="$floor" -v t="$target" \
        -v n="$cores" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
        r = o / f
        if (t == "none")
            verdict = "(for comparison)"
        else
            verdict = sprintf("(target %g) %s", t, (r <= t ? "holds" : "MISSED"))
        printf "%s (nproc %d, load %s): %.1f ms, %s %.1f ms, ratio %.2f %s\n",
               l, n, load, o / 1000, fl, f / 1000, r, verdict
    }'
}

pin="taskset -c 0"
read -r ours grep_time < <(fastest_pair "$pin $velko --refs $file $root" \
    "$pin grep -r -i -n $name ${read_files[*]}")
report "velko --refs $(basename "$file") on 1 core" "$ours" "grep -r -i -n $name" \
    "$grep_time" 2
read -r ours grep_time < <(fastest_pair "$pin $velko --find weapon1 $root" \
    "$pin grep -r -i -n weapon1 ${read_files[*]}")
report "velko --find weapon1 on 1 core" "$ours" "grep -r -i -n weapon1" "$grep_time" none

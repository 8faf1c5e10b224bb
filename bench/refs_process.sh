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
name=$(basename "$file" .odf)
# The files the index reads, as grep is given them.
read_files=("$root/odf" "$root/techtree")
for shared in events.dat sprites/gui_global.spr dynamic_localized_strings.h; do
    if [ -e "$root/$shared" ]; then
        read_files+=("$root/$shared")
    fi
done

# time_once, fastest_pair and report.
source "$(dirname "$0")/process_timing.sh"

pin="taskset -c 0"
read -r ours grep_time < <(fastest_pair "$pin $velko --refs $file $root" \
    "$pin grep -r -i -n $name ${read_files[*]}")
report "velko --refs $(basename "$file") on 1 core" "$ours" "grep -r -i -n $name" \
    "$grep_time" 2 "$($pin nproc)"
read -r ours grep_time < <(fastest_pair "$pin $velko --find weapon1 $root" \
    "$pin grep -r -i -n weapon1 ${read_files[*]}")
report "velko --find weapon1 on 1 core" "$ours" "grep -r -i -n weapon1" "$grep_time" none "$($pin nproc)"

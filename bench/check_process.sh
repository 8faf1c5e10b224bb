#!/usr/bin/env bash
# Times `velko --check` as a whole process over a game tree against `grep -r -c =` over
# its odf folder, and `--check --json` against the text form, both sides pinned to the
# same cores (1, 2 and all of them), standard output to /dev/null, no display. Each figure
# is the fastest of 7 runs in each of three turns, the two sides taking turns run by run
# and the side that starts alternating from turn to turn. Every line tells nproc and the
# load average of its moment and ends "ratio R (target T) holds" or "MISSED".
#
#   bench/check_process.sh VELKO GAME_ROOT
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: bench/check_process.sh VELKO GAME_ROOT" >&2
    exit 2
fi
velko=$1
root=$2
cores=$(nproc)

# time_once, fastest_pair and report.
source "$(dirname "$0")/process_timing.sh"

for n in 1 2 "$cores"; do
    if ((n > cores)); then
        continue
    fi
    pin="taskset -c 0-$((n - 1))"
    read -r ours grep_time < <(fastest_pair "$pin $velko --check $root" \
        "$pin grep -r -c = $root/odf")
    target=1.5
    if ((n == 1)); then target=3; elif ((n == 2)); then target=2; fi
    report "velko --check on $n cores" "$ours" "grep -r -c = over odf" "$grep_time" $target \
        "$($pin nproc)"
done
pin="taskset -c 0-$((cores - 1))"
read -r json text < <(fastest_pair "$pin $velko --check $root --json" "$pin $velko --check $root")
report "velko --check --json on $cores cores" "$json" "the text form" "$text" 1.2 "$($pin nproc)"

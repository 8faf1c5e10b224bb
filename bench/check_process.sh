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
runs=7
turns=3
cores=$(nproc)

# The wall-clock time of one run of the command, in microseconds.
time_once() {
    local start end
    start=${EPOCHREALTIME/./}
    "$@" >/dev/null 2>&1 || true
    end=${EPOCHREALTIME/./}
    echo $((end - start))
}

# Prints "best_a best_b": the fastest run of each command line, the two taking turns.
# The commands are given as two strings.
fastest_pair() {
    local a=$1 b=$2 best_a=0 best_b=0 t turn i first second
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

# Prints one figure; pinned: the cores both sides ran on, which nproc counts under taskset.
report() {
    local label=$1 ours=$2 floor_label=$3 floor=$4 target=$5 pinned=$6
    awk -v l="$label" -v o="$ours" -v fl="$floor_label" -v f="$floor" -v t="$target" \
        -v n="$pinned" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
        r = o / f
        printf "%s (nproc %d, load %s): %.1f ms, %s %.1f ms, ratio %.2f (target %g) %s\n",
               l, n, load, o / 1000, fl, f / 1000, r, t, (r <= t ? "holds" : "MISSED")
    }'
}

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

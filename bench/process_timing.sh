# Timing of whole processes against their floors, sourced by check_process.sh and
# refs_process.sh: each figure is the fastest of $runs runs in each of $turns turns, the
# two sides taking turns run by run and the side that starts alternating from turn to turn.
runs=7
turns=3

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

# Prints one figure: label, our time, the floor's label and time (microseconds), the
# target ratio ("none": for comparison only) and the cores both sides ran on, which nproc
# counts under taskset.
report() {
    local label=$1 ours=$2 floor_label=$3 floor=$4 target=$5 pinned=$6
    awk -v l="$label" -v o="$ours" -v fl="$floor_label" -v f="$floor" -v t="$target" \
        -v n="$pinned" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
        r = o / f
        if (t == "none")
            verdict = "(for comparison)"
        else
            verdict = sprintf("(target %g) %s", t, (r <= t ? "holds" : "MISSED"))
        printf "%s (nproc %d, load %s): %.1f ms, %s %.1f ms, ratio %.2f %s\n",
               l, n, load, o / 1000, fl, f / 1000, r, verdict
    }'
}

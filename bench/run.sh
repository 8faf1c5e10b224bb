#!/usr/bin/env bash
# Builds the benchmarks in release mode (build-bench/), generates the full-size game tree
# once, runs every benchmark over it, times the editor's cold start to its first window
# against a bare Qt main window under xvfb-run, and prints one Markdown table of every
# ratio against its target. Every benchmark runs three times, pinned with taskset to one
# core, to two and to all of them; within a program both sides of a ratio take turns
# (Google Benchmark's random interleaving of the repetitions, or rounds registered in
# turn), and every figure is printed with nproc and the load average of its moment.
# Exits with 1 when a ratio misses its target or a benchmark fails, unless --report-only
# is given.
#
#   bench/run.sh [--report-only] [--quick]
#
# --quick: fewer repetitions (a first look; the figures of record take the defaults).
set -euo pipefail
cd "$(dirname "$0")/.."

report_only=0
quick=0
for arg in "$@"; do
    case "$arg" in
    --report-only) report_only=1 ;;
    --quick) quick=1 ;;
    *)
        echo "usage: bench/run.sh [--report-only] [--quick]" >&2
        exit 2
        ;;
    esac
done

# What the build needs, then Google Benchmark, the virtual X server and the X client
# library of the cold start tool.
scripts/build.sh --packages-only
scripts/install_packages.sh libbenchmark-dev pkg-config libxcb1-dev xvfb xauth

generator=()
if [ ! -f build-bench/CMakeCache.txt ]; then
    generator=(-G Ninja)
fi
# Warnings stay warnings here: GCC 12 at -O3 warns of overlapping copies inside the standard
# library that cannot happen (-Wrestrict), which the -O2 build of CI does not see.
cmake -S . -B build-bench "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DVELKO_WERROR=OFF \
    >/dev/null
programs=(velko_bench velko_techtree_bench velko_sounds_bench velko_weapons_bench
          velko_build_bench velko_backup_bench velko_check_bench velko_wizard_bench
          velko_refs_bench)
cmake --build build-bench --parallel 4 --target velko velko_bench_tree velko_bare_window \
    velko_first_window "${programs[@]}"
# The peak memory benchmark, where this tree has it.
memory=0
if cmake --build build-bench --parallel 4 --target velko_memory_bench >/dev/null 2>&1; then
    memory=1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
logs="$work/logs"
mkdir "$logs"
started="$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

mkdir "$work/tree"
build-bench/bench/velko_bench_tree "$work/tree"
export VELKO_BENCH_TREE="$work/tree"

reps=9
check_reps=5
if ((quick)); then
    reps=2
    check_reps=2
fi
failed=()
# Runs one benchmark program, its output shown and kept for the summary.
run() {
    local name=$1
    shift
    echo
    echo "=== $name"
    if ! "$@" 2>&1 | tee "$logs/$name.log"; then
        failed+=("$name")
    fi
}
bin=build-bench/bench
cores=$(nproc)
# One core, two and all of them (each once where the machine has fewer).
core_counts=(1)
if ((cores >= 2)); then core_counts+=(2); fi
if ((cores > 2)); then core_counts+=("$cores"); fi
interleaved=--benchmark_enable_random_interleaving=true
for n in "${core_counts[@]}"; do
    pin=(taskset -c "0-$((n - 1))")
    run "velko_bench@$n" "${pin[@]}" "$bin/velko_bench" --benchmark_repetitions=$reps $interleaved
    run "velko_techtree_bench@$n" "${pin[@]}" "$bin/velko_techtree_bench" \
        --benchmark_repetitions=$reps $interleaved
    run "velko_sounds_bench@$n" "${pin[@]}" "$bin/velko_sounds_bench" \
        --benchmark_repetitions=$reps $interleaved
    run "velko_weapons_bench@$n" "${pin[@]}" "$bin/velko_weapons_bench"
    run "velko_build_bench@$n" "${pin[@]}" "$bin/velko_build_bench"
    run "velko_backup_bench@$n" "${pin[@]}" "$bin/velko_backup_bench"
    # Every repetition reported: the ratio is taken from the fastest one, which a report
    # of the aggregates alone leaves out.
    run "velko_check_bench@$n" "${pin[@]}" "$bin/velko_check_bench" \
        --benchmark_repetitions=$check_reps $interleaved
    run "velko_wizard_bench@$n" "${pin[@]}" "$bin/velko_wizard_bench" \
        --benchmark_repetitions=$reps $interleaved
    # Where Used and Find in the process: the first question and a second on the kept index.
    run "velko_refs_bench@$n" "${pin[@]}" "$bin/velko_refs_bench" \
        --benchmark_repetitions=$check_reps $interleaved
    if ((memory)); then
        run "velko_memory_bench@$n" "${pin[@]}" "$bin/velko_memory_bench"
    fi
done
if ((!memory)); then
    echo
    echo "=== velko_memory_bench: not in this tree (its target does not build), skipped"
fi
# The check as a whole process, on a tree of its own with the shared files it reads; the
# script pins both sides to 1, 2 and all cores itself.
mkdir "$work/checked"
build-bench/bench/velko_bench_tree --shared-files "$work/checked" >/dev/null
run check_process bench/check_process.sh build-bench/velko "$work/checked"
# Where Used as a whole process on the same tree (the script pins both sides to one core).
asked=$(find "$work/checked/odf/ships" -name '*.odf' | sort | head -n 1)
run refs_process bench/refs_process.sh build-bench/velko "$work/checked" "$asked"

# The shared tree must be as it was written: a benchmark that wrote into one of its files
# through a hard link would have changed what the later ones measured.
mkdir "$work/fresh"
build-bench/bench/velko_bench_tree "$work/fresh" >/dev/null
if ! diff -r -q "$work/tree" "$work/fresh"; then
    echo "The shared tree was changed by a benchmark."
    failed+=(shared_tree)
fi
rm -rf "$work/fresh"

# Cold start: the editor on a copy of the demo tree, its settings file beside it naming
# that tree and the splash window already seen, so that nothing is asked before the
# frame window; and the bare window, started the same way from the same folder.
cold="$work/cold"
mkdir -p "$cold/bin"
# The windows' library lies beside the program, where it looks for it first.
cp build-bench/velko build-bench/libvelko_windows.so "$bin/velko_bare_window" "$cold/bin/"
cp -R examples/demo "$cold/game"
version=$(sed -n 's/^project(velko VERSION \([0-9]*\)\.\([0-9]*\)\.\([0-9]*\).*/\1.\2\3/p' \
    CMakeLists.txt)
printf 'shownsplash=%s\r\nselected=%s/\r\n' "$version" "$cold/game" >"$cold/bin/velko.txt"
cold_runs=21
if ((quick)); then
    cold_runs=5
fi
# Against the bare window, and against one with a menu bar and a status bar line, which
# every frame with menus lays out (and so reads the fonts for) before it is shown.
# The target holds against the second: the first shows what laying out any text costs.
for n in "${core_counts[@]}"; do
    for baseline in bare menus; do
        args=()
        target=0
        if [ $baseline = menus ]; then
            args=(--menus)
            target=1.15
        fi
        run "cold_start_$baseline@$n" env -u QT_QPA_PLATFORM taskset -c "0-$((n - 1))" \
            xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" \
            "$bin/velko_first_window" --runs $cold_runs --target $target \
            -- "$cold/bin/velko" -- "$cold/bin/velko_bare_window" "${args[@]}"
    done
done

# The summary: every "ratio R (target T) holds" or "MISSED" line of every program, the
# terminal's colour codes taken out.
echo
echo "## Benchmark summary ($started)"
echo
echo "| program | cores | figure | ratio | target | |"
echo "|---|---|---|---|---|---|"
missed=0
for log in "$logs"/*.log; do
    name=$(basename "$log" .log)
    pinned=${name##*@}
    if [ "$pinned" = "$name" ]; then
        pinned="1, 2, $cores"
    fi
    name=${name%@*}
    while IFS= read -r line; do
        figure=${line%%, ratio *}
        rest=${line##*, ratio }
        ratio=${rest%% *}
        target=$(sed -n 's/.*(target \([^)]*\)).*/\1/p' <<<"$rest")
        verdict=${rest##* }
        if [ -z "$target" ]; then
            target="none"
            verdict="for comparison"
        fi
        if [ "$verdict" = MISSED ]; then
            missed=1
        fi
        echo "| $name | $pinned | $figure | $ratio | $target | $verdict |"
    done < <(sed 's/\x1b\[[0-9;]*m//g' "$log" |
        grep -E 'ratio [0-9.]+ (\(target [^)]*\) (holds|MISSED)|\(for comparison\))$' || true)
done
for name in "${failed[@]}"; do
    echo "| ${name%@*} | ${name##*@} | FAILED | | | |"
done
if ((!memory)); then
    echo
    echo "velko_memory_bench was not run: its target does not build in this tree."
fi

if ((report_only)); then
    exit 0
fi
if ((missed)) || ((${#failed[@]})); then
    exit 1
fi

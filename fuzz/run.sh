#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ (the "fuzz" preset, installing clang and
# its fuzzing runtime when missing) and runs each for the given number of seconds:
#   fuzz/run.sh [--keep-going] [seconds] [target ...]
# (default 60 seconds, every target). Each target starts from its seed corpus, made here
# from the demo tree and the test fixtures, and keeps what it finds new in
# build-fuzz/corpus/<target>/; an input that breaks a property or crashes is written to
# build-fuzz/artifacts/ and the script fails. A target stops at its first fault, unless
# --keep-going is given: then it runs in a child process that is restarted after each
# fault, for the whole time, and every faulty input is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=()
if [ "${1:-}" = --keep-going ]; then
    mode=(-fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1)
    shift
fi
seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(odf_load_fuzzer techtree_fuzzer event_table_fuzzer settings_fuzzer
             backup_manifest_fuzzer)
fi

scripts/build.sh --packages-only
scripts/install_packages.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)"

out=build-fuzz
demo=examples/demo
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
mkdir -p "$seeds"/{odf_load_fuzzer,techtree_fuzzer,event_table_fuzzer,settings_fuzzer} \
    "$seeds"/backup_manifest_fuzzer \
    "$out/artifacts"

# One file of an ODF seed: its path below the game root on a line, its bytes, a NUL.
odf_part() { printf '%s\n' "$2"; cat "$1/$2"; printf '\0'; }

# Every demo ship and station with the base files its include chain names and the string
# table; the include chain fixture as it lies.
for object in "$demo"/odf/ships/*.odf "$demo"/odf/stations/*.odf; do
    relative=${object#"$demo"/}
    {
        odf_part "$demo" "$relative"
        file=$object
        for _ in 1 2 3; do
            include=$(grep -o '#include *"[^"]*"' "$file" | tail -1 | sed 's/.*"\(.*\)"/\1/') || true
            [ -n "$include" ] && [ -f "$demo/odf/base/$include" ] || break
            odf_part "$demo" "odf/base/$include"
            file=$demo/odf/base/$include
        done
        odf_part "$demo" dynamic_localized_strings.h
    } >"$seeds/odf_load_fuzzer/$(basename "$object")"
done
chain=tests/fixtures/writer/include_chain/game
{
    odf_part "$chain" odf/ships/fchild.odf
    odf_part "$chain" odf/bases/fmid.odf
    odf_part "$chain" odf/ftop.odf
    odf_part "$chain" dynamic_localized_strings.h
} >"$seeds/odf_load_fuzzer/include_chain"

# Each demo tree with the first names it holds entries for, and each state choice.
for tree in "$demo"/techtree/*; do
    for name in $(grep -o '^[A-Za-z0-9_]*\.odf' "$tree" | sort -u | head -3) absent.odf; do
        for choice in 0 1 3; do
            { printf '%s\n' "$name"; cat "$tree"; printf "\\x3$choice"; } \
                >"$seeds/techtree_fuzzer/$(basename "$tree")-$name-$choice"
        done
    done
done

# The demo table alone, and with events, edits (select, add, select a sound, change,
# remove) and the names the open dialog gives.
cp "$demo/events.dat" "$seeds/event_table_fuzzer/events.dat"
{
    cat "$demo/events.dat"
    printf '\0fed_select\nfed_attack\nship_die\nno_such_event\0'
    printf '\x00\x02\x01\x03\x06\x04\x05\x02\x0b\x02\0new_sound.wav\nother.wav\n'
} >"$seeds/event_table_fuzzer/edits"

# Every procedure over a settings file of every key, with CR LF and with LF line ends, and
# with a last line without its end.
settings='shownsplash=2.15\r\ndisableconfirm=1\r\ndir=/games/c2/\r\ndir=/games/mod\r\nselected=/games/c2/\r\nc2root=/old/c2/\r\n# note\r\n'
for procedure in 0 1 2 3 4; do
    printf "\\x0$procedure\\x01$settings\\0/typed/root/" >"$seeds/settings_fuzzer/crlf-$procedure"
    printf "\\x0$procedure\\x02${settings//\\r/}" >"$seeds/settings_fuzzer/lf-$procedure"
    printf "\\x0$procedure\\x00dir=/a/\r\nselected=/b" >"$seeds/settings_fuzzer/open-$procedure"
done

# The kept backup inputs: a sound save's manifest, and the entries and links a crafted
# tree could hold.
cp fuzz/regressions/backup_manifest_fuzzer/* "$seeds/backup_manifest_fuzzer/"

status=0
for target in "${targets[@]}"; do
    corpus=$out/corpus/$target
    mkdir -p "$corpus"
    log=$out/$target.log
    rm -f "$out/artifacts/$target"-*
    echo "== $target for ${seconds}s"
    result="no fault"
    if ! "$out/fuzz/$target" "${mode[@]}" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" \
        "$corpus" "$seeds/$target" >"$log" 2>&1; then
        status=1
        result="FAILED, see $log"
        grep -B5 -A30 -m1 -E '^(Property broken|==[0-9]+==ERROR)' "$log" || tail -40 "$log"
    fi
    # The inputs run: the final count of a single run, or the fork driver's last count.
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' ||
           grep -o '^#[0-9]*: cov' "$log" | tail -1 | grep -o '[0-9]*' || echo 0)
    faults=$(ls "$out/artifacts" | grep -c "^$target-" || true)
    if [ "$faults" != 0 ]; then
        status=1
        result="$faults faulty inputs in $out/artifacts/, see $log"
        # What each faulty input breaks, counted.
        for input in "$out/artifacts/$target"-*; do
            what=$("$out/fuzz/$target" "$input" 2>&1 |
                grep -o -m1 'Property broken: .*\|ERROR: AddressSanitizer: [a-z-]*\|runtime error: .*' ||
                true)
            echo "${what:-no longer fails: $input}"
        done | sort | uniq -c
    fi
    echo "$target: $runs inputs, corpus $(ls "$corpus" | wc -l) files, $result"
done
exit "$status"

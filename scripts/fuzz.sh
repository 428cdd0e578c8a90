#!/bin/sh
# Runs every fuzz target of a fuzz build (see tests/fuzz/README.md) for a while.
#   scripts/fuzz.sh <build dir> <seconds per target> [target name ...]
# Each target keeps what it learns in <build dir>/corpus/<name> across runs, starting from the
# inputs the tree holds for it; a crash input lands in <build dir>/crashes/<name>/. Exits
# non-zero when a target failed; its log holds the report.
set -u
dir=$1
seconds=$2
shift 2
names="$*"
if [ -z "$names" ]; then
    for exe in "$dir"/tests/fuzz/fuzz_*; do
        [ -x "$exe" ] && [ -f "$exe" ] && names="$names ${exe##*/fuzz_}"
    done
fi

failed=""
for name in $names; do
    exe="$dir/tests/fuzz/fuzz_$name"
    corpus="$dir/corpus/$name"
    seeds="$dir/seeds/$name"
    crashes="$dir/crashes/$name"
    mkdir -p "$corpus" "$crashes"
    # libFuzzer reads folders: the inputs listed at configure time are copied into one.
    rm -rf "$seeds"
    mkdir -p "$seeds"
    while IFS= read -r input; do
        if [ -d "$input" ]; then
            find "$input" -type f -exec cp {} "$seeds"/ \;
        elif [ -f "$input" ]; then
            cp "$input" "$seeds"/
        fi
    done < "$exe.inputs"
    log="$dir/fuzz_$name.log"
    echo "== fuzz_$name for ${seconds}s (log: $log)"
    started=$(date +%s%N)
    if QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$exe" "$corpus" "$seeds" \
        -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$crashes/" >"$log" 2>&1; then
        grep -E "^(stat::|#[0-9]+ *DONE)" "$log"
    else
        tail -n 60 "$log"
        failed="$failed $name"
    fi
    # A target that ends within its first second never fuzzed: it stopped on its own seeds.
    ran=$((($(date +%s%N) - started) / 1000000))
    if [ "$seconds" -gt 1 ] && [ "$ran" -lt 1000 ]; then
        echo "fuzz_$name ended after ${ran} ms, in its first second: it stopped on its seeds (see $log)"
        case " $failed " in *" $name "*) ;; *) failed="$failed $name" ;; esac
    fi
done
if [ -n "$failed" ]; then
    echo "fuzz targets that failed:$failed"
    exit 1
fi

#!/usr/bin/env bash
# Fuzzes every target of a KV_FUZZ build for a bounded time, starting from its seed corpus, and
# fails on the first finding, leaving the input that failed in the printed folder.
# Usage: fuzz/run.sh [BUILD_DIR] [SECONDS_PER_TARGET] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-check}
seconds=${2:-30}
shift $(($# > 2 ? 2 : $#))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(archive settings script discovery net savedgames)
symbolizer=$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=0
for t in "${targets[@]}"; do
    exe="$build/fuzz/fuzz_$t"
    [ -x "$exe" ] || { echo "fuzz: $exe is missing (configure with -DKV_FUZZ=ON)"; exit 2; }
    work=$(mktemp -d "${TMPDIR:-/tmp}/kvfuzz-$t-XXXXXX")
    mkdir "$work/corpus" "$work/found"
    echo "fuzz: $t for $seconds s"
    # New inputs go to the scratch corpus; the kept corpus is only read.
    if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=512 \
        -print_final_stats=1 -artifact_prefix="$work/found/" \
        "$work/corpus" "$PWD/fuzz/corpus/$t" >"$work/log.txt" 2>&1; then
        grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/log.txt" |
            sed "s/^/fuzz: $t: /"
        rm -rf "$work"
    else
        echo "fuzz: $t FOUND A FAULT; the input is in $work/found, the log in $work/log.txt"
        tail -n 60 "$work/log.txt"
        failed=1
    fi
done
exit $failed

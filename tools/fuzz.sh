#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) in build-fuzz/ and runs each for
# SECONDS (default 20), one after the other, growing the corpus in build-fuzz/corpus/.  An input
# that fails is kept in build-fuzz/crashes/TARGET/ and the script ends with status 1 after the
# rest have run; move it to tests/fuzz/regressions/TARGET/ once fixed, where the ordinary tests
# replay it.  build-fuzz/seconds.txt adds up the time each target has run.
#   fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
bash tools/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMORVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j2
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for program in build-fuzz/tests/fuzz/fuzz_*; do
        targets+=("${program##*/fuzz_}")
    done
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    crashes=build-fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    echo "== $target: $seconds s"
    started=$SECONDS
    if "build-fuzz/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" \
        "$corpus" "tests/fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1; then
        grep -E "stat::number_of_executed_units|cov:" "build-fuzz/$target.log" | tail -2
    else
        failed+=("$target")
        tail -40 "build-fuzz/$target.log"
    fi
    echo "$target $((SECONDS - started))" >>build-fuzz/seconds.txt
done
echo "== seconds run so far, per target:"
awk '{sum[$1] += $2} END {for (t in sum) printf "%-18s %6d\n", t, sum[t]}' build-fuzz/seconds.txt |
    sort
if [ ${#failed[@]} -gt 0 ]; then
    echo "failed: ${failed[*]} (inputs in build-fuzz/crashes/)"
    exit 1
fi

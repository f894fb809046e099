#!/usr/bin/env bash
# Measures split, draw and stats of vexaro-cli on the full 6/49 space (13,983,816 combinations) in
# both layouts, made by bench/make_full_space: split against cat into a new file (the same bytes
# read and written) and against cat and a sync of the new file, draw and stats against wc -l (the
# same bytes read). Median and least wall time of BENCH_REPS rounds that run each command and its
# floors in turn, page cache warm, output thrown away; peak resident memory from /usr/bin/time.
# Prints a table and writes bench/beyond/results.md.
#
#   bash bench/beyond/run.sh [FOLDER]
#
# FOLDER holds the files and the parts (default build/bench-beyond); deleted at the end unless
# BENCH_KEEP=1. Environment: VEXARO_BUILD_DIR (default build, a Release build), BENCH_REPS
# (default 11), BENCH_MAX (combinations a part for split, default 1000000: 14 parts), BENCH_DATA
# (a folder holding the two files ready-made, copied instead of made).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
data=${1:-$build/bench-beyond}
reps=${BENCH_REPS:-11}
max=${BENCH_MAX:-1000000}
cli=$build/cli/vexaro-cli
results=$repo/bench/beyond/results.md

grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
    echo "bench: warning: $build is not a Release build; figures will not be representative" >&2
cmake --build "$build" --target vexaro-cli make_full_space >/dev/null
mkdir -p "$data"
cleanup() {
    [[ ${BENCH_KEEP:-0} == 1 ]] || rm -f "$data"/TODAS.* "$data"/COPIA.*
}
trap cleanup EXIT
# BENCH_DATA, a folder that already holds TODAS.ASC and TODAS.LOT (read-only will do): copied here,
# where split may write its parts beside them, instead of made again.
if [[ -n ${BENCH_DATA:-} && -f $BENCH_DATA/TODAS.ASC && -f $BENCH_DATA/TODAS.LOT ]]; then
    cp "$BENCH_DATA/TODAS.ASC" "$BENCH_DATA/TODAS.LOT" "$data/"
    chmod u+w "$data/TODAS.ASC" "$data/TODAS.LOT"
else
    "$build/bench/make_full_space" legal "$data/TODAS.ASC" >&2
    "$build/bench/make_full_space" korval "$data/TODAS.LOT" >&2
fi
sync

# rounds FUNCTION...: one warm-up round, then BENCH_REPS rounds that run each function once, in turn, so
# that each is timed beside the others in the same state of the page cache and the disk (the parts a
# split leaves to be written out weigh on whatever runs next); "MEDIAN BEST" in seconds of each goes
# to times[FUNCTION]. A function FUNCTION_before, when there is one, runs untimed before each run.
declare -A times
rounds() {
    local fn start end i
    for fn; do
        "$fn" >/dev/null 2>&1 || true
        : >".times.$fn"
    done
    for ((i = 0; i < reps; i++)); do
        for fn; do
            ! declare -F "${fn}_before" >/dev/null || "${fn}_before"
            start=$(date +%s%N)
            "$fn" >/dev/null 2>&1 || true
            end=$(date +%s%N)
            echo $((end - start)) >>".times.$fn"
        done
    done
    for fn; do
        times[$fn]=$(sort -n ".times.$fn" | awk '{a[NR]=$1} END {printf "%.3f %.3f\n", a[int((NR+1)/2)]/1e9, a[1]/1e9}')
        rm -f ".times.$fn"
    done
}
memory() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{printf "%.1f", $1/1024}'
}
# "| MEDIAN s (BEST) | FLOOR | FLOOR-MEDIAN s (FLOOR-BEST) | RATIO× |" of two timed functions.
compared() {
    local median best floor_median floor_best
    read -r median best <<<"${times[$1]}"
    read -r floor_median floor_best <<<"${times[$2]}"
    echo "$median s ($best) | $3 | $floor_median s ($floor_best) | $(awk "BEGIN {printf \"%.2f\", $median / $floor_median}")×"
}

copy() { cat "$file" >"COPIA.$ext"; }
# Each part is flushed to the disk before it is put in place (nothing half-written survives a crash):
# cat followed by a sync of the new file is the copy that promises as much.
copy_synced() { cat "$file" >"COPIA.$ext" && sync "COPIA.$ext"; }
split_checked() { "$cli" split --max "$max" "$file"; }
split_forced() { "$cli" split --max "$max" --force "$file"; }
# The same into names that hold nothing yet, as the first split of a file: the run replacing the
# parts of the round before pays for freeing their blocks on each rename, as cat pays on truncating.
fresh() { rm -f TODAS.parte* COPIA.*; sync; }
copy_synced_fresh() { copy_synced; }
copy_synced_fresh_before() { fresh; }
split_checked_fresh() { split_checked; }
split_checked_fresh_before() { fresh; }
split_forced_fresh() { split_forced; }
split_forced_fresh_before() { fresh; }
count_lines() { wc -l "$file"; }
draw_file() { "$cli" draw --numbers 3,11,19,27,38,45 --complementary 10 "$file"; }
stats_file() { "$cli" stats "$file"; }
check_file() { "$cli" check "$file"; }

cd "$data"
{
    echo "| operation | vexaro-cli median (least) | compared with | median (least) | ratio of medians | peak memory |"
    echo "|---|---:|---|---:|---:|---:|"
    for file in TODAS.ASC TODAS.LOT; do
        ext=${file##*.}
        rounds copy copy_synced split_checked split_forced
        rounds copy_synced_fresh split_checked_fresh split_forced_fresh
        rounds count_lines draw_file stats_file check_file
        for forced in "" "--force"; do
            fn=split_checked
            [[ -z $forced ]] || fn=split_forced
            echo "| \`split --max $max $forced\` $file | $(compared $fn copy "\`cat $file > new\`") | $(memory "$cli" split --max "$max" $forced "$file") MiB |"
            echo "| | | $(compared $fn copy_synced "\`cat $file > new && sync new\`" | cut -d'|' -f2-) | |"
        done
        for forced in "" "--force"; do
            fn=split_checked_fresh
            [[ -z $forced ]] || fn=split_forced_fresh
            echo "| \`split --max $max $forced\` $file, no parts there before | $(compared $fn copy_synced_fresh "\`cat $file > new && sync new\`, no new before") | |"
        done
        echo "| \`draw\` $file | $(compared draw_file count_lines "\`wc -l\`") | $(memory "$cli" draw --numbers 3,11,19,27,38,45 --complementary 10 "$file") MiB |"
        echo "| \`stats\` $file | $(compared stats_file count_lines "\`wc -l\`") | $(memory "$cli" stats "$file") MiB |"
        echo "| \`check\` $file (what split's check costs, on its one read) | $(compared check_file count_lines "\`wc -l\`") | |"
        rm -f TODAS.parte* COPIA.*
    done
} | tee "$results.new"
# The figures of bench/beyond/many_parts.sh, written below this script's, stay.
sed -n '/^## Many parts/,$p' "$results" >"$results.kept" 2>/dev/null || true
{
    echo "# split, draw and stats on the full space"
    echo
    echo "\`bash bench/beyond/run.sh\` at commit $(git -C "$repo" rev-parse --short HEAD), $(date -u +%Y-%m-%d), $(nproc) CPUs, BENCH_REPS=$reps."
    echo
    cat "$results.new"
    if [[ -s $results.kept ]]; then
        echo
        cat "$results.kept"
    fi
} >"$results"
rm -f "$results.new" "$results.kept"

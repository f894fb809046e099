#!/usr/bin/env bash
# Measures split, draw and stats of vexaro-cli on the full 6/49 space (13,983,816 combinations) in
# both layouts, made by bench/make_full_space: split against cat into a new file (the same bytes
# read and written), draw and stats against wc -l (the same bytes read). Median and least wall time
# of BENCH_REPS runs, page cache warm, output thrown away; peak resident memory from
# /usr/bin/time. Prints a table and writes bench/beyond/results.md.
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

# timing COMMAND...: "MEDIAN BEST" in seconds of BENCH_REPS runs.
timing() {
    local times=() start end
    "$@" >/dev/null 2>&1 || true
    for ((i = 0; i < reps; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($((end - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.3f %.3f\n", a[int((NR+1)/2)]/1e9, a[1]/1e9}'
}
memory() {
    /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{printf "%.1f", $1/1024}'
}
copy() { cat "$1" >"$2"; }
# Each part is flushed to the disk before it is renamed (nothing half-written survives a crash): cat
# followed by a sync of the new file is the copy that promises as much.
copy_synced() { cat "$1" >"$2" && sync "$2"; }

cd "$data"
draw=(draw --numbers 3,11,19,27,38,45 --complementary 10)
{
    echo "| operation | vexaro-cli median (least) | compared with | median (least) | ratio of medians | peak memory |"
    echo "|---|---:|---|---:|---:|---:|"
    for file in TODAS.ASC TODAS.LOT; do
        ext=${file##*.}
        read -r cat_median cat_best < <(timing copy "$file" "COPIA.$ext")
        read -r sync_median sync_best < <(timing copy_synced "$file" "COPIA.$ext")
        read -r wc_median wc_best < <(timing wc -l "$file")
        for forced in "" "--force"; do
            read -r median best < <(timing "$cli" split --max "$max" $forced "$file")
            echo "| \`split --max $max $forced\` $file | $median s ($best) | \`cat $file > new\` | $cat_median s ($cat_best) | $(awk "BEGIN {printf \"%.2f\", $median / $cat_median}")× | $(memory "$cli" split --max "$max" $forced "$file") MiB |"
            echo "| | | \`cat $file > new && sync new\` | $sync_median s ($sync_best) | $(awk "BEGIN {printf \"%.2f\", $median / $sync_median}")× | |"
        done
        read -r median best < <(timing "$cli" "${draw[@]}" "$file")
        echo "| \`draw\` $file | $median s ($best) | \`wc -l\` | $wc_median s ($wc_best) | $(awk "BEGIN {printf \"%.2f\", $median / $wc_median}")× | $(memory "$cli" "${draw[@]}" "$file") MiB |"
        read -r median best < <(timing "$cli" stats "$file")
        echo "| \`stats\` $file | $median s ($best) | \`wc -l\` | $wc_median s ($wc_best) | $(awk "BEGIN {printf \"%.2f\", $median / $wc_median}")× | $(memory "$cli" stats "$file") MiB |"
        read -r median best < <(timing "$cli" check "$file")
        echo "| \`check\` $file (what split's check costs, on its one read) | $median s ($best) | \`wc -l\` | $wc_median s ($wc_best) | $(awk "BEGIN {printf \"%.2f\", $median / $wc_median}")× | |"
        rm -f TODAS.parte*
    done
} | tee "$results.new"
{
    echo "# split, draw and stats on the full space"
    echo
    echo "\`bash bench/beyond/run.sh\` at commit $(git -C "$repo" rev-parse --short HEAD), $(date -u +%Y-%m-%d), $(nproc) CPUs, BENCH_REPS=$reps."
    echo
    cat "$results.new"
} >"$results"
rm -f "$results.new"

#!/usr/bin/env bash
# Times `split` when it gives many parts: `--max 8` on the first 80,000 combinations of the full space
# in LEGAL (10,000 parts) and `--max 1000` on the whole LEGAL space (13,984 parts). Median and least
# wall time of BENCH_REPS runs, the parts removed after each; peak resident memory from /usr/bin/time.
# Prints a table (markdown) on standard output; the figures are written down under "## Many parts" in
# bench/beyond/results.md (which bench/beyond/run.sh keeps) and in docs/BENCHMARKS.md.
#
#   bash bench/beyond/many_parts.sh [FOLDER]
#
# FOLDER holds the files and the parts (default build/bench-many-parts); deleted at the end.
# Environment: VEXARO_BUILD_DIR (default build, a Release build), BENCH_REPS (default 5), BENCH_DATA
# (a folder holding TODAS.ASC, copied; without it the file is made by bench/make_full_space).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
data=${1:-$build/bench-many-parts}
reps=${BENCH_REPS:-5}
cli=$build/cli/vexaro-cli

grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
    echo "bench: warning: $build is not a Release build; figures will not be representative" >&2
mkdir -p "$data"
cleanup() { rm -rf "$data"; }
trap cleanup EXIT
if [[ -n ${BENCH_DATA:-} && -f $BENCH_DATA/TODAS.ASC ]]; then
    cp "$BENCH_DATA/TODAS.ASC" "$data/"
    chmod u+w "$data/TODAS.ASC"
else
    cmake --build "$build" --target make_full_space >/dev/null
    "$build/bench/make_full_space" legal "$data/TODAS.ASC" >&2
fi
head -n 80000 "$data/TODAS.ASC" >"$data/PRIMERAS.ASC"
sync

# timed MAX FILE: "MEDIAN BEST PEAK-MIB" of BENCH_REPS splits, each after a sync, its parts removed after.
timed() {
    local max=$1 file=$2 i start end peak
    : >"$data/.times"
    for ((i = 0; i < reps; i++)); do
        sync
        start=$(date +%s%N)
        "$cli" split --max "$max" "$data/$file" >/dev/null
        end=$(date +%s%N)
        echo $((end - start)) >>"$data/.times"
        find "$data" -name "${file%.*}.parte*" -delete
    done
    sync
    peak=$(/usr/bin/time -f %M "$cli" split --max "$max" "$data/$file" 2>&1 >/dev/null | tail -1)
    find "$data" -name "${file%.*}.parte*" -delete
    sort -n "$data/.times" | awk -v peak="$peak" '{a[NR]=$1} END {printf "%.3f %.3f %.1f\n", a[int((NR+1)/2)]/1e9, a[1]/1e9, peak/1024}'
}

echo "| command | parts | median (least) | peak memory |"
echo "|---|---:|---:|---:|"
for run in "8 PRIMERAS.ASC 10000" "1000 TODAS.ASC 13984"; do
    read -r max file parts <<<"$run"
    read -r median best peak <<<"$(timed "$max" "$file")"
    echo "| \`vexaro-cli split --max $max $file\` | $parts | $median s ($best) | $peak MiB |"
done

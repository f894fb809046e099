#!/usr/bin/env bash
# Times the full-space conversions of two vexaro-cli programs side by side: each round runs every
# conversion once with each program, in turn, so that a machine whose load changes during the run
# weighs on both alike. Prints the median of each and the ratio new / old, and checks that both
# programs write the same bytes.
#
#   bash bench/conversions.sh OLD-CLI NEW-CLI [FOLDER]
#
# FOLDER holds the generated files and the outputs (default build/bench-data); the generated files
# are deleted at the end unless BENCH_KEEP=1. Environment: VEXARO_BUILD_DIR (default build, for the
# generator), BENCH_REPS (default 11).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
[[ $# -ge 2 ]] || { echo "usage: bash bench/conversions.sh OLD-CLI NEW-CLI [FOLDER]" >&2; exit 2; }
old=$(realpath "$1")
new=$(realpath "$2")
data=${3:-$build/bench-data}
reps=${BENCH_REPS:-11}
generator=$build/bench/make_full_space
[[ -x $generator ]] || cmake --build "$build" --target make_full_space

mkdir -p "$data"
cd "$data"
files=(FULL.LOT FULL.ASC FULL-LF.LOT FULL-LF.ASC FULL-CR.LOT FULL-CR.ASC)
cleanup() {
    rm -f ./*.LOT.ASC ./*.ASC.LOT ./*.old ./*.new
    [[ ${BENCH_KEEP:-0} == 1 ]] || rm -f "${files[@]}"
}
trap cleanup EXIT
[[ -f FULL.ASC ]] || "$generator" legal FULL.ASC
[[ -f FULL.LOT ]] || "$generator" korval FULL.LOT
for end in LF CR; do
    [[ -f FULL-$end.ASC ]] || "$generator" legal "FULL-$end.ASC" "${end,,}"
    [[ -f FULL-$end.LOT ]] || "$generator" korval "FULL-$end.LOT" "${end,,}"
done
cat "${files[@]}" >/dev/null  # page cache warm

command_for() {  # command_for FILE: the conversion that reads FILE
    case $1 in *.LOT) echo to-legal ;; *.ASC) echo to-korval ;; esac
}
output_of() {
    case $1 in *.LOT) echo "$1.ASC" ;; *.ASC) echo "$1.LOT" ;; esac
}

# One run: removes the output first (outside the timing), prints microseconds.
run_once() {
    local cli=$1 file=$2 start end
    rm -f "$(output_of "$file")"
    start=$(date +%s%N)
    "$cli" "$(command_for "$file")" "$file" >/dev/null 2>&1 || { echo "bench: $cli $file failed" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median_of() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f", m / 1e6 }'
}

echo "| operation | old s | new s | new / old | same bytes |"
echo "|---|---:|---:|---:|---|"
for file in "${files[@]}"; do
    old_times=()
    new_times=()
    for ((i = 0; i < reps; i++)); do
        old_times+=("$(run_once "$old" "$file")")
        new_times+=("$(run_once "$new" "$file")")
    done
    out=$(output_of "$file")
    "$old" "$(command_for "$file")" "$file" >/dev/null 2>&1 && mv "$out" "$out.old"
    "$new" "$(command_for "$file")" "$file" >/dev/null 2>&1 && mv "$out" "$out.new"
    cmp -s "$out.old" "$out.new" && same=yes || same=NO
    rm -f "$out.old" "$out.new"
    o=$(printf '%s\n' "${old_times[@]}" | median_of)
    n=$(printf '%s\n' "${new_times[@]}" | median_of)
    ratio=$(awk -v o="$o" -v n="$n" 'BEGIN { printf "%.2f", n / o }')
    echo "| \`vexaro-cli $(command_for "$file") $file\` | $o | $n | ${ratio}× | $same |"
done

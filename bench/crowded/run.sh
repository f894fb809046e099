#!/usr/bin/env bash
# What looking for leftover temporary files costs a conversion: before it writes, vexaro-cli reads
# the target's folder for temporary files that killed runs left behind (once a process, while no
# one else changes the folder). Times a small
# to-legal in an empty folder and in one of 100,000 other files, and writes bench/crowded/results.md.
#
#   bash bench/crowded/run.sh [FOLDER]
#
# FOLDER holds the two test folders (default build/bench-crowded); it is deleted at the end.
# Environment: VEXARO_BUILD_DIR (default build), BENCH_REPS (default 21), BENCH_FILES (default 100000),
# BENCH_BASELINE_CLI: another vexaro-cli (one that does not look for leftovers) timed beside it, named
# BENCH_BASELINE_NAME in the table.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
data=${1:-$build/bench-crowded}
reps=${BENCH_REPS:-21}
files=${BENCH_FILES:-100000}
results=$repo/bench/crowded/results.md
cli=$build/cli/vexaro-cli

[[ -x $cli ]] || cmake --build "$build" --target vexaro-cli
mkdir -p "$data"
data=$(cd "$data" && pwd)
trap 'rm -rf "$data"' EXIT

for folder in empty crowded; do
    mkdir -p "$data/$folder"
    printf '%02d\r\n' 5 12 23 31 40 49 1 2 3 4 5 6 3 11 19 27 38 45 >"$data/$folder/A.LOT"
done
echo "bench: writing $files files into $data/crowded"
(cd "$data/crowded" && seq -f 'F%06g.TXT' "$files" | xargs touch)

baseline=${BENCH_BASELINE_CLI:-}

# median_ms FOLDER [CLI]: the median wall time of vexaro-cli to-legal A.LOT there, in milliseconds.
median_ms() {
    local folder=$1 program=${2:-$cli} times=() start end
    for ((run = 0; run < reps; run++)); do
        start=$(date +%s%N)
        (cd "$folder" && "$program" to-legal A.LOT >/dev/null)
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v n="$reps" 'NR == int((n + 1) / 2) { printf "%.2f", $1 / 1000 }'
}

cat "$cli" >/dev/null
ls "$data/crowded" >/dev/null # the folder's entries cached, as after any listing
empty=$(median_ms "$data/empty")
crowded=$(median_ms "$data/crowded")
if [[ -n $baseline ]]; then
    baseline_empty=$(median_ms "$data/empty" "$baseline")
    baseline_crowded=$(median_ms "$data/crowded" "$baseline")
fi
commit=$(git -C "$repo" rev-parse --short HEAD)
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
fs=$(df -T "$data" | awk 'NR == 2 { print $2 }')
load=$(cut -d' ' -f1 /proc/loadavg)

cat >"$results" <<TABLE
# A conversion in a crowded folder

Measured by \`bash bench/crowded/run.sh\` at commit $commit on $(date -u '+%Y-%m-%d %H:%M') UTC: $cpu,
$(nproc) CPUs (load average $load), files on $fs. Median wall time of $reps runs of \`vexaro-cli to-legal A.LOT\` (3 combinations),
process start and the fsync of the new file included. Before writing, each run reads the target's
folder once for temporary files left by killed runs.

| folder | milliseconds |${baseline:+ ${BENCH_BASELINE_NAME:-$baseline}, without the look-up |}
|---|---:|${baseline:+---:|}
| empty but for A.LOT | $empty |${baseline:+ $baseline_empty |}
| A.LOT and $(printf "%'d" "$files") other files | $crowded |${baseline:+ $baseline_crowded |}
TABLE
cat "$results"

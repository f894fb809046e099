#!/usr/bin/env bash
# Measures what the verdict costs the commands that now check every file, on the full 6/49 space
# (TODAS.ASC, 195,773,424 bytes; TODAS.LOT, 335,611,584 bytes), page cache warm, median and least
# wall time of BENCH_REPS runs, peak resident memory from /usr/bin/time -v:
#   - verify (the window's verification: its two passes, then the check) against wc -l;
#   - to-legal and to-korval (the check, then the conversion) against cat copying TODAS.LOT, the
#     larger file of each pair;
#   - the check alone, which is what the window adds to Verificar.
# Writes the table to bench/check/verdict_results.md.
#
#   bash bench/check/verdict_run.sh [FOLDER]
#
# Environment: VEXARO_BUILD_DIR (default build, a Release build), BENCH_REPS (default 7).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
data=${1:-/tmp/vexaro-verdict-bench}
reps=${BENCH_REPS:-7}
cli=$build/cli/vexaro-cli
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
    echo "bench: warning: $build is not a Release build; figures will not be representative" >&2
cmake --build "$build" --target vexaro-cli make_full_space >/dev/null

mkdir -p "$data"
trap 'rm -rf "$data"' EXIT
cd "$data"
"$build/bench/make_full_space" legal TODAS.ASC
"$build/bench/make_full_space" korval TODAS.LOT
sync

timing() {
    local times=() start end
    "$@" >/dev/null 2>&1 || true
    for ((i = 0; i < reps; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($((end - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n |
        awk '{ t[NR] = $1 } END { printf "%.3f %.3f\n", t[int((NR + 1) / 2)] / 1e9, t[1] / 1e9 }'
}
peak_mib() {
    { /usr/bin/time -v "$@" 2>&1 >/dev/null || true; } |
        awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); printf "%.1f", $2 / 1024 }'
}
met() { if awk "BEGIN { exit !($1) }"; then echo "met"; else echo "NOT MET"; fi; }
copy() { cat "$1" >"$2"; }

results=$repo/bench/check/verdict_results.md
commit=$(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)
exec > >(tee "$results")
printf '# Verdict benchmark results\n\nMeasured by `bash bench/check/verdict_run.sh` at commit %s on %s, %s CPUs; median / least of %s runs.\n\n' \
    "$commit" "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" "$reps"
printf '| run | reference | reference (s) | run (s) | ratio of medians / least | goal | peak RSS (MiB) |\n|---|---|---|---|---|---|---|\n'

row() {  # row LABEL REFERENCE-LABEL GOAL-RATIO REFERENCE-COMMAND -- RUN-COMMAND
    local label=$1 reference=$2 goal=$3
    shift 3
    local ref=() run=()
    while [[ $1 != -- ]]; do ref+=("$1"); shift; done
    shift
    run=("$@")
    read -r ref_median ref_best < <(timing "${ref[@]}")
    read -r run_median run_best < <(timing "${run[@]}")
    local ratio best
    ratio=$(awk "BEGIN { printf \"%.2f\", $run_median / $ref_median }")
    best=$(awk "BEGIN { printf \"%.2f\", $run_best / $ref_best }")
    printf '| %s | %s | %s / %s | %s / %s | %s / %s | ≤ %s: %s | %s |\n' "$label" "$reference" "$ref_median" "$ref_best" \
        "$run_median" "$run_best" "$ratio" "$best" "$goal" "$(met "$ratio <= $goal")" "$(peak_mib "${run[@]}")"
}

row "verify TODAS.ASC" "wc -l" 2 wc -l TODAS.ASC -- "$cli" verify TODAS.ASC
row "verify TODAS.LOT" "wc -l" 2 wc -l TODAS.LOT -- "$cli" verify TODAS.LOT
row "to-legal TODAS.LOT" "cat TODAS.LOT" 1.5 copy TODAS.LOT COPIA -- "$cli" to-legal TODAS.LOT
row "to-korval TODAS.ASC" "cat TODAS.LOT" 1.5 copy TODAS.LOT COPIA -- "$cli" to-korval TODAS.ASC
read -r check_asc _ < <(timing "$cli" check TODAS.ASC)
read -r check_lot _ < <(timing "$cli" check TODAS.LOT)
printf '\nThe check alone, what Verificar adds in the window: %s s on TODAS.ASC, %s s on TODAS.LOT (goal: well under 1 s: %s).\n' \
    "$check_asc" "$check_lot" "$(met "$check_lot < 0.5 && $check_asc < 0.5")"

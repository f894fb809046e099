#!/usr/bin/env bash
# Every operation against the floor a user would compare it with, paired in one run: each pair times
# the floor, then the operation, and the ratio is the median of the pairs' ratios, so that a busy
# machine moves both alike. Files: the full 6/49 space (TODAS.ASC 195,773,424 bytes, TODAS.LOT
# 335,611,584 bytes), the same with LF or CR alone, the space shuffled, the KORVAL space with 5 % of
# its combinations faulty, and a 1 MB LEGAL file for "check -". Page cache warm; outputs on the same
# disk. Peak resident memory from /usr/bin/time. Writes bench/one_pass_results.md.
#
#   bash bench/one_pass.sh [FOLDER]      (a FOLDER given keeps the files for the next run)
#
# Environment: VEXARO_BUILD_DIR (default build, a Release build), BENCH_PAIRS (default 9),
# VEXARO_CLI (another vexaro-cli to measure, such as the Windows one under Wine: "wine PATH.exe"),
# BENCH_ROWS (an extended regular expression: only the rows whose operation matches it, printed and
# not written to the results file).
#
# A conversion writes by temporary file, fsync and rename, so that a crash loses nothing; `cat` and
# `dd` leave their bytes in the page cache. Each conversion is also paired with the durable floor,
# the same copy made to disk before it ends (`cat > new && sync new`, `dd bs=1M conv=fsync`).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
data=${1:-/tmp/vexaro-one-pass-bench}
pairs=${BENCH_PAIRS:-9}
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
    echo "bench: warning: $build is not a Release build; figures will not be representative" >&2
cmake --build "$build" --target vexaro-cli make_full_space make_check_files >/dev/null
read -ra cli <<<"${VEXARO_CLI:-$build/cli/vexaro-cli}"

# A folder given is kept, with its files, for the next run; the default one is removed.
[[ $# -gt 0 ]] || trap 'rm -rf "$data"' EXIT
mkdir -p "$data"
cd "$data"
make() { [[ -e $3 ]] || "$@"; }  # make GENERATOR MODE FILE [END]
full=$build/bench/make_full_space
files=$build/bench/check/make_check_files
make "$full" legal TODAS.ASC
make "$full" korval TODAS.LOT
make "$full" legal TODAS-LF.ASC lf
make "$full" legal TODAS-CR.ASC cr
make "$full" korval TODAS-LF.LOT lf
make "$files" shuffled BARAJADA.ASC
make "$files" faulty-korval FALLOS.LOT
[[ -e UN-MEGA.ASC ]] || head -c 1000006 TODAS.ASC >UN-MEGA.ASC  # 71,429 whole lines
sync

now() { date +%s%N; }
# pair REFERENCE... -- RUN...: prints "reference-ns run-ns" for one pair.
pair() {
    local ref=() run=() start middle end
    while [[ $1 != -- ]]; do ref+=("$1"); shift; done
    shift
    run=("$@")
    start=$(now)
    "${ref[@]}" >/dev/null 2>&1 || true
    middle=$(now)
    "${run[@]}" >/dev/null 2>&1 || true
    end=$(now)
    echo "$((middle - start)) $((end - middle))"
}
peak_mib() {
    { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null || true; } | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'
}
met() { if awk "BEGIN { exit !($1) }"; then echo "met"; else echo "NOT MET"; fi; }
copy() { cat "$1" >COPIA; }
dd_copy() { dd if="$1" of=COPIA bs=1M status=none; }
durable_copy() { cat "$1" >COPIA && sync COPIA; }
durable_dd_copy() { dd if="$1" of=COPIA bs=1M conv=fsync status=none; }

results=$repo/bench/one_pass_results.md
commit=$(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)
[[ -z ${BENCH_ROWS:-} ]] || results=/dev/null
exec > >(tee "$results")
printf '# One pass: each operation paired with its floor\n\nMeasured by `bash bench/one_pass.sh` at commit %s on %s, %s CPUs, load %s; %s pairs, medians.\n\n' \
    "$commit" "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" "$(cut -d' ' -f1 /proc/loadavg)" "$pairs"
printf '| operation | floor | floor (s) | run (s) | ratio | goal | peak RSS (MiB) |\n|---|---|---:|---:|---:|---|---:|\n'

# row LABEL FLOOR-LABEL GOAL FLOOR... -- RUN...
row() {
    local label=$1 floor=$2 goal=$3
    shift 3
    [[ -z ${BENCH_ROWS:-} || $label =~ $BENCH_ROWS ]] || return 0
    local args=("$@") run=() seen=0 lines
    for a in "$@"; do
        if ((seen)); then run+=("$a"); fi
        [[ $a == -- ]] && seen=1
    done
    pair "${args[@]}" >/dev/null  # warm
    lines=$(for ((i = 0; i < pairs; i++)); do pair "${args[@]}"; done)
    echo "$lines" | awk -v label="$label" -v floor="$floor" -v goal="$goal" -v peak="$(peak_mib "${run[@]}")" '
        { ref[NR] = $1; run[NR] = $2; ratio[NR] = $2 / $1 }
        function median(a, n,   i, j, t) {
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return a[int((n + 1) / 2)]
        }
        END {
            n = NR; r = median(ratio, n)
            printf "| %s | %s | %.3f | %.3f | %.2f× | ≤ %s: %s | %s |\n", label, floor, median(ref, n) / 1e9,
                median(run, n) / 1e9, r, goal, (r <= goal ? "met" : "NOT MET"), peak
        }'
}

row "verify TODAS.ASC" "wc -l" 1.5 wc -l TODAS.ASC -- "${cli[@]}" verify TODAS.ASC
row "verify TODAS.LOT" "wc -l" 1.5 wc -l TODAS.LOT -- "${cli[@]}" verify TODAS.LOT
row "check TODAS.ASC" "wc -l" 1.5 wc -l TODAS.ASC -- "${cli[@]}" check TODAS.ASC
row "check TODAS.LOT" "wc -l" 1.5 wc -l TODAS.LOT -- "${cli[@]}" check TODAS.LOT
row "to-legal TODAS.LOT, with its check" "cat TODAS.LOT" 1.1 copy TODAS.LOT -- "${cli[@]}" to-legal TODAS.LOT
row "to-legal TODAS.LOT, with its check" "cat TODAS.LOT && sync" 1.1 durable_copy TODAS.LOT -- "${cli[@]}" to-legal TODAS.LOT
row "to-korval TODAS.ASC, with its check" "cat TODAS.LOT" 1.2 copy TODAS.LOT -- "${cli[@]}" to-korval TODAS.ASC
row "to-korval TODAS.ASC, with its check" "cat TODAS.LOT && sync" 1.2 durable_copy TODAS.LOT -- "${cli[@]}" to-korval TODAS.ASC
row "to-korval TODAS.ASC, with its check" "dd bs=1M TODAS.LOT" 1.1 dd_copy TODAS.LOT -- "${cli[@]}" to-korval TODAS.ASC
row "to-korval TODAS.ASC, with its check" "dd bs=1M conv=fsync TODAS.LOT" 1.1 durable_dd_copy TODAS.LOT -- "${cli[@]}" to-korval TODAS.ASC
row "verify TODAS-LF.ASC (LF alone)" "wc -l" 2 wc -l TODAS-LF.ASC -- "${cli[@]}" verify TODAS-LF.ASC
row "verify TODAS-CR.ASC (CR alone)" "wc -l" 2 wc -l TODAS-CR.ASC -- "${cli[@]}" verify TODAS-CR.ASC
row "check TODAS-LF.LOT (LF alone)" "wc -l" 2 wc -l TODAS-LF.LOT -- "${cli[@]}" check TODAS-LF.LOT
row "to-legal TODAS-LF.LOT" "cat TODAS-LF.LOT" 1.5 copy TODAS-LF.LOT -- "${cli[@]}" to-legal TODAS-LF.LOT
row "to-legal TODAS-LF.LOT" "cat TODAS-LF.LOT && sync" 1.5 durable_copy TODAS-LF.LOT -- "${cli[@]}" to-legal TODAS-LF.LOT
row "to-korval TODAS-LF.ASC" "cat TODAS.LOT" 1.5 copy TODAS.LOT -- "${cli[@]}" to-korval TODAS-LF.ASC
# Without --force the file's LF line ends refuse it: converted, then removed unwritten. With it, kept.
row "to-korval --force TODAS-LF.ASC" "cat TODAS.LOT" 1.5 copy TODAS.LOT -- "${cli[@]}" to-korval --force TODAS-LF.ASC
row "to-korval --force TODAS-LF.ASC" "cat TODAS.LOT && sync" 1.5 durable_copy TODAS.LOT -- "${cli[@]}" to-korval --force TODAS-LF.ASC
row "check --json FALLOS.LOT (5 % faulty)" "wc -l" 3 wc -l FALLOS.LOT -- "${cli[@]}" check --json FALLOS.LOT
row "verify BARAJADA.ASC (shuffled)" "wc -l" 2.5 wc -l BARAJADA.ASC -- "${cli[@]}" verify BARAJADA.ASC
row "check - < UN-MEGA.ASC (1 MB)" "check UN-MEGA.ASC" 2 "${cli[@]}" check UN-MEGA.ASC -- sh -c "${cli[*]} check - < UN-MEGA.ASC"
printf '\nPeak memory goal: ≤ 16 MiB for every operation.\n'

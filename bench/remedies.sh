#!/usr/bin/env bash
# Times the corrected copy on the full 6/49 space (every combination once, exact, so the copy must
# be the file byte for byte) next to the conversion that writes as many bytes and to cat and sync, and the import of
# the space written with separators. Each round runs every command once, in turn, so that a machine
# whose load changes weighs on all alike; prints the medians and the ratios, peak memory (GNU time)
# and whether the copy has the source's bytes.
#
#   bash bench/remedies.sh [CLI] [FOLDER]
#
# CLI defaults to build/cli/vexaro-cli; FOLDER holds the generated files (default build/bench-data),
# deleted at the end unless BENCH_KEEP=1. Environment: VEXARO_BUILD_DIR (default build), BENCH_REPS
# (default 7).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
cli=$(realpath "${1:-$build/cli/vexaro-cli}")
data=${2:-$build/bench-data}
reps=${BENCH_REPS:-7}
generator=$build/bench/make_full_space
[[ -x $generator ]] || cmake --build "$build" --target make_full_space

mkdir -p "$data"
cd "$data"
made=()
cleanup() {
    rm -f ./*.corregido.* ./*.rechazadas.txt ./*.LOT.ASC ./*.ASC.LOT ./cat.out FULL-SEP.txt.ASC
    [[ ${BENCH_KEEP:-0} == 1 ]] || rm -f "${made[@]}"
}
trap cleanup EXIT
[[ -f FULL.ASC ]] || { "$generator" legal FULL.ASC; made+=(FULL.ASC); }
[[ -f FULL.LOT ]] || { "$generator" korval FULL.LOT; made+=(FULL.LOT); }
# The space as players type it: "1-2-3-4-5-6" with LF.
if [[ ! -f FULL-SEP.txt ]]; then
    LC_ALL=C sed -E 's/^(..)(..)(..)(..)(..)(..)\r$/\1-\2-\3-\4-\5-\6/' FULL.ASC >FULL-SEP.txt
    made+=(FULL-SEP.txt)
fi
cat FULL.ASC FULL.LOT FULL-SEP.txt >/dev/null  # page cache warm

# time_once COMMAND...: microseconds of one run, its output files removed first.
time_once() {
    rm -f ./*.corregido.* ./*.LOT.ASC ./*.ASC.LOT cat.out FULL-SEP.txt.ASC
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || { echo "bench: $* failed" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median_of() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f", m / 1e6 }'
}
peak_mib() {  # peak_mib COMMAND...: the maximum resident set, MiB
    /usr/bin/time -f %M -o peak.kib "$@" >/dev/null 2>&1 || true
    awk '{ printf "%.1f", $1 / 1024 }' peak.kib
    rm -f peak.kib
}

declare -A runs=(
    [fix-asc]="$cli fix FULL.ASC"
    [to-korval]="$cli to-korval FULL.ASC"
    [cat-asc]="sh -c 'cat FULL.ASC > cat.out && sync cat.out'"
    [fix-lot]="$cli fix FULL.LOT"
    [to-legal]="$cli to-legal FULL.LOT"
    [cat-lot]="sh -c 'cat FULL.LOT > cat.out && sync cat.out'"
    [import]="$cli import FULL-SEP.txt"
)
order=(fix-asc to-korval cat-asc fix-lot to-legal cat-lot import)
declare -A times
for ((i = 0; i < reps; i++)); do
    for name in "${order[@]}"; do
        times[$name]+="$(eval time_once "${runs[$name]}") "
    done
done
declare -A median
for name in "${order[@]}"; do median[$name]=$(tr ' ' '\n' <<<"${times[$name]}" | grep . | median_of); done

"$cli" fix FULL.ASC >/dev/null && cmp -s FULL.ASC FULL.corregido.ASC && same_asc=yes || same_asc=NO
"$cli" fix FULL.LOT >/dev/null && cmp -s FULL.LOT FULL.corregido.LOT && same_lot=yes || same_lot=NO
"$cli" import FULL-SEP.txt >/dev/null && cmp -s FULL.ASC FULL-SEP.txt.ASC && same_sep=yes || same_sep=NO
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# Each copy is compared with the conversion that writes as many bytes (a conversion flushes its
# output to disk before the rename, as fix does) and with cat and sync of the same file.
echo "| run | s | compared with | s | ratio | same bytes | peak RSS (MiB) |"
echo "|---|---:|---|---:|---:|---|---:|"
echo "| \`fix FULL.ASC\` (writes 195.8 MB) | ${median[fix-asc]} | \`to-legal FULL.LOT\` (writes 195.8 MB) | ${median[to-legal]} | $(ratio "${median[fix-asc]}" "${median[to-legal]}")× | $same_asc | $(peak_mib "$cli" fix FULL.ASC) |"
echo "| | | \`cat FULL.ASC > new && sync new\` | ${median[cat-asc]} | $(ratio "${median[fix-asc]}" "${median[cat-asc]}")× | | |"
echo "| \`fix FULL.LOT\` (writes 335.6 MB) | ${median[fix-lot]} | \`to-korval FULL.ASC\` (writes 335.6 MB) | ${median[to-korval]} | $(ratio "${median[fix-lot]}" "${median[to-korval]}")× | $same_lot | $(peak_mib "$cli" fix FULL.LOT) |"
echo "| | | \`cat FULL.LOT > new && sync new\` | ${median[cat-lot]} | $(ratio "${median[fix-lot]}" "${median[cat-lot]}")× | | |"
echo "| \`import FULL-SEP.txt\` (writes 195.8 MB) | ${median[import]} | \`to-legal FULL.LOT\` | ${median[to-legal]} | $(ratio "${median[import]}" "${median[to-legal]}")× | $same_sep (= FULL.ASC) | $(peak_mib "$cli" import FULL-SEP.txt) |"

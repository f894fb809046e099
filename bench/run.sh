#!/usr/bin/env bash
# Measures vexaro-cli on the largest files there can be (all 13,983,816 combinations of 6/49) against the
# tools a user would reach for: cat, cat + sync, mawk and wc -l. Prints a table and writes bench/results.md.
#
#   bash bench/run.sh [FOLDER]
#
# FOLDER holds the generated files and every output (default build/bench-data); it should be on the disk
# whose speed matters. The generated files are deleted at the end unless BENCH_KEEP=1.
# Environment: VEXARO_BUILD_DIR (default build), BENCH_REPS (default 9), BENCH_MAWK_REPS (default 3).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
data=${1:-$build/bench-data}
reps=${BENCH_REPS:-9}
mawk_reps=${BENCH_MAWK_REPS:-3}
results=$repo/bench/results.md

cli=$build/cli/vexaro-cli
generator=$build/bench/make_full_space

for tool in mawk wc cat sync /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing (bash scripts/setup.sh installs it)" >&2; exit 1; }
done

# A Release build of the two programs; configured here only when the build folder has none yet.
if [[ ! -x $cli || ! -x $generator ]]; then
    if [[ ! -f $build/CMakeCache.txt ]]; then
        ui=OFF
        [[ -f $repo/ui/CMakeLists.txt ]] && ui=ON
        cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXARO_BUILD_UI=$ui
    fi
    cmake --build "$build" --target vexaro-cli make_full_space
fi
if grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" 2>/dev/null; then :; else
    echo "bench: warning: $build is not a Release build; figures will not be representative" >&2
fi
if grep -q '^VEXARO_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "bench: $build is a sanitizer build; use a Release build" >&2
    exit 1
fi

mkdir -p "$data"
data=$(cd "$data" && pwd)
cd "$data"
# The files take about 2 GB with the outputs; disk space is finite.
cleanup() {
    cd "$data" 2>/dev/null || return 0
    rm -f ./*.ASC.LOT ./*.LOT.ASC ./*.ASC.ASC new.* ./*.time ./*.err
    [[ ${BENCH_KEEP:-0} == 1 ]] || rm -f FULL.ASC FULL.LOT NOEOL.ASC FULL-LF.ASC FULL-LF.LOT FULL-CR.ASC FULL-CR.LOT EMPTY-LF.ASC
}
trap cleanup EXIT

echo "bench: generating the files in $data"
[[ -f FULL.ASC ]] || "$generator" legal FULL.ASC
[[ -f FULL.LOT ]] || "$generator" korval FULL.LOT
[[ -f NOEOL.ASC ]] || "$generator" no-line-end NOEOL.ASC
# The same space with the line ends of other systems: LF alone (Unix) and CR alone (old Macs).
for end in LF CR; do
    [[ -f FULL-$end.ASC ]] || "$generator" legal "FULL-$end.ASC" "${end,,}"
    [[ -f FULL-$end.LOT ]] || "$generator" korval "FULL-$end.LOT" "${end,,}"
done
# 50 MiB of empty LF lines (a whole number of KORVAL groups): each line once cost a search of the rest of the buffer for a CR.
[[ -f EMPTY-LF.ASC ]] || head -c 52428798 /dev/zero | tr '\0' '\n' >EMPTY-LF.ASC
cat FULL.ASC FULL.LOT NOEOL.ASC FULL-LF.ASC FULL-LF.LOT FULL-CR.ASC FULL-CR.LOT EMPTY-LF.ASC >/dev/null  # page cache warm

# The awk programs doing what vexaro-cli does on well-formed files.
# shellcheck disable=SC2016  # awk's own $0, not the shell's
mawk_to_legal='BEGIN { RS = "\r\n" } { s = s (length($0) == 1 ? "0" $0 : $0) } NR % 6 == 0 { printf "%s\r\n", s; s = "" }'
# shellcheck disable=SC2016
mawk_to_korval='BEGIN { RS = "\r\n"; ORS = "\r\n" } { for (i = 1; i <= 11; i += 2) print substr($0, i, 2) }'

now_ns() { date +%s%N; }

# median NAME REPS COMMAND: runs COMMAND (a bash string) REPS times, removing the outputs before each run
# (outside the timing), and stores the median wall time in seconds in the array seconds[NAME].
declare -A seconds
median() {
    local name=$1 count=$2 command=$3 i start end times=()
    for ((i = 0; i < count; i++)); do
        rm -f new.* ./*.LOT.ASC ./*.ASC.LOT
        start=$(now_ns)
        bash -c "$command" >/dev/null 2>&1 || { echo "bench: '$command' failed" >&2; exit 1; }
        end=$(now_ns)
        times+=("$(((end - start) / 1000))")
    done
    seconds[$name]=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f", m / 1e6 }')
    printf '  %-28s %8s s  (median of %d)\n' "$name" "${seconds[$name]}" "$count"
}

echo "bench: timing ($reps repetitions, mawk $mawk_reps)"
median to-legal "$reps" "'$cli' to-legal FULL.LOT"
median cat-lot "$reps" "cat FULL.LOT > new.lot"
median cat-lot-sync "$reps" "cat FULL.LOT > new.lot && sync new.lot"
median dd-lot "$reps" "dd if=FULL.LOT of=new.lot bs=1M status=none"
median mawk-to-legal "$mawk_reps" "mawk '$mawk_to_legal' FULL.LOT > new.asc"
median to-korval "$reps" "'$cli' to-korval FULL.ASC"
median mawk-to-korval "$mawk_reps" "mawk '$mawk_to_korval' FULL.ASC > new.lot"
for end in LF CR; do
    median "to-legal-$end" "$reps" "'$cli' to-legal FULL-$end.LOT"
    median "cat-lot-$end" "$reps" "cat FULL-$end.LOT > new.lot"
    median "to-korval-$end" "$reps" "'$cli' to-korval FULL-$end.ASC"
    median "cat-asc-$end" "$reps" "cat FULL-$end.ASC > new.asc"
done
empty_reps=$(((reps + 1) / 2))
# Its first line is empty, which the format check takes for KORVAL: LEGAL by --force.
median to-korval-empty "$empty_reps" "'$cli' to-korval --force EMPTY-LF.ASC"
median to-legal-empty "$empty_reps" "'$cli' to-legal EMPTY-LF.ASC"
median verify-empty "$empty_reps" "'$cli' verify EMPTY-LF.ASC"
median verify-asc "$reps" "'$cli' verify FULL.ASC"
median wc-asc "$reps" "wc -l FULL.ASC"
median verify-lot "$reps" "'$cli' verify FULL.LOT"
median wc-lot "$reps" "wc -l FULL.LOT"
median verify-noeol "$reps" "'$cli' verify NOEOL.ASC"
median wc-noeol "$reps" "wc -l NOEOL.ASC"

# The conversions and the awk programs must agree byte for byte, or the comparison means nothing.
rm -f new.* FULL.LOT.ASC FULL.ASC.LOT
"$cli" to-legal FULL.LOT >/dev/null
mawk "$mawk_to_legal" FULL.LOT >new.asc
cmp -s FULL.LOT.ASC new.asc && same_legal=yes || same_legal=NO
cmp -s FULL.LOT.ASC FULL.ASC && round_legal=yes || round_legal=NO
"$cli" to-korval FULL.ASC >/dev/null 2>&1
mawk "$mawk_to_korval" FULL.ASC >new.lot
cmp -s FULL.ASC.LOT new.lot && same_korval=yes || same_korval=NO
cmp -s FULL.ASC.LOT FULL.LOT && round_korval=yes || round_korval=NO
rm -f new.* FULL.LOT.ASC FULL.ASC.LOT
# Whatever the line ends read, the bytes written are those of the CR LF files.
declare -A same_end
for end in LF CR; do
    "$cli" to-legal "FULL-$end.LOT" >/dev/null
    "$cli" to-korval "FULL-$end.ASC" >/dev/null 2>&1
    cmp -s "FULL-$end.LOT.ASC" FULL.ASC && cmp -s "FULL-$end.ASC.LOT" FULL.LOT && same_end[$end]=yes || same_end[$end]=NO
    rm -f "FULL-$end.LOT.ASC" "FULL-$end.ASC.LOT"
done

echo "bench: peak resident memory"
declare -A peak status
peak_of() {
    local name=$1
    shift
    local rc=0
    /usr/bin/time -f %M -o "$name.time" "$cli" "$@" >/dev/null 2>"$name.err" || rc=$?
    peak[$name]=$(tail -n 1 "$name.time")
    status[$name]=$rc
    printf '  %-28s %8s KiB  (exit %d)\n' "$name" "${peak[$name]}" "$rc"
    rm -f ./*.LOT.ASC ./*.ASC.LOT NOEOL.ASC.ASC NOEOL.ASC.LOT
}
peak_of "verify FULL.ASC" verify FULL.ASC
peak_of "verify FULL.LOT" verify FULL.LOT
peak_of "to-legal FULL.LOT" to-legal FULL.LOT
peak_of "to-korval FULL.ASC" to-korval FULL.ASC
peak_of "to-legal FULL-LF.LOT" to-legal FULL-LF.LOT
peak_of "to-korval FULL-LF.ASC" to-korval FULL-LF.ASC
peak_of "to-legal FULL-CR.LOT" to-legal FULL-CR.LOT
peak_of "to-korval FULL-CR.ASC" to-korval FULL-CR.ASC
peak_of "verify NOEOL.ASC" verify NOEOL.ASC
peak_of "to-legal NOEOL.ASC" to-legal NOEOL.ASC
peak_of "to-korval NOEOL.ASC" to-korval NOEOL.ASC
long_field_message=$(grep -v '^$' "to-legal NOEOL.ASC.err" | head -n 1)
rm -f ./*.time ./*.err

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
check() { awk -v v="$1" -v goal="$2" -v dir="$3" 'BEGIN {
    ok = (dir == "le") ? (v <= goal) : (v >= goal); printf "%s", ok ? "met" : "MISSED" }'; }

tl_cat=$(ratio "${seconds[to-legal]}" "${seconds[cat-lot]}")
tl_sync=$(ratio "${seconds[to-legal]}" "${seconds[cat-lot-sync]}")
tl_mawk=$(ratio "${seconds[mawk-to-legal]}" "${seconds[to-legal]}")
tl_dd=$(ratio "${seconds[to-legal]}" "${seconds[dd-lot]}")
tk_dd=$(ratio "${seconds[to-korval]}" "${seconds[dd-lot]}")
tk_cat=$(ratio "${seconds[to-korval]}" "${seconds[cat-lot]}")
tk_sync=$(ratio "${seconds[to-korval]}" "${seconds[cat-lot-sync]}")
tk_mawk=$(ratio "${seconds[mawk-to-korval]}" "${seconds[to-korval]}")
v_asc=$(ratio "${seconds[verify-asc]}" "${seconds[wc-asc]}")
v_lot=$(ratio "${seconds[verify-lot]}" "${seconds[wc-lot]}")
v_noeol=$(ratio "${seconds[verify-noeol]}" "${seconds[wc-noeol]}")
max_peak=0
for key in "${!peak[@]}"; do ((peak[$key] > max_peak)) && max_peak=${peak[$key]}; done

commit=$(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$repo" diff --quiet HEAD -- 2>/dev/null || commit="$commit with uncommitted changes"
cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
fs=$(df -T "$data" | awk 'NR == 2 { print $2 }')
{
    echo "# Benchmark results"
    echo
    echo "Measured by \`bash bench/run.sh\` at commit $commit on $(date -u '+%Y-%m-%d %H:%M UTC'):"
    echo "${cpu:-unknown CPU}, $(nproc) CPUs,"
    echo "$(uname -sr), files on $fs. Median wall time of $reps runs ($mawk_reps for mawk), page cache warm,"
    echo "outputs in the same folder as the inputs. vexaro-cli writes a temporary file, fsyncs it and renames it"
    echo "over the target, so \`cat … && sync FILE\` is the comparable copy; plain \`cat\` is given too."
    echo "GNU cat copies a regular file with copy_file_range(2), inside the kernel; \`dd bs=1M\` is given"
    echo "for reference as a copy that reads the bytes into the program and writes them back, as a converter must."
    echo
    echo "Files: FULL.ASC, all 13,983,816 combinations of 6/49 in LEGAL format (195,773,424 bytes);"
    echo "FULL.LOT, the same in KORVAL format (335,611,584 bytes); NOEOL.ASC, 1 GiB of digits"
    echo "without any line end. FULL-LF.* and FULL-CR.* hold the same combinations with LF alone or CR alone"
    echo "ending each line (FULL-LF.ASC 181,789,608 bytes, FULL-LF.LOT 251,708,688 bytes; the same for CR)."
    echo
    echo "## Wall time"
    echo
    echo "| operation | seconds | compared with | seconds | ratio | goal | |"
    echo "|---|---:|---|---:|---:|---|---|"
    echo "| \`vexaro-cli to-legal FULL.LOT\` | ${seconds[to-legal]} | \`cat FULL.LOT > new\` | ${seconds[cat-lot]} | ${tl_cat}× | ≤ 2× | $(check "$tl_cat" 2 le) |"
    echo "| | | \`cat FULL.LOT > new && sync new\` | ${seconds[cat-lot-sync]} | ${tl_sync}× | ≤ 2× | $(check "$tl_sync" 2 le) |"
    echo "| | | \`dd if=FULL.LOT of=new bs=1M\` | ${seconds[dd-lot]} | ${tl_dd}× | (for reference) | |"
    echo "| | | mawk one-liner | ${seconds[mawk-to-legal]} | ${tl_mawk}× faster | ≥ 20× | $(check "$tl_mawk" 20 ge) |"
    echo "| \`vexaro-cli to-korval FULL.ASC\` | ${seconds[to-korval]} | \`cat FULL.LOT > new\` | ${seconds[cat-lot]} | ${tk_cat}× | ≤ 2× | $(check "$tk_cat" 2 le) |"
    echo "| | | \`cat FULL.LOT > new && sync new\` | ${seconds[cat-lot-sync]} | ${tk_sync}× | ≤ 2× | $(check "$tk_sync" 2 le) |"
    echo "| | | \`dd if=FULL.LOT of=new bs=1M\` | ${seconds[dd-lot]} | ${tk_dd}× | (for reference) | |"
    echo "| | | mawk one-liner | ${seconds[mawk-to-korval]} | ${tk_mawk}× faster | ≥ 20× | $(check "$tk_mawk" 20 ge) |"
    echo "| \`vexaro-cli verify FULL.ASC\` | ${seconds[verify-asc]} | \`wc -l FULL.ASC\` | ${seconds[wc-asc]} | ${v_asc}× | ≤ 1.5× | $(check "$v_asc" 1.5 le) |"
    echo "| \`vexaro-cli verify FULL.LOT\` | ${seconds[verify-lot]} | \`wc -l FULL.LOT\` | ${seconds[wc-lot]} | ${v_lot}× | ≤ 1.5× | $(check "$v_lot" 1.5 le) |"
    echo "| \`vexaro-cli verify NOEOL.ASC\` | ${seconds[verify-noeol]} | \`wc -l NOEOL.ASC\` | ${seconds[wc-noeol]} | ${v_noeol}× | ≤ 1.5× | $(check "$v_noeol" 1.5 le) |"
    echo
    echo "## Other line ends"
    echo
    echo "The conversions of the full space written with LF alone and with CR alone. What they write is CR LF,"
    echo "byte for byte the CR LF files: LF ${same_end[LF]}, CR ${same_end[CR]}."
    echo "The goal is the one of CR LF, against \`cat\` of the larger side as there (the KORVAL"
    echo "file FULL.LOT that to-korval writes; the file read by to-legal); \`cat\` of the file read is given too."
    echo
    echo "| operation | seconds | compared with | seconds | ratio | goal | |"
    echo "|---|---:|---|---:|---:|---|---|"
    for end in LF CR; do
        r=$(ratio "${seconds[to-legal-$end]}" "${seconds[cat-lot-$end]}")
        echo "| \`vexaro-cli to-legal FULL-$end.LOT\` | ${seconds[to-legal-$end]} | \`cat FULL-$end.LOT > new\` | ${seconds[cat-lot-$end]} | ${r}× | ≤ 2× | $(check "$r" 2 le) |"
        r=$(ratio "${seconds[to-korval-$end]}" "${seconds[cat-lot]}")
        echo "| \`vexaro-cli to-korval FULL-$end.ASC\` | ${seconds[to-korval-$end]} | \`cat FULL.LOT > new\` | ${seconds[cat-lot]} | ${r}× | ≤ 2× | $(check "$r" 2 le) |"
        r=$(ratio "${seconds[to-korval-$end]}" "${seconds[cat-asc-$end]}")
        echo "| | | \`cat FULL-$end.ASC > new\` | ${seconds[cat-asc-$end]} | ${r}× | (for reference) | |"
    done
    echo
    echo "EMPTY-LF.ASC, 52,428,798 empty lines ended by LF alone (50 MiB), which never finished when each line"
    echo "searched the rest of the buffer for a CR (median of $empty_reps runs):"
    echo
    echo "| operation | seconds | what it writes |"
    echo "|---|---:|---|"
    echo "| \`vexaro-cli to-korval --force EMPTY-LF.ASC\` | ${seconds[to-korval-empty]} | 629,145,576 bytes: six empty lines for each |"
    echo "| \`vexaro-cli to-legal EMPTY-LF.ASC\` | ${seconds[to-legal-empty]} | 17,476,266 bytes: an empty line for each six |"
    echo "| \`vexaro-cli verify EMPTY-LF.ASC\` | ${seconds[verify-empty]} | (0 combinations counted) |"
    echo
    echo "The mawk programs give the same bytes as vexaro-cli: to LEGAL $same_legal, to KORVAL $same_korval."
    echo "Round trip: FULL.LOT to LEGAL equals FULL.ASC: $round_legal; FULL.ASC to KORVAL equals FULL.LOT: $round_korval."
    echo
    echo "mawk to LEGAL: \`mawk '$mawk_to_legal'\`"
    echo
    echo "mawk to KORVAL: \`mawk '$mawk_to_korval'\`"
    echo
    echo "## Peak resident memory (\`/usr/bin/time -f %M\`), goal ≤ 16 MiB (16384 KiB)"
    echo
    echo "| operation | KiB | exit status | |"
    echo "|---|---:|---:|---|"
    for key in "verify FULL.ASC" "verify FULL.LOT" "to-legal FULL.LOT" "to-korval FULL.ASC" \
        "to-legal FULL-LF.LOT" "to-korval FULL-LF.ASC" "to-legal FULL-CR.LOT" "to-korval FULL-CR.ASC" \
        "verify NOEOL.ASC" "to-legal NOEOL.ASC" "to-korval NOEOL.ASC"; do
        echo "| \`vexaro-cli $key\` | ${peak[$key]} | ${status[$key]} | $(check "${peak[$key]}" 16384 le) |"
    done
    echo
    echo "\`to-legal NOEOL.ASC\` fails as it should, with: $long_field_message"
} >"$results"

echo
cat "$results"
echo
echo "bench: written to $results (largest peak ${max_peak} KiB)"

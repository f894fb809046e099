#!/usr/bin/env bash
# Measures "vexaro-cli check" on the largest files there can be: all 13,983,816 combinations of
# 6/49 in LEGAL layout (12 digits CR LF a line, 195,773,424 bytes) and in KORVAL layout (two
# digits CR LF a line, 335,611,584 bytes), and every combination twice, shuffled, in LEGAL layout
# (391,546,848 bytes). Compares wall time with wc -l on the same file (page cache warm; median
# and least of BENCH_REPS runs, the goal judged on medians) and takes the peak resident memory
# from /usr/bin/time -v. Prints a table and whether each goal is met: at most 3 times wc -l and
# 16 MiB on the full space; at most 64 MiB with every combination twice, every repeat listed with
# its first line.
#
#   bash bench/check/run.sh [FOLDER]
#
# FOLDER holds the generated files (default /tmp/vexaro-check-bench); they are deleted at the end
# unless BENCH_KEEP=1. Environment: VEXARO_BUILD_DIR (default build-check, a Release build made
# here when missing), BENCH_REPS (default 11), BENCH_SAMPLE (repeats whose first line is verified
# against the file, default 2000).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VEXARO_BUILD_DIR:-build-check}
case $build in /*) ;; *) build=$repo/$build ;; esac
data=${1:-/tmp/vexaro-check-bench}
reps=${BENCH_REPS:-11}
sample=${BENCH_SAMPLE:-2000}
cli=$build/cli/vexaro-cli

for tool in wc awk shuf /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "bench: $tool is missing (apt-get install time for /usr/bin/time)" >&2; exit 1; }
done

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXARO_BUILD_UI=OFF
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
    echo "bench: warning: $build is not a Release build; figures will not be representative" >&2
if grep -q '^VEXARO_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
    echo "bench: $build is a sanitizer build; use a Release build" >&2
    exit 1
fi
cmake --build "$build" --target vexaro-cli
generator=$build/bench/check/make_check_files
full_space=$build/bench/make_full_space
if grep -q '^VEXARO_BUILD_BENCH:BOOL=OFF$' "$build/CMakeCache.txt"; then
    # compiled below, the build having no benchmark helpers
    generator=$data/make_check_files
    full_space=$data/make_full_space
else
    cmake --build "$build" --target make_check_files make_full_space
fi

mkdir -p "$data"
cleanup() {
    if [[ ${BENCH_KEEP:-0} != 1 ]]; then
        rm -f "$data"/TODAS.ASC "$data"/TODAS.LOT "$data"/DOBLE.ASC "$data"/doble.out "$data"/make_check_files \
            "$data"/make_full_space
    fi
}
trap cleanup EXIT

if [[ $generator == "$data/make_check_files" ]]; then
    c++ -O2 -std=c++20 -I"$repo" -o "$generator" "$repo/bench/check/make_check_files.cpp"
    c++ -O2 -std=c++20 -o "$full_space" "$repo/bench/make_full_space.cpp"
fi
echo "bench: writing the files in $data" >&2
"$full_space" legal "$data/TODAS.ASC"
"$full_space" korval "$data/TODAS.LOT"
"$generator" doubled "$data/DOBLE.ASC"
sync  # the files' pages written back, so that no writeback runs during the timing

# timing COMMAND...: "MEDIAN BEST", the median and the least wall time in seconds of BENCH_REPS
# runs, output thrown away. The machine may be shared: the least time is the one least disturbed.
timing() {
    local times=() start end
    "$@" >/dev/null 2>&1 || true  # warms the page cache
    for ((i = 0; i < reps; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($((end - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n |
        awk '{ t[NR] = $1 } END { printf "%.3f %.3f\n", t[int((NR + 1) / 2)] / 1e9, t[1] / 1e9 }'
}
median_seconds() { timing "$@" | cut -d' ' -f1; }

# peak_kib COMMAND...: the peak resident memory of one run, in KiB.
peak_kib() {
    # A file with faults ends with status 1; only the figure matters here.
    { /usr/bin/time -v "$@" 2>&1 >/dev/null || true; } | awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }'
}

verdict() { if awk "BEGIN { exit !($1) }"; then echo "met"; else echo "NOT MET"; fi; }

# The table goes to the terminal and to bench/check/results.md.
results=$repo/bench/check/results.md
commit=$(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$repo" diff --quiet HEAD -- 2>/dev/null || commit="$commit with uncommitted changes"
exec > >(tee "$results")
# shellcheck disable=SC2016  # the backquotes are Markdown
printf '# Check benchmark results\n\nMeasured by `bash bench/check/run.sh` at commit %s on %s, %s CPUs; median of %s runs.\n\n' \
    "$commit" "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" "$reps"
printf '| file | bytes | wc -l median / best (s) | check median / best (s) | ratio of medians / bests | goal ≤ 3 | peak RSS (MiB) | goal |\n'
printf '|---|---|---|---|---|---|---|---|\n'
for name in TODAS.ASC TODAS.LOT; do
    file=$data/$name
    read -r wc_median wc_best < <(timing wc -l "$file")
    read -r check_median check_best < <(timing "$cli" check "$file")
    ratio=$(awk "BEGIN { printf \"%.2f\", $check_median / $wc_median }")
    best_ratio=$(awk "BEGIN { printf \"%.2f\", $check_best / $wc_best }")
    rss=$(peak_kib "$cli" check "$file")
    rss_mib=$(awk "BEGIN { printf \"%.1f\", $rss / 1024 }")
    summary=$("$cli" check "$file" | tail -n 1)
    [[ $summary == *"13983816 combinaciones leídas, 13983816 sin fallos; ningún fallo" ]] ||
        { echo "bench: unexpected summary for $name: $summary" >&2; exit 1; }
    printf '| %s | %s | %s / %s | %s / %s | %s / %s | %s | %s | ≤ 16: %s |\n' "$name" "$(stat -c %s "$file")" \
        "$wc_median" "$wc_best" "$check_median" "$check_best" "$ratio" "$best_ratio" "$(verdict "$ratio <= 3")" \
        "$rss_mib" "$(verdict "$rss_mib <= 16")"
done

# Every combination twice: every repeat listed with its first line.
file=$data/DOBLE.ASC
wc_time=$(median_seconds wc -l "$file")
start=$(date +%s%N)
status=0
"$cli" check --max-faults 20000000 "$file" >"$data/doble.out" || status=$?
end=$(date +%s%N)
check_time=$(awk "BEGIN { printf \"%.3f\", ($end - $start) / 1e9 }")
rss=$(peak_kib "$cli" check --max-faults 20000000 "$file")
rss_mib=$(awk "BEGIN { printf \"%.1f\", $rss / 1024 }")
count_time=$(median_seconds "$cli" check --max-faults 0 "$file")
count_rss=$(peak_kib "$cli" check --max-faults 0 "$file")
listed=$(grep -c ': la combinación repite la de la línea ' "$data/doble.out" || true)
# Repeats are warnings: the file has no fault.
[[ $status == 0 && $listed == 13983816 ]] ||
    { echo "bench: expected 13983816 repeats and status 0, got $listed and $status" >&2; exit 1; }
tail -n 1 "$data/doble.out" | grep -q 'ningún fallo; 13983816 avisos: 13983816 combinaciones repetidas$' ||
    { echo "bench: unexpected summary: $(tail -n 1 "$data/doble.out")" >&2; exit 1; }
# A sample of the repeats, checked against the file: the earlier line comes first and holds the
# same six numbers.
grep ': la combinación repite la de la línea ' "$data/doble.out" | shuf -n "$sample" --random-source=<(yes) |
    sed -E 's/^[^:]*:([0-9]+): .* ([0-9]+)$/\1 \2/' >"$data/sample.txt"
bad=$(awk 'NR == FNR { if ($2 >= $1) bad++; want[$1] = 1; want[$2] = 1; pair[$1] = $2; next }
           FNR in want { sub(/\r$/, ""); text[FNR] = $0 }
           END { for (l in pair) if (text[l] != text[pair[l]]) bad++; print bad + 0 }' "$data/sample.txt" "$file")
rm -f "$data/sample.txt"
[[ $bad == 0 ]] || { echo "bench: $bad sampled repeats do not match the file" >&2; exit 1; }
printf '| %s (every combination twice, all %s repeats listed, %s sampled and verified) | %s | %s | %s | %s | — | %s | ≤ 64: %s |\n' \
    "DOBLE.ASC" "$listed" "$sample" "$(stat -c %s "$file")" "$wc_time" "$check_time" \
    "$(awk "BEGIN { printf \"%.2f\", $check_time / $wc_time }")" "$rss_mib" "$(verdict "$rss_mib <= 64")"
printf '| %s (--max-faults 0: counted, none listed) | %s | %s | %s | %s | — | %s | — |\n' \
    "DOBLE.ASC" "$(stat -c %s "$file")" "$wc_time" "$count_time" \
    "$(awk "BEGIN { printf \"%.2f\", $count_time / $wc_time }")" "$(awk "BEGIN { printf \"%.1f\", $count_rss / 1024 }")"
# Memory follows --max-faults: only the repeats that can be listed get their first line kept.
for cap in 1 100; do
    cap_time=$(median_seconds "$cli" check --max-faults "$cap" "$file")
    cap_rss=$(peak_kib "$cli" check --max-faults "$cap" "$file")
    printf '| %s (--max-faults %s: the first %s listed with their first line) | %s | %s | %s | %s | — | %s | — |\n' \
        "DOBLE.ASC" "$cap" "$cap" "$(stat -c %s "$file")" "$wc_time" "$cap_time" \
        "$(awk "BEGIN { printf \"%.2f\", $cap_time / $wc_time }")" "$(awk "BEGIN { printf \"%.1f\", $cap_rss / 1024 }")"
done
# Standard input is read once: the first line of every combination is kept as it goes.
stdin_rss=$({ /usr/bin/time -v "$cli" check --max-faults 1 - <"$file" 2>&1 >/dev/null || true; } |
    awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }')
stdin_time=$(median_seconds bash -c "'$cli' check --max-faults 1 - < '$file'")
printf '| %s (standard input, --max-faults 1: one pass) | %s | %s | %s | %s | — | %s | ≤ 64: %s |\n' \
    "DOBLE.ASC" "$(stat -c %s "$file")" "$wc_time" "$stdin_time" \
    "$(awk "BEGIN { printf \"%.2f\", $stdin_time / $wc_time }")" "$(awk "BEGIN { printf \"%.1f\", $stdin_rss / 1024 }")" \
    "$(verdict "$stdin_rss / 1024 <= 64")"

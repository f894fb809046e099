#!/usr/bin/env bash
# Times the Qt window on the full 6/49 space, as a user sees it: Verificar on TODAS.LOT and on
# TODAS.ASC, the conversion to LEGAL of TODAS.LOT and the one to KORVAL of TODAS.ASC, each from the
# click (for to-KORVAL, from the Return that closes its naming warning) until the result lines show
# something else (Verificar) or the converted file stands under its name (a conversion: then only
# the file list is read again). The window runs under Xvfb and is driven with xdotool, as the tests
# in tests/ui drive it; the result lines are watched by grabbing them over and over, so a
# verification's figure is good to about the time of one grab, which is printed too. Medians of
# BENCH_ROUNDS rounds (default 5).
# The busy pointer during each operation is shown by tests/ui/qt/form1_busy_pointer_test.cpp.
#
#   bash bench/window/run.sh [FOLDER]    (FOLDER holds TODAS.ASC and TODAS.LOT, made when missing)
#
# Environment: VEXARO_BUILD_DIR (default build, a Release build with the window). Writes
# bench/window/results.md.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
rounds=${BENCH_ROUNDS:-5}
cmake --build "$build" --target vexaro make_full_space >/dev/null
vexaro=$build/ui/vexaro

# shellcheck source=../../tests/ui/x_session.sh
source "$repo/tests/ui/x_session.sh"
require_tools Xvfb xdotool import
start_session
fail_screenshot=${BENCH_FAIL_SHOT:-}

data=${1:-$work/data}
mkdir -p "$data"
[[ -e $data/TODAS.ASC ]] || "$build/bench/make_full_space" legal "$data/TODAS.ASC"
[[ -e $data/TODAS.LOT ]] || "$build/bench/make_full_space" korval "$data/TODAS.LOT"
# One file to a folder, so that it is the first entry of the list whatever the conversion adds.
mkdir "$work/korval" "$work/legal"
ln "$data/TODAS.LOT" "$work/korval/" 2>/dev/null || cp "$data/TODAS.LOT" "$work/korval/"
ln "$data/TODAS.ASC" "$work/legal/" 2>/dev/null || cp "$data/TODAS.ASC" "$work/legal/"

start_xvfb 800x600
now() { date +%s%N; }

# timed_change COMMAND...: runs COMMAND and prints the milliseconds until the result lines change.
timed_change() {
    local before start _
    before=$(look "${result_lines_area[@]}")
    start=$(now)
    "$@"
    for _ in $(seq 2000); do
        if [[ $(look "${result_lines_area[@]}") != "$before" ]]; then
            echo $((($(now) - start) / 1000000))
            return 0
        fi
    done
    fail "the result lines did not change after $*"
}
# timed_file FILE COMMAND...: runs COMMAND and prints the milliseconds until FILE exists.
timed_file() {
    local file=$1 start _
    shift
    start=$(now)
    "$@"
    for _ in $(seq 200000); do
        if [[ -e $file ]]; then
            echo $((($(now) - start) / 1000000))
            return 0
        fi
    done
    fail "$file was not written"
}
press() { xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1; }
open_window() {
    (cd "$1" && QT_QPA_PLATFORM=xcb exec "$vexaro") >"$work/vexaro.log" 2>&1 &
    vexaro_pid=$!
    wait_window 20 || fail "the window did not show: $(cat "$work/vexaro.log")"
    wait_drawn 646 438
}
close_window() {
    kill "$vexaro_pid"
    wait "$vexaro_pid" 2>/dev/null || true
    vexaro_pid=
}
answer_warning() {
    local box
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^ADVERTENCIA IMPORTANTE DE VEXARO$' | head -n1) ||
        fail "the naming warning did not show"
    sleep 0.3
    xdotool windowfocus --sync "$box"
}

declare -A times
for ((round = 0; round < rounds; round++)); do
    rm -f "$work/korval/TODAS.LOT.ASC" "$work/legal/TODAS.ASC.LOT"
    open_window "$work/korval"
    entry 0
    settles "${result_lines_area[@]}" "the result lines kept changing"
    times[verify-lot]+=" $(timed_change press 541 211)"
    settles "${result_lines_area[@]}" "the result lines kept changing"
    times[to-legal]+=" $(timed_file "$work/korval/TODAS.LOT.ASC" press 322 372)"
    settles "${file_list_area[@]}" "the file list kept changing"
    cmp -s "$work/korval/TODAS.LOT.ASC" "$data/TODAS.ASC" || fail "TODAS.LOT.ASC is not TODAS.ASC"
    close_window

    open_window "$work/legal"
    entry 0
    settles "${result_lines_area[@]}" "the result lines kept changing"
    times[verify-asc]+=" $(timed_change press 541 211)"
    settles "${result_lines_area[@]}" "the result lines kept changing"
    press 523 372
    answer_warning
    times[to-korval]+=" $(timed_file "$work/legal/TODAS.ASC.LOT" xdotool key Return)"
    settles "${file_list_area[@]}" "the file list kept changing"
    cmp -s "$work/legal/TODAS.ASC.LOT" "$data/TODAS.LOT" || fail "TODAS.ASC.LOT is not TODAS.LOT"
    close_window
done

# One grab of the result lines, the figures' grain.
start=$(now)
for _ in $(seq 20); do import -window root -crop 605x38+0+0 +repage rgb:- >/dev/null 2>&1; done
grab=$((($(now) - start) / 20000000))

median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
results=$repo/bench/window/results.md
commit=$(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)
{
    printf '# The window on the full space\n\nMeasured by `bash bench/window/run.sh` at commit %s on %s, %s CPUs, load %s; %s rounds, medians, from the click to the changed result lines (Verificar; one grab of them: %s ms) or to the converted file in place.\n\n' \
        "$commit" "$(date -u '+%Y-%m-%d %H:%M UTC')" "$(nproc)" "$(cut -d' ' -f1 /proc/loadavg)" "$rounds" "$grab"
    printf '| operation | median (s) | every round (ms) | goal |\n|---|---:|---|---|\n'
    for key in verify-lot to-legal verify-asc to-korval; do
        case $key in
            verify-lot) label="Verificar TODAS.LOT" ;;
            to-legal) label="KORVAL a LEGAL, TODAS.LOT" ;;
            verify-asc) label="Verificar TODAS.ASC" ;;
            to-korval) label="LEGAL a KORVAL, TODAS.ASC (from the warning's Return)" ;;
        esac
        m=$(median "${times[$key]}")
        printf '| %s | %.3f | %s | < 0.5 s: %s |\n' "$label" "$(awk "BEGIN { print $m / 1000 }")" \
            "$(tr ' ' ',' <<<"${times[$key]# }")" "$( ((m < 500)) && echo met || echo "NOT MET")"
    done
} | tee "$results"

#!/usr/bin/env bash
# Ends the real vexaro with SIGTERM, what a desktop session sends its programs when it ends, while
# it converts a large KORVAL file under Xvfb: the window must end with that signal's status, leave
# no temporary file and no half-written target, and keep the old target as it was. The other
# signals, and the same three on vexaro-cli, are the fault matrix's rows
# (tests/cli/fault_matrix_test.cpp): the window adds only that it installs the same handlers and
# that its event loop keeps them.
#
#   signals_test.sh VEXARO-BINARY
#
# Exits 77 (skipped) when Xvfb, xdotool, taskset or renice is missing.
set -euo pipefail

vexaro=$1

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool taskset renice import

click_pause=0
start_session
# KILL at exit, as the window may be busy with one of the signals this test sends it.
window_kill_signal=KILL
start_xvfb 800x600

# 4,000,000 combinations in 24,000,000 lines, 96 MB: the conversion takes long enough to be caught in the middle.
mkdir "$work/folder"
{ yes $'05\r\n12\r\n23\r\n31\r\n40\r\n49\r' || true; } | head -n 24000000 >"$work/folder/BIG.LOT"
printf '010203040506\r\n' >"$work/folder/BIG.LOT.ASC"
chmod 640 "$work/folder/BIG.LOT.ASC"

# The first CPU this script may use.
cpu=$(taskset -cp $$ | sed 's/.*: //; s/[-,].*//')

# interrupt SIGNAL STATUS: starts the window, converts BIG.LOT and sends SIGNAL mid-way.
interrupt() {
    local signal=$1 status=$2
    (cd "$work/folder" && QT_QPA_PLATFORM=xcb exec "$vexaro") >"$work/vexaro.log" 2>&1 &
    vexaro_pid=$!
    local window
    wait_window 20 || fail "the window did not show: $(cat "$work/vexaro.log")"
    wait_drawn
    # BIG.LOT, the first in the file list, then the verification, each waited for till it shows.
    changes "${file_list_area[@]}" "$signal: BIG.LOT was not selected" entry 0
    changes "${result_lines_area[@]}" "$signal: the verification showed no result" verify
    # From here the window shares one CPU, at the lowest priority, with the watcher: however busy the
    # machine, the conversion cannot get far between the moment its file shows and the signal.
    taskset -a -cp "$cpu" "$vexaro_pid" >/dev/null
    renice -n 19 -p "$vexaro_pid" >/dev/null
    # Watching starts before the click, which starts the conversion. The conversion checks the
    # whole file before its temporary file shows, so the watcher pauses between looks (a
    # millisecond, against the tenth of a second the conversion takes) rather than keep the CPU.
    (
        taskset -cp "$cpu" "$BASHPID" >/dev/null
        local deadline=$((SECONDS + 100))
        while ((SECONDS < deadline)); do
            if compgen -G "$work/folder/.*.tmp" >/dev/null; then
                kill "-$signal" "$vexaro_pid"
                exit 0
            fi
            sleep 0.001
        done
        exit 1
    ) &
    local watcher=$!
    xdotool mousemove $((X + 322)) $((Y + 372)) click 1 # to LEGAL
    wait "$watcher" ||
        fail "$signal: no conversion was seen under way; the folder holds: $(ls -lA "$work/folder")"
    local ended=0
    wait "$vexaro_pid" || ended=$?
    vexaro_pid=
    [[ $ended == "$status" ]] || fail "$signal: the window ended with status $ended, not $status"
    local left
    left=$(cd "$work/folder" && ls -A)
    [[ $left == $'BIG.LOT\nBIG.LOT.ASC' ]] || fail "$signal: the folder holds: $left"
    cmp <(printf '010203040506\r\n') "$work/folder/BIG.LOT.ASC" || fail "$signal: the old target changed"
    [[ $(stat -c %a "$work/folder/BIG.LOT.ASC") == 640 ]] || fail "$signal: the old target's mode changed"
    echo "$signal: ended with status $status, nothing left behind"
}

interrupt TERM 143
echo "PASS: the window removes its temporary file on SIGTERM"

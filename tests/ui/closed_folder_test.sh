#!/usr/bin/env bash
# "Open with" on a file in a folder the window cannot enter: the real vexaro under Xvfb must show
# one message box titled VEXARO and no window on the folder it was launched from (which lists a
# file of the same name), and end with status 1 once the box is closed. Leaves the box's picture
# as PICTURE for a look.
#
#   closed_folder_test.sh VEXARO-BINARY PICTURE
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
set -euo pipefail

vexaro=$1
picture=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import

start_session
fail_screenshot=$picture
start_xvfb 800x600

mkdir "$work/launch"
printf '05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n' >"$work/launch/A.LOT"
# Root enters any folder: for root the folder is not there at all; for anyone else it is closed.
if [[ $(id -u) == 0 ]]; then
    closed="$work/no-existe"
else
    closed="$work/closed"
    mkdir "$closed"
    printf '05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n' >"$closed/A.LOT"
    chmod 000 "$closed"
fi

(cd "$work/launch" && QT_QPA_PLATFORM=xcb exec "$vexaro" "$closed/A.LOT") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!
wait_window 20 1 || fail "nothing showed: $(cat "$work/vexaro.log")"
import -window "$window" "$picture"
# The box, not the 646x438 window.
[[ $WIDTH != 646 || $HEIGHT != 438 ]] || fail "the window opened on the launch folder"
shown=$(xdotool search --onlyvisible --name '.' | wc -l)
[[ $shown == 1 ]] || fail "$shown windows showed, not the one box"
# Return on the box, as a user closes it; again while it stays (Qt may map it anew once shown).
for _ in $(seq 50); do
    kill -0 "$vexaro_pid" 2>/dev/null || break
    box=$(xdotool search --onlyvisible --name '^VEXARO$' 2>/dev/null | head -n1) || true
    if [[ -n $box ]]; then
        xdotool windowfocus "$box" 2>/dev/null || true
        xdotool key Return 2>/dev/null || true
    fi
    sleep 0.2
done
status=0
wait "$vexaro_pid" || status=$?
vexaro_pid=
[[ $status == 1 ]] || fail "ended with status $status, not 1"
# The notice is the box's alone, not a half-English line on standard error.
! grep -qi 'carpeta\|permission\|denied\|no such' "$work/vexaro.log" || fail "wrote a notice: $(cat "$work/vexaro.log")"
[[ -z ${closed##*closed} ]] && chmod 700 "$closed"
echo "closed folder: one box, no window, status 1"

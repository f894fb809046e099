#!/usr/bin/env bash
# Runs the real vexaro under Xvfb in a folder of sample files and drives it with the mouse, as a
# user would: picks APUESTA.LOT in the file list, verifies it, converts it to LEGAL; then picks
# SORTEO.ASC, verifies it, converts it to KORVAL and closes the naming warning with Return. Then
# starts it again from another folder with a file of a third folder as its argument and converts
# that file.
# Checks both new files byte for byte and saves a screenshot of the window.
#
#   end_to_end_test.sh VEXARO-BINARY SCREENSHOT.png
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
set -euo pipefail

vexaro=$1
screenshot=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import
start_session

# The sample files, every byte from printf.
mkdir "$work/folder"
printf '%02d\r\n' 5 12 23 31 40 49 1 2 3 4 5 6 >"$work/folder/APUESTA.LOT"
printf '031119273845\r\n010714223649\r\n' >"$work/folder/SORTEO.ASC"
printf 'nota\r\n' >"$work/folder/NOTAS.DOC"
printf '051223314049\r\n010203040506\r\n' >"$work/expected.asc"
printf '%s\r\n' 03 11 19 27 38 45 01 07 14 22 36 49 >"$work/expected.lot"

start_xvfb 800x600

# The window must reach the X server, whatever platform the other tests run on.
(cd "$work/folder" && QT_QPA_PLATFORM=xcb exec "$vexaro") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!

wait_window 20 || fail "the window did not show: $(cat "$work/vexaro.log")"
[[ $WIDTH == 646 && $HEIGHT == 438 ]] || fail "window is ${WIDTH}x${HEIGHT}, not 646x438"
sleep 0.5

# close_warning WHY: the naming warning shows and Return closes it; WHY is the failure if it does not.
close_warning() {
    local box
    box=$(timeout 10 xdotool search --sync --onlyvisible --name '^ADVERTENCIA IMPORTANTE DE VEXARO$' | head -n1) ||
        fail "$1"
    xdotool windowfocus --sync "$box" key Return
}

# The window as it opens, beside the one after the conversions.
shot "${screenshot%.png}-start.png"

entry 0 # APUESTA.LOT
verify
korval_to_legal
wait_for "$work/folder/APUESTA.LOT.ASC"
cmp "$work/expected.asc" "$work/folder/APUESTA.LOT.ASC" || fail "APUESTA.LOT.ASC differs"

entry 2 # SORTEO.ASC, after APUESTA.LOT and the new APUESTA.LOT.ASC
verify
legal_to_korval
close_warning "the naming warning did not show"
wait_for "$work/folder/SORTEO.ASC.LOT"
cmp "$work/expected.lot" "$work/folder/SORTEO.ASC.LOT" || fail "SORTEO.ASC.LOT differs"

cmp <(printf '%02d\r\n' 5 12 23 31 40 49 1 2 3 4 5 6) "$work/folder/APUESTA.LOT" || fail "APUESTA.LOT changed"
sleep 0.5
shot "$screenshot"

# Opened with a file from elsewhere, as the desktop entry does (Exec=vexaro %f): the window starts
# in the file's folder with the file chosen, so Command2 verifies it at once.
kill "$vexaro_pid"
wait "$vexaro_pid" 2>/dev/null || true
mkdir "$work/home" "$work/otra"
printf '010714223649\r\n' >"$work/otra/JUGADA.ASC"
(cd "$work/home" && QT_QPA_PLATFORM=xcb exec "$vexaro" "$work/otra/JUGADA.ASC") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!
wait_window 20 || fail "the window opened with a file did not show: $(cat "$work/vexaro.log")"
sleep 0.5
verify
legal_to_korval
close_warning "the naming warning did not show for the file given on the command line"
wait_for "$work/otra/JUGADA.ASC.LOT"
cmp <(printf '%s\r\n' 01 07 14 22 36 49) "$work/otra/JUGADA.ASC.LOT" || fail "JUGADA.ASC.LOT differs"
[[ -z $(ls "$work/home") ]] || fail "the folder it was started from got files: $(ls "$work/home")"
echo "PASS: both conversions written, and the one of the file given to it; window saved in $screenshot"

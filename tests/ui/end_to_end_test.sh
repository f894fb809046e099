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

for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
vexaro_pid=
finish() {
    [[ -n $vexaro_pid ]] && kill "$vexaro_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The sample files, every byte from printf.
mkdir "$work/folder"
printf '%02d\r\n' 5 12 23 31 40 49 1 2 3 4 5 6 >"$work/folder/APUESTA.LOT"
printf '031119273845\r\n010714223649\r\n' >"$work/folder/SORTEO.ASC"
printf 'nota\r\n' >"$work/folder/NOTAS.DOC"
printf '051223314049\r\n010203040506\r\n' >"$work/expected.asc"
printf '%s\r\n' 03 11 19 27 38 45 01 07 14 22 36 49 >"$work/expected.lot"

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# The window must reach the X server, whatever platform the other tests run on.
(cd "$work/folder" && QT_QPA_PLATFORM=xcb exec "$vexaro") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^VEXARO$' | head -n1) ||
    fail "the window did not show: $(cat "$work/vexaro.log")"
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
[[ $WIDTH == 646 && $HEIGHT == 438 ]] || fail "window is ${WIDTH}x${HEIGHT}, not 646x438"
sleep 0.5

# click X Y: a left click at that point of the window's client area.
click() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
    sleep 0.3
}
# Client-area points: File1 starts at (221, 152) and its entries are about 17 pixels high;
# Command2 spans (468, 151) to (615, 272); Command1 and Command3 lie at y 355 to 390.
entry() { click 280 $((161 + 17 * $1)); }
verify() { click 541 211; }
korval_to_legal() { click 322 372; }
legal_to_korval() { click 523 372; }

# wait_for FILE: the new file shows within a few seconds.
wait_for() {
    for _ in $(seq 50); do
        [[ -f $1 ]] && return 0
        sleep 0.1
    done
    fail "$(basename "$1") was not written"
}

# The window as it opens, beside the one after the conversions.
import -window root -crop "646x438+${origin_x}+${origin_y}" +repage "${screenshot%.png}-start.png"

entry 0 # APUESTA.LOT
verify
korval_to_legal
wait_for "$work/folder/APUESTA.LOT.ASC"
cmp "$work/expected.asc" "$work/folder/APUESTA.LOT.ASC" || fail "APUESTA.LOT.ASC differs"

entry 2 # SORTEO.ASC, after APUESTA.LOT and the new APUESTA.LOT.ASC
verify
legal_to_korval
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^ADVERTENCIA IMPORTANTE DE VEXARO$' | head -n1) ||
    fail "the naming warning did not show"
xdotool windowfocus --sync "$box" key Return
wait_for "$work/folder/SORTEO.ASC.LOT"
cmp "$work/expected.lot" "$work/folder/SORTEO.ASC.LOT" || fail "SORTEO.ASC.LOT differs"

cmp <(printf '%02d\r\n' 5 12 23 31 40 49 1 2 3 4 5 6) "$work/folder/APUESTA.LOT" || fail "APUESTA.LOT changed"
sleep 0.5
import -window root -crop "646x438+${origin_x}+${origin_y}" +repage "$screenshot"

# Opened with a file from elsewhere, as the desktop entry does (Exec=vexaro %f): the window starts
# in the file's folder with the file chosen, so Command2 verifies it at once.
kill "$vexaro_pid"
wait "$vexaro_pid" 2>/dev/null || true
mkdir "$work/home" "$work/otra"
printf '010714223649\r\n' >"$work/otra/JUGADA.ASC"
(cd "$work/home" && QT_QPA_PLATFORM=xcb exec "$vexaro" "$work/otra/JUGADA.ASC") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^VEXARO$' | head -n1) ||
    fail "the window opened with a file did not show: $(cat "$work/vexaro.log")"
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
sleep 0.5
verify
legal_to_korval
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^ADVERTENCIA IMPORTANTE DE VEXARO$' | head -n1) ||
    fail "the naming warning did not show for the file given on the command line"
xdotool windowfocus --sync "$box" key Return
wait_for "$work/otra/JUGADA.ASC.LOT"
cmp <(printf '%s\r\n' 01 07 14 22 36 49) "$work/otra/JUGADA.ASC.LOT" || fail "JUGADA.ASC.LOT differs"
[[ -z $(ls "$work/home") ]] || fail "the folder it was started from got files: $(ls "$work/home")"
echo "PASS: both conversions written, and the one of the file given to it; window saved in $screenshot"

#!/usr/bin/env bash
# Runs the real vexaro.exe under Wine and Xvfb in a folder of sample files and drives it with the
# mouse and the keyboard, as a user would: picks APUESTA.LOT, verifies it and converts it to LEGAL,
# all by the keyboard;
# picks SORTEO.ASC, verifies it, converts it to KORVAL and closes the naming warning; opens the
# help and closes it; picks SINCERO.LOT, whose target name is taken by a folder, and sees the
# conversion fail with its message; then converts UNIX.LOT, to see the window still working.
# Checks the new files byte for byte, that the failure left nothing behind, and saves screenshots;
# then starts the window once more on a screen of 144 dpi and checks its size.
#
#   win32_end_to_end_test.sh VEXARO-EXE SCREENSHOT.png [WINDOW-TEST-EXE]
#
# WINDOW-TEST-EXE, the window's own GoogleTest program, which needs a display too, runs first on
# the same screen.
#
# Wine runs in a prefix of its own, $VEXARO_WINDOW_WINEPREFIX or wine-prefix-window beside the .exe,
# made once: Wine's desktop process serves the display it started on, so the window cannot share a
# prefix whose Wine was started without this test's display. Its Wine is stopped before and after.
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick's import or Wine is missing.
set -euo pipefail

vexaro=$(realpath "$1")
screenshot=$(realpath -m "$2")
window_test=${3:+$(realpath "$3")}
mkdir -p "$(dirname "$screenshot")"

for tool in Xvfb xdotool import wine wineserver; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

export WINEDEBUG=-all
export WINEPREFIX=${VEXARO_WINDOW_WINEPREFIX:-$(dirname "$vexaro")/wine-prefix-window}
# No Mono or Gecko installer is asked for.
export WINEDLLOVERRIDES="mscoree,mshtml="

work=$(mktemp -d)
xvfb_pid=
vexaro_pid=
finish() {
    [[ -n $vexaro_pid ]] && kill "$vexaro_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -n ${DISPLAY:-} ]] && import -window root "${screenshot%.png}-failed.png" 2>/dev/null || true
    exit 1
}

# The sample files, every byte from printf. A folder stands where SINCERO.LOT's conversion writes.
mkdir "$work/folder"
printf '%02d\r\n' 5 12 23 31 40 49 1 2 3 4 5 6 >"$work/folder/APUESTA.LOT"
printf '031119273845\r\n010714223649\r\n' >"$work/folder/SORTEO.ASC"
printf '%s\r\n' 5 12 23 31 40 49 >"$work/folder/SINCERO.LOT"
mkdir "$work/folder/SINCERO.LOT.ASC"
printf '%s\n' 01 02 03 04 05 06 >"$work/folder/UNIX.LOT"
printf 'nota\r\n' >"$work/folder/NOTAS.DOC"
printf '051223314049\r\n010203040506\r\n' >"$work/expected.asc"
printf '%s\r\n' 03 11 19 27 38 45 01 07 14 22 36 49 >"$work/expected.lot"
printf '010203040506\r\n' >"$work/expected-unix.asc"

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# Made on this display, so that Wine's desktop process serves it; a Wine left running in the
# prefix would still serve an earlier display.
wineserver -k 2>/dev/null || true
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    echo "making the Wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || fail "wineboot could not make $WINEPREFIX"
fi

if [[ -n $window_test ]]; then
    wine "$window_test" >"$work/window-test.log" 2>&1 || fail "the window's test failed:
$(cat "$work/window-test.log")"
    grep -E '^\[  PASSED  \]' "$work/window-test.log"
fi

(cd "$work/folder" && exec wine "$vexaro") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name '^VEXARO$' | head -n1) ||
    fail "the window did not show: $(cat "$work/vexaro.log")"
eval "$(xdotool getwindowgeometry --shell "$window")"
origin_x=$X
origin_y=$Y
# Without a window manager the X window is the client area.
[[ $WIDTH == 646 && $HEIGHT == 438 ]] || fail "window is ${WIDTH}x${HEIGHT}, not 646x438"
sleep 1

shot() { import -window root -crop "646x438+${origin_x}+${origin_y}" +repage "$1"; }
# click X Y: a left click at that point of the window's client area.
click() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
    sleep 0.4
}
# Client-area points: File1 starts at (221, 152) and its entries are 18 pixels high; Command2
# spans (468, 151) to (615, 272); Command4, Command1 and Command3 lie at y 355 to 390.
entry() { click 280 $((161 + 18 * $1)); }
verify() { click 541 211; }
help() { click 112 372; }
korval_to_legal() { click 322 372; }
legal_to_korval() { click 523 372; }

# box TITLE-PATTERN: the message box of that title, other than the window itself.
box() {
    local found
    for _ in $(seq 50); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "$window" | head -n1 || true)
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
# close_box ID: Return presses the box's OK button; the box must go.
close_box() {
    xdotool windowfocus "$1" 2>/dev/null || true
    xdotool key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "the message box did not close"
}
wait_for() {
    for _ in $(seq 50); do
        [[ -f $1 ]] && return 0
        sleep 0.1
    done
    fail "$(basename "$1") was not written"
}

shot "${screenshot%.png}-start.png"
# The verification button's tooltip, shown while the pointer rests on it.
xdotool mousemove $((origin_x + 541)) $((origin_y + 211))
sleep 1.5
import -window root "${screenshot%.png}-tooltip.png"
xdotool mousemove $((origin_x + 640)) $((origin_y + 430))

# The first conversion by the keyboard alone: the focus starts on File1, Down selects its first
# entry (APUESTA.LOT), and Tab goes on to Command2, Command4 and, once the verification has
# enabled it, Command1; the space bar presses Command2 and Return Command1.
xdotool windowfocus "$window" 2>/dev/null || true
sleep 0.3
xdotool key Down
sleep 0.3
xdotool key Tab space
sleep 0.5
xdotool key Tab Tab Return
wait_for "$work/folder/APUESTA.LOT.ASC"
cmp "$work/expected.asc" "$work/folder/APUESTA.LOT.ASC" || fail "APUESTA.LOT.ASC differs"

entry 3 # SORTEO.ASC, after APUESTA.LOT, the new APUESTA.LOT.ASC and SINCERO.LOT
verify
legal_to_korval
warning=$(box '^ADVERTENCIA IMPORTANTE DE VEXARO$') || fail "the naming warning did not show"
import -window root "${screenshot%.png}-warning.png"
close_box "$warning"
wait_for "$work/folder/SORTEO.ASC.LOT"
cmp "$work/expected.lot" "$work/folder/SORTEO.ASC.LOT" || fail "SORTEO.ASC.LOT differs"

help
quick_help=$(box '^ Ayuda rápida de VEXARO$') || fail "the help did not show"
import -window root "${screenshot%.png}-help.png"
close_box "$quick_help"

entry 2 # SINCERO.LOT: its target is a folder
verify
korval_to_legal
failure=$(box '^VEXARO$') || fail "the failed conversion showed no message"
import -window root "${screenshot%.png}-failure.png"
close_box "$failure"
[[ -d $work/folder/SINCERO.LOT.ASC ]] || fail "the folder at the target name is gone"

entry 5 # UNIX.LOT, after SORTEO.ASC and the new SORTEO.ASC.LOT: the window still works
verify
korval_to_legal
wait_for "$work/folder/UNIX.LOT.ASC"
cmp "$work/expected-unix.asc" "$work/folder/UNIX.LOT.ASC" || fail "UNIX.LOT.ASC differs"

cmp <(printf '%02d\r\n' 5 12 23 31 40 49 1 2 3 4 5 6) "$work/folder/APUESTA.LOT" || fail "APUESTA.LOT changed"
# Nothing else was written: no temporary file is left from the failure.
listing=$(cd "$work/folder" && ls -A | tr '\n' ' ')
expected_listing="APUESTA.LOT APUESTA.LOT.ASC NOTAS.DOC SINCERO.LOT SINCERO.LOT.ASC SORTEO.ASC SORTEO.ASC.LOT UNIX.LOT UNIX.LOT.ASC "
[[ $listing == "$expected_listing" ]] || fail "the folder holds: $listing"
[[ -z $(ls -A "$work/folder/SINCERO.LOT.ASC") ]] || fail "something was written into the folder SINCERO.LOT.ASC"

sleep 0.5
shot "$screenshot"

# The same window on a screen of 144 dpi: every place and size half as large again, fonts and
# pictures too. The prefix is set back to 96 dpi at the end, as the next run expects it.
set_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    wineserver -w
}
kill "$vexaro_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
wait "$vexaro_pid" 2>/dev/null || true
set_dpi 144
(cd "$work/folder" && exec wine "$vexaro") >"$work/vexaro-144.log" 2>&1 &
vexaro_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^VEXARO$' | head -n1) || {
    set_dpi 96
    fail "the window did not show at 144 dpi: $(cat "$work/vexaro-144.log")"
}
eval "$(xdotool getwindowgeometry --shell "$window")"
sleep 1
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "${screenshot%.png}-144dpi.png"
kill "$vexaro_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
set_dpi 96
[[ $WIDTH == 969 && $HEIGHT == 657 ]] || fail "at 144 dpi the window is ${WIDTH}x${HEIGHT}, not 969x657"

echo "PASS: three conversions written byte for byte, the failure shown and the window still working, 969x657 at 144 dpi; screenshots in ${screenshot%.png}*.png"

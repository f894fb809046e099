#!/usr/bin/env bash
# Runs the real vexaro.exe under Wine and Xvfb in a folder of sample files and drives it with the
# mouse and the keyboard, as a user would: picks APUESTA.LOT, verifies it and converts it to LEGAL,
# all by the keyboard;
# picks SORTEO.ASC, verifies it, converts it to KORVAL and closes the naming warning; opens the
# help and closes it; picks SINCERO.LOT, whose target name is taken by a folder, and sees the
# conversion fail with its message; then converts UNIX.LOT, to see the window still working.
# Checks the new files byte for byte, that the failure left nothing behind, and saves screenshots;
# then starts it with a file of another folder as its argument (a file dropped on vexaro.exe, "Abrir
# con") and converts that file there, and with a folder, whose first file it converts; then starts
# the window once more on a screen of 144 dpi and checks its size.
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

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import wine wineserver

start_session
# Wine's server goes with the window, and a failure leaves a picture of the whole screen.
use_wine_prefix "${VEXARO_WINDOW_WINEPREFIX:-$(dirname "$vexaro")/wine-prefix-window}"
fail_screenshot=${screenshot%.png}-failed.png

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

start_xvfb 1280x1024

# Made on this display, so that Wine's desktop process serves it.
make_wine_prefix

if [[ -n $window_test ]]; then
    wine "$window_test" >"$work/window-test.log" 2>&1 || fail "the window's test failed:
$(cat "$work/window-test.log")"
    grep -E '^\[  PASSED  \]' "$work/window-test.log"
fi

(cd "$work/folder" && exec wine "$vexaro") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!

wait_window 30 || fail "the window did not show: $(cat "$work/vexaro.log")"
# Without a window manager the X window is the client area.
[[ $WIDTH == 646 && $HEIGHT == 438 ]] || fail "window is ${WIDTH}x${HEIGHT}, not 646x438"
wait_drawn

# File1's entries are 18 pixels high here; Command4 lies at y 355 to 390 with Command1 and Command3.
# No pause after a click: each step waits for what it makes the window show.
entry_height=18
click_pause=0
help() { click 112 372; }
# pick N: File1's entry N chosen, waited for till the list shows it.
pick() { changes "${file_list_area[@]}" "File1's entry $1 was not chosen" entry "$1"; }
# verified: the verification, waited for till the result lines show its answer.
verified() { changes "${result_lines_area[@]}" "the verification showed no result" verify; }
# keyboard_conversion: the focus on File1, Down chooses its first entry, Tab and the space bar press
# Command2, and once the verification has enabled it, Tab Tab reaches Command1 and Return presses it.
keyboard_conversion() {
    xdotool windowfocus "$window" 2>/dev/null || true
    changes "${file_list_area[@]}" "Down chose nothing in File1" xdotool key Down
    changes "${result_lines_area[@]}" "the space bar on Command2 showed no result" xdotool key Tab space
    xdotool key Tab Tab Return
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

shot "${screenshot%.png}-start.png"
# The three lists' single line in one colour: the top left pixel of Drive1, Dir1 and File1.
edges=""
for point in 24,153 25,191 221,152; do
    edges+="$(convert "${screenshot%.png}-start.png" -format "%[pixel:p{$point}]" info:) "
done
read -r drive_edge dir_edge file_edge <<<"$edges"
[[ $drive_edge == "$dir_edge" && $dir_edge == "$file_edge" ]] ||
    fail "the lists' lines differ: Drive1 $drive_edge, Dir1 $dir_edge, File1 $file_edge"
# The verification button's tooltip, shown while the pointer rests on it.
changes 560 236 200 24 "the verification button's tooltip did not show" \
    xdotool mousemove $((origin_x + 541)) $((origin_y + 211))
settles 560 236 200 24 "the tooltip kept changing"
import -window root "${screenshot%.png}-tooltip.png"
xdotool mousemove $((origin_x + 640)) $((origin_y + 430))

# The first conversion by the keyboard alone: the focus starts on File1, Down selects its first
# entry (APUESTA.LOT), and Tab goes on to Command2, Command4 and, once the verification has
# enabled it, Command1; the space bar presses Command2 and Return Command1.
keyboard_conversion
wait_for "$work/folder/APUESTA.LOT.ASC"
cmp "$work/expected.asc" "$work/folder/APUESTA.LOT.ASC" || fail "APUESTA.LOT.ASC differs"

pick 3 # SORTEO.ASC, after APUESTA.LOT, the new APUESTA.LOT.ASC and SINCERO.LOT
verified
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

pick 2 # SINCERO.LOT: its target is a folder
verified
korval_to_legal
failure=$(box '^VEXARO$') || fail "the failed conversion showed no message"
import -window root "${screenshot%.png}-failure.png"
close_box "$failure"
[[ -d $work/folder/SINCERO.LOT.ASC ]] || fail "the folder at the target name is gone"

pick 5 # UNIX.LOT, after SORTEO.ASC and the new SORTEO.ASC.LOT: the window still works
verified
korval_to_legal
wait_for "$work/folder/UNIX.LOT.ASC"
cmp "$work/expected-unix.asc" "$work/folder/UNIX.LOT.ASC" || fail "UNIX.LOT.ASC differs"

cmp <(printf '%02d\r\n' 5 12 23 31 40 49 1 2 3 4 5 6) "$work/folder/APUESTA.LOT" || fail "APUESTA.LOT changed"
# Nothing else was written: no temporary file is left from the failure.
listing=$(cd "$work/folder" && ls -A | tr '\n' ' ')
expected_listing="APUESTA.LOT APUESTA.LOT.ASC NOTAS.DOC SINCERO.LOT SINCERO.LOT.ASC SORTEO.ASC SORTEO.ASC.LOT UNIX.LOT UNIX.LOT.ASC "
[[ $listing == "$expected_listing" ]] || fail "the folder holds: $listing"
[[ -z $(ls -A "$work/folder/SINCERO.LOT.ASC") ]] || fail "something was written into the folder SINCERO.LOT.ASC"

# The pointer off the buttons, so that no tooltip stands in the picture.
xdotool mousemove $((origin_x + 640)) $((origin_y + 430))
wait_drawn
shot "$screenshot"

# restart [ARGUMENT]: the window again, started from the work folder, as Explorer starts it for a
# file dropped on vexaro.exe or opened with "Abrir con": the argument is the file's Windows path.
restart() {
    kill "$vexaro_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wait "$vexaro_pid" 2>/dev/null || true
    (cd "$work" && exec wine "$vexaro" "$@") >"$work/vexaro-restart.log" 2>&1 &
    vexaro_pid=$!
    wait_window 30 || fail "the window did not start with $*: $(cat "$work/vexaro-restart.log")"
    wait_drawn
}

# Started with a file in another folder: that folder's files are listed, the file is chosen, and
# the verification and the conversion work there.
mkdir "$work/sorteos"
printf '%02d\r\n' 1 2 3 4 5 6 >"$work/sorteos/ANTES.LOT"
printf '031119273845\r\n010714223649\r\n' >"$work/sorteos/SORTEO.ASC"
restart "$(winepath -w "$work/sorteos/SORTEO.ASC" 2>/dev/null)"
shot "${screenshot%.png}-file-argument.png"
verified
legal_to_korval
warning=$(box '^ADVERTENCIA IMPORTANTE DE VEXARO$') || fail "started with SORTEO.ASC, the naming warning did not show"
close_box "$warning"
wait_for "$work/sorteos/SORTEO.ASC.LOT"
cmp "$work/expected.lot" "$work/sorteos/SORTEO.ASC.LOT" || fail "SORTEO.ASC.LOT, written from the file argument, differs"

# Started with a folder: its files, the keyboard picks the first one and converts it.
restart "$(winepath -w "$work/sorteos" 2>/dev/null)"
keyboard_conversion
wait_for "$work/sorteos/ANTES.LOT.ASC"
cmp <(printf '010203040506\r\n') "$work/sorteos/ANTES.LOT.ASC" || fail "ANTES.LOT.ASC, written from the folder argument, differs"
listing=$(cd "$work/sorteos" && ls -A | tr '\n' ' ')
[[ $listing == "ANTES.LOT ANTES.LOT.ASC SORTEO.ASC SORTEO.ASC.LOT " ]] || fail "the folder of the argument holds: $listing"
[[ ! -e $work/ANTES.LOT.ASC && ! -e $work/SORTEO.ASC.LOT ]] || fail "a conversion wrote into the folder the window was started from"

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
wait_window 30 || {
    set_dpi 96
    fail "the window did not show at 144 dpi: $(cat "$work/vexaro-144.log")"
}
wait_drawn "$WIDTH" "$HEIGHT"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "${screenshot%.png}-144dpi.png"
kill "$vexaro_pid" 2>/dev/null || true
wineserver -k 2>/dev/null || true
set_dpi 96
[[ $WIDTH == 969 && $HEIGHT == 657 ]] || fail "at 144 dpi the window is ${WIDTH}x${HEIGHT}, not 969x657"
# The banner drawn at twice the size, scaled down to its place (920x120 inside Image1's edge, at
# 24,9): its left part, where no label lies over it, is the picture's (RMSE 0.042 here), neither
# the plain banner enlarged, which is soft (0.08), nor the large one at twice its place (0.46).
banner=$(dirname "${BASH_SOURCE[0]}")/../../ui/resources/banner@2x.jpg
convert "$banner" -resize '920x120!' -crop 585x82+0+0 +repage "$work/banner-expected.png"
convert "${screenshot%.png}-144dpi.png" -crop 585x82+24+9 +repage "$work/banner-shown.png"
difference=$(compare -metric RMSE "$work/banner-expected.png" "$work/banner-shown.png" null: 2>&1 || true)
difference=${difference#*(}
difference=${difference%)*}
awk -v d="$difference" 'BEGIN { exit !(d < 0.055) }' ||
    fail "at 144 dpi the banner is not banner@2x.jpg at its place (RMSE $difference)"

echo "PASS: three conversions written byte for byte, the failure shown and the window still working, a file and a folder given as argument converted in their folder, 969x657 at 144 dpi with the banner drawn at twice the size (RMSE $difference); screenshots in ${screenshot%.png}*.png"

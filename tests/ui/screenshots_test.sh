#!/usr/bin/env bash
# Takes the real window under Xvfb as a desktop shows it in two settings and leaves the pictures in
# the build folder: at a scale factor of 2 (SHOTS-scale2.png) and under a dark desktop theme
# (SHOTS-dark.png: GTK's Adwaita dark through Qt's GTK platform theme). Checks the window's size at
# scale 2, and under the dark theme that the theme took hold while File1 keeps its pale ground.
#
#   screenshots_test.sh VEXARO-BINARY SHOTS
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick is missing. The dark picture is left out,
# with a note, where Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed.
set -euo pipefail

vexaro=$1
shots=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import convert
start_session

mkdir "$work/folder"
printf '%02d\r\n' 5 12 23 31 40 49 >"$work/folder/APUESTA.LOT"
printf '031119273845\r\n' >"$work/folder/SORTEO.ASC"
# "AÑO.LOT" in Latin-1, as files copied from Windows are named.
printf '%02d\r\n' 1 2 3 4 5 6 >"$work/folder/A$(printf '\321')O.LOT"

start_xvfb 1600x1000

# shoot PICTURE ENV...: opens the window on SORTEO.ASC with the environment given, presses the
# verification button and saves the window; leaves its geometry in X, Y, WIDTH and HEIGHT.
shoot() {
    local picture=$1 scale=1
    shift
    for setting in "$@"; do [[ $setting == QT_SCALE_FACTOR=* ]] && scale=${setting#*=}; done
    (cd "$work" && exec env QT_QPA_PLATFORM=xcb "$@" "$vexaro" "$work/folder/SORTEO.ASC") >"$work/vexaro.log" 2>&1 &
    vexaro_pid=$!
    local window
    wait_window 20 0.5 || fail "the window did not show: $(cat "$work/vexaro.log")"
    xdotool mousemove $((X + 541 * scale)) $((Y + 211 * scale)) click 1
    xdotool mousemove 0 0
    sleep 0.5
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$picture"
    kill "$vexaro_pid"
    wait "$vexaro_pid" 2>/dev/null || true
    vexaro_pid=
}

# pixel PICTURE X Y: the colour at that point, as #RRGGBB.
pixel() {
    convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | sed 's/^/#/'
}

shoot "$shots-scale2.png" QT_SCALE_FACTOR=2
[[ $WIDTH == 1292 && $HEIGHT == 876 ]] || fail "at scale 2 the window is ${WIDTH}x${HEIGHT}, not 1292x876"
echo "saved $shots-scale2.png"

theme=$(qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)/platformthemes/libqgtk3.so
if [[ ! -f $theme ]]; then
    echo "note: no dark picture, Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed"
else
    shoot "$shots-dark.png" QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
    # Inside Frame2, left of its lists: the dark theme's window colour. Inside File1, below its
    # entries: the list's own pale yellow.
    frame=$(pixel "$shots-dark.png" 20 200)
    [[ $frame < "#606060" ]] || fail "the dark theme did not take hold: Frame2 is $frame"
    list=$(pixel "$shots-dark.png" 440 262)
    [[ ${list^^} == "#FFFFC0" ]] || fail "File1's ground is $list under the dark theme"
    echo "saved $shots-dark.png"
fi
echo "PASS: screenshots taken"

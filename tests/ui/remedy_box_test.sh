#!/usr/bin/env bash
# The real Qt window under Xvfb, driven with the keyboard and mouse: after the fault box, Verificar
# offers the remedy. On «Año nuevo.ASC» (a 50 among good lines) Return takes the offer of a corrected
# copy, which writes «Año nuevo.corregido.ASC» and «Año nuevo.rechazadas.txt» and says so; on
# jugadas.txt (numbers written with separators) it takes «Guardar como LEGAL», which writes
# jugadas.txt.ASC. Saves pictures of each offer and each answer.
#
#   remedy_box_test.sh VEXARO-BINARY SCREENSHOT.png
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
set -euo pipefail

vexaro=$1
screenshot=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import
start_session
fail_screenshot=${screenshot%.png}-failed.png

mkdir "$work/folder"
printf '031119273845\r\n010203040550\r\n010203040506\r\n' >"$work/folder/Año nuevo.ASC"
printf '3-11-19-27-38-45\r\n1 2 3 4 5 6 semana 2\r\n' >"$work/folder/jugadas.txt"

start_xvfb 800x600
(cd "$work/folder" && QT_QPA_PLATFORM=xcb exec "$vexaro") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!
wait_window 20 || fail "the window did not show: $(cat "$work/vexaro.log")"
sleep 0.5

# next_box OLD WHY: the box titled " VEXARO" that is not OLD (a box just closed); WHY if none shows.
next_box() {
    local found
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name '^ VEXARO$' 2>/dev/null | grep -vx "$1" | head -n1 || true)
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.1
    done
    fail "$2"
}
# answer BOX KEY: the key in the box, then the box gone.
answer() {
    xdotool windowfocus --sync "$1" key "$2"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^ VEXARO$' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "the box did not close"
}
# remedy NAME ENTRY PICTURE: verifies the entry, declines the report, takes the offer and closes
# what it says, saving pictures of the offer and of the answer.
remedy() {
    entry "$2"
    verify
    local faults offer done
    faults=$(next_box none "Verificar showed no fault box for $1")
    answer "$faults" Escape
    offer=$(next_box "$faults" "no remedy was offered for $1")
    sleep 0.3
    import -window "$offer" "${screenshot%.png}-$3-offer.png"
    answer "$offer" Return
    done=$(next_box "$offer" "the remedy for $1 said nothing")
    sleep 0.3
    import -window "$done" "${screenshot%.png}-$3-done.png"
    answer "$done" Return
}

remedy "Año nuevo.ASC" 0 copy
cmp <(printf '031119273845\r\n010203040506\r\n') "$work/folder/Año nuevo.corregido.ASC" ||
    fail "Año nuevo.corregido.ASC differs"
cmp <(printf 'línea 2: «010203040550»: el número 50 de la columna 11 está fuera de 1 a 49\r\n') \
    "$work/folder/Año nuevo.rechazadas.txt" || fail "Año nuevo.rechazadas.txt differs"
[[ ! -e $work/folder/Año\ nuevo.ASC.informe.html ]] || fail "Escape in the fault box still saved the report"

# The list now holds the two new files before jugadas.txt.
remedy jugadas.txt 3 import
cmp <(printf '031119273845\r\n010203040506\r\n') "$work/folder/jugadas.txt.ASC" || fail "jugadas.txt.ASC differs"
shot "$screenshot"
echo "PASS: the corrected copy and the import taken from the box; pictures beside $screenshot"

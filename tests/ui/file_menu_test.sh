#!/usr/bin/env bash
# The file list's menu in the real vexaro under Xvfb, driven as a user would: a right click on
# «Año nuevo.ASC» and «Dividir en partes…» with the 8 it offers writes three parts; Shift+F10 and
# «Comprobar con un sorteo…», the draw typed field by field (a repeated number first, which
# Aceptar refuses), opens the draw's page; the menu key and «Estadísticas» open the statistics
# page; «Guardar copia corregida» on «Sorteo de Año.ASC» (a byte-order mark, a 50, a line ended by
# LF alone) writes its corrected copy and the list of the combination set aside, with no box;
# «Importar como LEGAL» on «Último múltiple.txt» asks whether its múltiple of 7 stands for its 7
# combinations, and Sí writes them.
# Checks the bytes of every part, of the copy and of the list, the pages handed to the opener (a
# stand-in xdg-open) and the result lines; saves screenshots.
#
#   file_menu_test.sh VEXARO-BINARY SCREENSHOT.png
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
set -euo pipefail

vexaro=$1
screenshot=$2

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import
start_session

mkdir "$work/folder" "$work/bin"
name='Año nuevo'
for last in $(seq 6 22); do printf '0102030405%02d\r\n' "$last"; done >"$work/folder/$name.ASC"
# Listed after Año nuevo.ASC and its parts.
faulty='Sorteo de Año'
printf '\xEF\xBB\xBF031119273845\r\n010203040550\r\n010203040506\n' >"$work/folder/$faulty.ASC"
# Listed last, after Sorteo de Año.ASC's corrected copy and list: loose text whose second line is a
# múltiple of 7 numbers.
multiple='Último múltiple'
multiple_text "$work/folder/$multiple.txt"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

start_xvfb 800x600
(cd "$work/folder" && PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb exec "$vexaro") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!
wait_window 20 || fail "the window did not show: $(cat "$work/vexaro.log")"
sleep 0.5

# dialog TITLE WHY: the id of the window of that title once it shows. A search that meets a window
# going away (the menu closing) fails: it is tried again.
dialog() {
    local _ id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        sleep 0.1
    done
    fail "$2"
}
# menu WHY: waits for the menu to show beside the window (two windows of the program visible).
menu() {
    local _
    for _ in $(seq 50); do
        (($(xdotool search --onlyvisible --pid "$vexaro_pid" 2>/dev/null | wc -l) >= 2)) && return 0
        sleep 0.1
    done
    fail "$1"
}
# opened NAME: the opener was handed NAME, within a few seconds.
opened() {
    local _
    for _ in $(seq 50); do
        grep -qxF -- "$1" "$work/opened" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$1 was not handed to the opener: $(cat "$work/opened" 2>/dev/null)"
}

entry 0 # Año nuevo.ASC
xdotool mousemove $((origin_x + 280)) $((origin_y + 161)) click 3
menu "a right click on the list showed no menu"
import -window root "${screenshot%.png}-menu.png"
xdotool key d
parts=$(dialog 'Dividir en partes' "«Dividir en partes…» asked nothing")
sleep 0.3
import -window "$parts" "${screenshot%.png}-parts.png"
xdotool windowfocus --sync "$parts" key Return
wait_for "$work/folder/$name.parte03.ASC"
for part in 1 2 3; do
    first=$((6 + 8 * (part - 1)))
    lastOfPart=$((first + 7 > 22 ? 22 : first + 7))
    cmp <(for last in $(seq "$first" "$lastOfPart"); do printf '0102030405%02d\r\n' "$last"; done) \
        "$work/folder/$name.parte0$part.ASC" || fail "part $part differs"
done
sleep 0.3
shot "${screenshot%.png}-split.png"

entry 0
xdotool key shift+F10
menu "Shift+F10 showed no menu"
xdotool key s
draw=$(dialog 'Comprobar con un sorteo' "«Comprobar con un sorteo…» asked nothing")
xdotool windowfocus --sync "$draw" type --delay 50 '1'
xdotool key Tab type --delay 50 '1'
sleep 0.3
import -window "$draw" "${screenshot%.png}-draw-refused.png"
xdotool key Return # refused: the draw repeats 1
sleep 0.3
xdotool search --onlyvisible --name '^Comprobar con un sorteo$' >/dev/null || fail "Aceptar took a repeated number"
xdotool key BackSpace type --delay 50 '2'
for number in 3 4 30 40 6; do xdotool key Tab type --delay 50 "$number"; done
sleep 0.3
import -window "$draw" "${screenshot%.png}-draw.png"
xdotool key Return
opened "$name.ASC.sorteo.html"
grep -q '<td>01 02 03 04 05 22</td><td>4 aciertos</td>' "$work/folder/$name.ASC.sorteo.html" ||
    fail "the draw's page does not list the last line"
sleep 0.3
shot "${screenshot%.png}-draw-result.png"

entry 0
xdotool key Menu
menu "the menu key showed no menu"
xdotool key e
opened "$name.ASC.estadisticas.html"
grep -q '<h1>Estadísticas de Año nuevo.ASC</h1>' "$work/folder/$name.ASC.estadisticas.html" ||
    fail "the statistics page is not the file's"
sleep 0.3
shot "$screenshot"

entry 4 # Sorteo de Año.ASC, after Año nuevo.ASC and its three parts
xdotool key Menu
menu "the menu key showed no menu the second time"
changes "${result_lines_area[@]}" "«Guardar copia corregida» left the result lines as they were" xdotool key c
wait_for "$work/folder/$faulty.corregido.ASC"
wait_for "$work/folder/$faulty.rechazadas.txt"
cmp <(printf '031119273845\r\n010203040506\r\n') "$work/folder/$faulty.corregido.ASC" ||
    fail "the corrected copy differs"
cmp <(printf 'línea 2: «010203040550»: el número 50 de la columna 11 está fuera de 1 a 49\r\n') \
    "$work/folder/$faulty.rechazadas.txt" || fail "the list of what was set aside differs"
cmp <(printf '\xEF\xBB\xBF031119273845\r\n010203040550\r\n010203040506\n') "$work/folder/$faulty.ASC" ||
    fail "the faulty file was changed"
settles "${result_lines_area[@]}" "the result lines never settled"
settles "${file_list_area[@]}" "the file list never settled"
(($(xdotool search --onlyvisible --pid "$vexaro_pid" 2>/dev/null | wc -l) == 1)) ||
    fail "the corrected copy showed a box or left its menu open"
shot "${screenshot%.png}-corrected.png"

entry 6 # Sorteo de Año.rechazadas.txt, the last row shown; End goes to Último múltiple.txt below it
xdotool key End
sleep 0.3
xdotool key Menu
menu "the menu key showed no menu the third time"
xdotool key i
multiple_imported "$work/folder/$multiple.txt" "$screenshot"
echo "PASS: three parts, the draw's page, the statistics page, the corrected copy and a múltiple imported; screenshots beside $screenshot"

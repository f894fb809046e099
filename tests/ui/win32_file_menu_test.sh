#!/usr/bin/env bash
# The file list's menu in the real vexaro.exe under Wine and Xvfb, driven by xdotool, on
# «Año nuevo.ASC» (17 combinations): a right click and «Dividir en partes…» with the 8 it offers
# write three parts; Shift+F10 and «Comprobar con un sorteo…», the draw typed field by field (a
# repeated number first, which Aceptar refuses), writes the draw's page; the menu key and
# «Estadísticas» write the statistics page (each page kept when the shell cannot show it, which
# says so); «Guardar copia corregida» on «Sorteo de Año.ASC» (a byte-order mark, a 50, a line ended
# by LF alone) writes its corrected copy and the list of the combination set aside, with no box;
# «Importar como LEGAL» on «Último múltiple.txt» asks whether its múltiple of 7 stands for its 7
# combinations, and Sí writes them.
# Checks the bytes of every part, of the copy and of the list, and the pages; saves pictures of the
# menu, the dialogs and the window.
#
#   win32_file_menu_test.sh VEXARO-EXE SCREENSHOT.png
#
# Wine runs in the prefix of the window's other tests (wine-prefix-window beside the .exe).
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick's import or Wine is missing.
set -euo pipefail

vexaro=$(realpath "$1")
screenshot=$(realpath -m "$2")
mkdir -p "$(dirname "$screenshot")"

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import wine wineserver

start_wine_session "$vexaro" "$screenshot"

mkdir "$work/folder"
name='Año nuevo'
for last in $(seq 6 22); do printf '0102030405%02d\r\n' "$last"; done >"$work/folder/$name.ASC"
# Listed after Año nuevo.ASC and its parts.
faulty='Sorteo de Año'
printf '\xEF\xBB\xBF031119273845\r\n010203040550\r\n010203040506\n' >"$work/folder/$faulty.ASC"
# Listed last, after Sorteo de Año.ASC's corrected copy and list: loose text whose second line is a
# múltiple of 7 numbers.
multiple='Último múltiple'
multiple_text "$work/folder/$multiple.txt"

open_wine_window "$vexaro"

# Wine's prefix here has no program for web pages: the shell cannot show a page, and the window
# says so in a box, the page kept. close_not_opened PAGE WHAT: that box shows and Return closes it.
close_not_opened() {
    local not_opened
    not_opened=$(box '^VEXARO$') || fail "$2 the shell could not show went without a word"
    xdotool windowfocus "$not_opened" 2>/dev/null || true
    sleep 0.3
    xdotool key Return
    # Gone before the next menu is looked for, which counts the windows shown.
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^VEXARO$' 2>/dev/null | grep -qvx "$window" || break
        sleep 0.2
    done
    [[ -s $1 ]] || fail "$2 went with the failure to show it"
}
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
wait_menu() {
    local before=$1
    for _ in $(seq 50); do
        (($(visible_windows) > before)) && return 0
        sleep 0.2
    done
    fail "$2"
}

entry 0 # Año nuevo.ASC
before=$(visible_windows)
xdotool mousemove $((origin_x + 280)) $((origin_y + 161)) click 3
wait_menu "$before" "a right click on the list showed no menu"
sleep 0.5
import -window root -crop "800x600+${origin_x}+${origin_y}" +repage "${screenshot%.png}-menu.png"
xdotool key d
parts=$(box '^Dividir en partes$') || fail "«Dividir en partes…» asked nothing"
sleep 0.5
import -window "$parts" "${screenshot%.png}-parts.png"
xdotool windowfocus "$parts" 2>/dev/null || true
xdotool key Return
wait_for "$work/folder/$name.parte03.ASC"
for part in 1 2 3; do
    first=$((6 + 8 * (part - 1)))
    lastOfPart=$((first + 7 > 22 ? 22 : first + 7))
    cmp <(for last in $(seq "$first" "$lastOfPart"); do printf '0102030405%02d\r\n' "$last"; done) \
        "$work/folder/$name.parte0$part.ASC" || fail "part $part differs"
done
sleep 0.5
shot "${screenshot%.png}-split.png"

entry 0
before=$(visible_windows)
xdotool key shift+F10
wait_menu "$before" "Shift+F10 showed no menu"
sleep 0.3
xdotool key s
draw=$(box '^Comprobar con un sorteo$') || fail "«Comprobar con un sorteo…» asked nothing"
xdotool windowfocus "$draw" 2>/dev/null || true
sleep 0.3
xdotool type --delay 80 '1'
xdotool key Tab type --delay 80 '1'
sleep 0.5
import -window "$draw" "${screenshot%.png}-draw-refused.png"
xdotool key Return # refused: the draw repeats 1
sleep 0.5
xdotool search --onlyvisible --name '^Comprobar con un sorteo$' >/dev/null || fail "Aceptar took a repeated number"
xdotool key BackSpace type --delay 80 '2'
for number in 3 4 30 40 6; do xdotool key Tab type --delay 80 "$number"; done
sleep 0.5
import -window "$draw" "${screenshot%.png}-draw.png"
xdotool key Return
wait_for "$work/folder/$name.ASC.sorteo.html"
grep -q '<td>01 02 03 04 05 22</td><td>4 aciertos</td>' "$work/folder/$name.ASC.sorteo.html" ||
    fail "the draw's page does not list the last line"
close_not_opened "$work/folder/$name.ASC.sorteo.html" "the draw's page"
sleep 0.5
shot "${screenshot%.png}-draw-result.png"

entry 0
before=$(visible_windows)
xdotool key Menu
wait_menu "$before" "the menu key showed no menu"
sleep 0.3
xdotool key e
wait_for "$work/folder/$name.ASC.estadisticas.html"
grep -q '<h1>Estadísticas de Año nuevo.ASC</h1>' "$work/folder/$name.ASC.estadisticas.html" ||
    fail "the statistics page is not the file's"
close_not_opened "$work/folder/$name.ASC.estadisticas.html" "the statistics page"
sleep 0.5
shot "$screenshot"

entry 4 # Sorteo de Año.ASC, after Año nuevo.ASC and its three parts
before=$(visible_windows)
xdotool key Menu
wait_menu "$before" "the menu key showed no menu the second time"
sleep 0.3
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
boxes=$(xdotool search --onlyvisible --name '^VEXARO$' 2>/dev/null | grep -vx "$window" || true)
[[ -z $boxes ]] || fail "the corrected copy showed a box"
(($(visible_windows) == before)) || fail "the menu stayed open after «Guardar copia corregida»"
shot "${screenshot%.png}-corrected.png"

entry 6 # Sorteo de Año.rechazadas.txt, the last row shown; End goes to Último múltiple.txt below it
xdotool key End
sleep 0.3
before=$(visible_windows)
xdotool key Menu
wait_menu "$before" "the menu key showed no menu the third time"
sleep 0.3
xdotool key i
multiple_imported "$work/folder/$multiple.txt" "$screenshot"
echo "PASS: three parts, the draw's page, the statistics page, the corrected copy and a múltiple imported; pictures beside $screenshot"

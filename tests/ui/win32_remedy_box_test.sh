#!/usr/bin/env bash
# The real vexaro.exe under Wine and Xvfb, driven by xdotool: after the fault box (MessageBoxW),
# Verificar offers the remedy. On «Año nuevo.ASC» (a 50 among good lines) Return takes the offer of
# a corrected copy, which writes «Año nuevo.corregido.ASC» and «Año nuevo.rechazadas.txt»; on
# «Peña.txt» (numbers written with separators) it takes «Guardar como LEGAL», which writes
# «Peña.txt.ASC». Saves pictures of each offer and each answer.
#
#   win32_remedy_box_test.sh VEXARO-EXE SCREENSHOT.png
#
# Wine runs in the prefix of the window's other test (wine-prefix-window beside the .exe).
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
printf '031119273845\r\n010203040550\r\n010203040506\r\n' >"$work/folder/Año nuevo.ASC"
printf '3-11-19-27-38-45\r\n1 2 3 4 5 6 semana 2\r\n' >"$work/folder/Peña.txt"

open_wine_window "$vexaro"

# next_box OLD WHY: the box titled " VEXARO", other than the window and OLD (a box just closed).
next_box() {
    local found
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name '^ VEXARO$' 2>/dev/null | grep -vx "$window" |
            grep -vx "$1" | head -n1 || true)
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.2
    done
    fail "$2"
}
# answer BOX KEY...: the keys in the box, then the box gone.
answer() {
    xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.2
    xdotool key "${@:2}"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^ VEXARO$' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.2
    done
    fail "the box did not close"
}
# remedy NAME ENTRY PICTURE: verifies the entry, declines the report (No, after the default Yes),
# takes the offer (Return: Yes) and closes what it says, saving pictures of both boxes.
remedy() {
    entry "$2"
    verify
    local faults offer done
    faults=$(next_box none "Verificar showed no fault box for $1")
    sleep 0.5
    answer "$faults" Tab space
    offer=$(next_box "$faults" "no remedy was offered for $1")
    sleep 0.5
    import -window "$offer" "${screenshot%.png}-$3-offer.png"
    answer "$offer" Return
    done=$(next_box "$offer" "the remedy for $1 said nothing")
    sleep 0.5
    import -window "$done" "${screenshot%.png}-$3-done.png"
    answer "$done" Return
}

remedy "Año nuevo.ASC" 0 copy
cmp <(printf '031119273845\r\n010203040506\r\n') "$work/folder/Año nuevo.corregido.ASC" ||
    fail "Año nuevo.corregido.ASC differs"
cmp <(printf 'línea 2: «010203040550»: el número 50 de la columna 11 está fuera de 1 a 49\r\n') \
    "$work/folder/Año nuevo.rechazadas.txt" || fail "Año nuevo.rechazadas.txt differs"
[[ ! -e $work/folder/Año\ nuevo.ASC.informe.html ]] || fail "No in the fault box still saved the report"

# The list now holds the two new files before Peña.txt.
remedy Peña.txt 3 import
cmp <(printf '031119273845\r\n010203040506\r\n') "$work/folder/Peña.txt.ASC" || fail "Peña.txt.ASC differs"
shot "$screenshot"
echo "PASS: the corrected copy and the import taken from the box; pictures beside $screenshot"

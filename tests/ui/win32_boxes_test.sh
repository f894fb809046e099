#!/usr/bin/env bash
# Every kind of box the real vexaro.exe shows, under Wine and Xvfb, driven by xdotool, whatever
# Wine's language (English here): the failure (critical icon, Aceptar: a file gone since the list was read), the quick help and the naming
# warning (information, Aceptar), the fault box and the offer of a corrected copy (exclamation, Sí
# default, No) and the question before converting a file with faults (No default). Each box's
# buttons are read back with window_probe.exe: their texts, the names a screen reader reads and the
# default one. Esc, Return and Alt+N answer them as a message box's keys do. Meanwhile window_probe.exe
# hooks the accessibility events the window raises and reads the result lines through
# AccessibleObjectFromEvent, after Verificar and after a conversion. Saves a picture of each box.
#
#   win32_boxes_test.sh VEXARO-EXE WINDOW-PROBE-EXE SCREENSHOT.png
#
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick's import or Wine is missing.
set -euo pipefail

vexaro=$(realpath "$1")
probe=$(realpath "$2")
screenshot=$(realpath -m "$3")
mkdir -p "$(dirname "$screenshot")"

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import wine wineserver

start_wine_session "$vexaro" "$screenshot"

mkdir "$work/folder"
printf '010203040550\r\n010203040506\r\n' >"$work/folder/Año MALA.ASC"
printf '031119273845\r\n010203040506\r\n' >"$work/folder/BIEN.ASC"
printf '031119273845\r\n' >"$work/folder/BORRADO.ASC"

open_wine_window "$vexaro"
help() { click 112 372; }
# buttons BOX TITLE EXPECTED PICTURE: the box's buttons as window_probe reads them are EXPECTED
# (text|accessible name[|default], one a line); a picture of it is saved.
buttons() {
    local read
    sleep 0.5
    import -window "$1" "${screenshot%.png}-$4.png"
    read=$(wine "$probe" buttons "$2" 2>&1 | tr -d '\r') || fail "window_probe could not read «$2»: $read"
    [[ $read == "$3" ]] || fail "the buttons of «$2» ($4) are:
$read
not:
$3"
}
# answer BOX KEY...: the keys in the box, then the box gone.
answer() {
    xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.2
    xdotool key "${@:2}"
    for _ in $(seq 50); do
        xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the box did not close with ${*:2}"
}

accept='Aceptar|Aceptar|default'
yes_default=$'&Sí|Sí|default\n&No|No'
no_default=$'&Sí|Sí\n&No|No|default'

# A file gone since the list was read: the failure box; Esc closes it, as it closes a box of one
# button.
rm "$work/folder/BORRADO.ASC"
entry 2 # BORRADO.ASC
verify
failure=$(box '^VEXARO$') || fail "a file gone said nothing"
buttons "$failure" VEXARO "$accept" failure
answer "$failure" Escape

help
quick_help=$(box '^ Ayuda rápida de VEXARO$') || fail "the quick help did not show"
buttons "$quick_help" " Ayuda rápida de VEXARO" "$accept" help
answer "$quick_help" Return

# The events of the verification and the conversion of a clean file, then of the faulty one.
wine "$probe" events 40 "$work/events.txt" 2>"$work/probe.log" &
probe_pid=$!
sleep 2
entry 1 # BIEN.ASC
verify
sleep 2
legal_to_korval
warning=$(box '^ADVERTENCIA IMPORTANTE DE VEXARO$') || fail "the naming warning did not show"
buttons "$warning" "ADVERTENCIA IMPORTANTE DE VEXARO" "$accept" warning
answer "$warning" Return
wait_for "$work/folder/BIEN.ASC.LOT"
sleep 2

entry 0 # Año MALA.ASC
verify
faults=$(box '^ VEXARO$') || fail "Verificar showed no box for a file with a fault"
buttons "$faults" " VEXARO" "$yes_default" faults
# Alt+N: No, by the letter its text marks; no report is written.
answer "$faults" alt+n
offer=$(box_after "$faults") || fail "no corrected copy was offered"
buttons "$offer" " VEXARO" "$yes_default" offer
answer "$offer" alt+n
legal_to_korval
warning=$(box '^ADVERTENCIA IMPORTANTE DE VEXARO$') || fail "the naming warning did not show again"
answer "$warning" Return
question=$(box '^ VEXARO$') || fail "the conversion did not ask about the faults"
buttons "$question" " VEXARO" "$no_default" question
# Return takes the default, No: nothing is written.
answer "$question" Return
sleep 1
for unwritten in "Año MALA.ASC.LOT" "Año MALA.ASC.informe.html" "Año MALA.corregido.ASC"; do
    [[ ! -e "$work/folder/$unwritten" ]] || fail "No still wrote «$unwritten»"
done
shot "$screenshot"
wait "$probe_pid" || true
tr -d '\r' <"$work/events.txt" >"$work/events"
# Two events for each verification, one for each line, its text read back whole; none for the
# conversions, which leave the lines as they are. The hook may see the two of one verification in
# either order.
expected='live-region-changed|Static|  El archivo Año MALA.ASC contiene combinaciones en el formato LEGAL
live-region-changed|Static|  El archivo BIEN.ASC contiene combinaciones en el formato LEGAL
live-region-changed|Static| Combinaciones de 6/49 leídas en Año MALA.ASC :  2, con 1 fallo
live-region-changed|Static| Combinaciones de 6/49 validadas en BIEN.ASC :  2'
[[ $(LC_ALL=C sort "$work/events") == "$expected" ]] ||
    fail "the accessibility events of the window were: $(cat "$work/events") ($(cat "$work/probe.log"))"
echo "PASS: every box's buttons are Aceptar, Sí and No, with their screen reader names and default; Esc, Return and Alt+N answer them; each verification's result lines reach a hook of the accessibility events, read back whole; pictures beside $screenshot"

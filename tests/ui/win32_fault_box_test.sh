#!/usr/bin/env bash
# The real vexaro.exe under Wine and Xvfb, driven by xdotool, on a file with a fault (a 50):
# Verificar shows the exclamation box " VEXARO" (MessageBoxW, Yes and No); Return takes its
# default, Yes, which writes MALA.ASC.informe.html and hands it to the shell; a conversion then asks
# first: Return takes No, which writes nothing; Yes converts. Then the same questions on an accented
# name, the offer of a corrected copy declined. Then a LEGAL file with Notepad's byte-order mark, one with LF line ends and one with an
# empty first line each give the box; a clean file gives none, its verdict shown in the window
# (-clean.png), as a faulty one's is (-faulty.png). The names are accented, as players' are. Saves
# pictures of the boxes.
#
#   win32_fault_box_test.sh VEXARO-EXE SCREENSHOT.png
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
printf '010203040550\r\n010203040506\r\n' >"$work/folder/MALA.ASC"
# The same questions on an accented name: four faults (a 50, a 00, a repeated number, a short line).
printf '010203040550\r\n000203040506\r\n010103040506\r\n0102030405\r\n' >"$work/folder/Sorteo de Año Nuevo.ASC"
printf '\xEF\xBB\xBF031119273845\r\n' >"$work/folder/MARCA Año.ASC"
printf '031119273845\n010203040506\n' >"$work/folder/NL ñ.ASC"
printf '\r\n031119273845\r\n' >"$work/folder/VACÍA.ASC"
printf '031119273845\r\n010203040506\r\n' >"$work/folder/BIEN.ASC"

open_wine_window "$vexaro"

press() {
    xdotool windowfocus "$1" 2>/dev/null || true
    sleep 0.2
    xdotool key "${@:2}"
    sleep 0.5
}

# The list in name order: BIEN.ASC, MALA.ASC, MARCA Año.ASC, NL ñ.ASC, Sorteo de Año Nuevo.ASC,
# VACÍA.ASC.
entry 1 # MALA.ASC
verify
faults=$(box '^ VEXARO$') || fail "Verificar showed no box for a file with a fault"
sleep 0.5
import -window "$faults" "${screenshot%.png}-faults.png"
press "$faults" Return
wait_for "$work/folder/MALA.ASC.informe.html"
grep -q 'el número 50 de la columna 11 está fuera de 1 a 49' "$work/folder/MALA.ASC.informe.html" ||
    fail "the report does not list the fault"
# Wine's prefix here has no program for web pages: the shell cannot show the report, and the window
# says so (« No se pudo abrir el informe …»), the report kept.
not_opened=$(box '^VEXARO$') || fail "a report the shell could not show went without a word"
sleep 0.5
import -window "$not_opened" "${screenshot%.png}-not-opened.png"
press "$not_opened" Return
[[ -s $work/folder/MALA.ASC.informe.html ]] || fail "the report went with the failure to show it"
# That failure ends Verificar: the offer of a corrected copy, which follows the fault box, does not
# come (it comes for the accented name below).

legal_to_korval
warning=$(box '^ADVERTENCIA IMPORTANTE DE VEXARO$') || fail "the naming warning did not show"
press "$warning" Return
question=$(box '^ VEXARO$') || fail "the conversion did not ask about the faults"
sleep 0.5
import -window "$question" "${screenshot%.png}-question.png"
press "$question" Return
sleep 1
[[ ! -e $work/folder/MALA.ASC.LOT ]] || fail "No by default still wrote MALA.ASC.LOT"

legal_to_korval
warning=$(box '^ADVERTENCIA IMPORTANTE DE VEXARO$') || fail "the naming warning did not show again"
press "$warning" Return
question=$(box '^ VEXARO$') || fail "the second conversion did not ask"
# Yes is the button before the default No.
press "$question" shift+Tab space
wait_for "$work/folder/MALA.ASC.LOT"
cmp <(printf '%02d\r\n' 1 2 3 4 5 50 1 2 3 4 5 6) "$work/folder/MALA.ASC.LOT" || fail "MALA.ASC.LOT differs"

entry 5 # Sorteo de Año Nuevo.ASC, after BIEN.ASC, MALA.ASC, MALA.ASC.LOT, MARCA Año.ASC and NL ñ.ASC
verify
faults=$(box '^ VEXARO$') || fail "Verificar showed no box for «Sorteo de Año Nuevo.ASC»"
# No, the button after the default Yes: no report.
press "$faults" Tab space
# The offer of a corrected copy comes next: No, the button after the default Yes, declines it
# (tests/ui/win32_remedy_box_test.sh takes it).
offer=$(box_after "$faults") || fail "no corrected copy was offered for «Sorteo de Año Nuevo.ASC»"
press "$offer" Tab space
legal_to_korval
warning=$(box '^ADVERTENCIA IMPORTANTE DE VEXARO$') || fail "the naming warning did not show for the accented name"
press "$warning" Return
question=$(box '^ VEXARO$') || fail "«Sorteo de Año Nuevo.ASC» converted without the fault question"
sleep 0.5
import -window "$question" "${screenshot%.png}-accented-question.png"
press "$question" Return
sleep 1
[[ ! -e "$work/folder/Sorteo de Año Nuevo.ASC.LOT" ]] || fail "No still wrote «Sorteo de Año Nuevo.ASC.LOT»"
[[ ! -e "$work/folder/Sorteo de Año Nuevo.ASC.informe.html" ]] || fail "No to the report still wrote one"
shot "$screenshot"

# One box for each file's one cause; No saves nothing. The list now holds MALA.ASC.LOT too.
for case in "3|MARCA Año.ASC|mark" "4|NL ñ.ASC|lf" "6|VACÍA.ASC|empty-first-line"; do
    IFS='|' read -r row name picture <<<"$case"
    entry "$row"
    verify
    faults=$(box '^ VEXARO$') || fail "Verificar showed no box for $name"
    sleep 0.5
    import -window "$faults" "${screenshot%.png}-$picture.png"
    [[ $picture == lf ]] && shot "${screenshot%.png}-faulty.png"
    # No is the button after the default Yes, to the report and to the corrected copy.
    press "$faults" Tab space
    offer=$(box_after "$faults") || fail "no corrected copy was offered for $name"
    press "$offer" Tab space
    sleep 0.5
    [[ ! -e "$work/folder/$name.informe.html" ]] || fail "No still saved the report of $name"
    [[ ! -e "$work/folder/${name%.ASC}.corregido.ASC" ]] || fail "No still saved the corrected copy of $name"
done

# A clean file: no box; the window says it passed.
entry 0 # BIEN.ASC
verify
sleep 2
if box '^ VEXARO$' >/dev/null 2>&1; then fail "a clean file showed a box"; fi
shot "${screenshot%.png}-clean.png"
echo "PASS: the box, the report written and the failure to show it told, No wrote nothing, Yes converted; the same questions on an accented name; a box for the mark, LF ends and an empty first line; none for a clean file; pictures beside $screenshot"

#!/usr/bin/env bash
# The real Qt window under Xvfb, driven with the keyboard and mouse, on a file with a fault (a 50):
# Verificar shows the exclamation box " VEXARO"; Return takes its default, Yes, which writes
# MALA.ASC.informe.html and hands it to the desktop's opener (a stand-in xdg-open that notes what
# it gets); the offer of a corrected copy that follows is declined. A conversion then asks first: Escape (No) writes nothing; Yes converts.
# Saves screenshots of the box and of the question. Then the files players really have: a LEGAL file
# with Notepad's byte-order mark, one with LF line ends and one with an empty first line each give the
# box, naming its one fault; a clean file gives no box, its verdict shown in the window (screenshot
# -clean.png), as a faulty one's is (-faulty.png).
#
#   fault_box_test.sh VEXARO-BINARY SCREENSHOT.png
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
printf '010203040550\r\n010203040506\r\n' >"$work/folder/MALA.ASC"
printf '\xEF\xBB\xBF031119273845\r\n' >"$work/folder/MARCA.ASC"
printf '031119273845\n010203040506\n' >"$work/folder/NL.ASC"
printf '\r\n031119273845\r\n' >"$work/folder/VACIA.ASC"
printf '031119273845\r\n010203040506\r\n' >"$work/folder/BIEN.ASC"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

start_xvfb 800x600
(cd "$work/folder" && PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb exec "$vexaro") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!
wait_window 20 || fail "the window did not show: $(cat "$work/vexaro.log")"
sleep 0.5

# box WHY: the id of the box titled " VEXARO" once it shows; WHY is the failure if it does not.
box() { timeout 10 xdotool search --sync --onlyvisible --name '^ VEXARO$' | head -n1 || fail "$1"; }

# The list in name order: BIEN.ASC, MALA.ASC, MARCA.ASC, NL.ASC, VACIA.ASC.
entry 1 # MALA.ASC
verify
faults=$(box "Verificar showed no box for a file with a fault")
sleep 0.3
import -window "$faults" "${screenshot%.png}-faults.png"
xdotool windowfocus --sync "$faults" key Return
wait_for "$work/folder/MALA.ASC.informe.html"
grep -q '<p class="veredicto fallo">Este archivo no se puede enviar: 1 fallo</p>' "$work/folder/MALA.ASC.informe.html" ||
    fail "the report does not open with its verdict"
grep -q '<tr class="fallo"><td class="n">1</td><td class="t"><code>010203040550</code></td><td class="k">el número 50 de la columna 11 está fuera de 1 a 49</td>' \
    "$work/folder/MALA.ASC.informe.html" || fail "the report does not list the fault"
for _ in $(seq 50); do
    [[ -s $work/opened ]] && break
    sleep 0.1
done
[[ $(cat "$work/opened" 2>/dev/null) == MALA.ASC.informe.html ]] ||
    fail "the report was not handed to the opener: $(cat "$work/opened" 2>/dev/null)"
# The offer of a corrected copy comes next; Escape declines it (tests/ui/remedy_box_test.sh takes it).
offer=$(box "Verificar did not offer the corrected copy")
xdotool windowfocus --sync "$offer" key Escape
for _ in $(seq 50); do
    [[ -z $(xdotool search --onlyvisible --name '^ VEXARO$' 2>/dev/null) ]] && break
    sleep 0.1
done
[[ ! -e $work/folder/MALA.corregido.ASC ]] || fail "declining the offer still wrote the corrected copy"

# LEGAL to KORVAL: the naming warning, then the question, No by default.
legal_to_korval
warning=$(timeout 10 xdotool search --sync --onlyvisible --name '^ADVERTENCIA IMPORTANTE DE VEXARO$' | head -n1) ||
    fail "the naming warning did not show"
xdotool windowfocus --sync "$warning" key Return
question=$(box "the conversion did not ask about the faults")
sleep 0.3
import -window "$question" "${screenshot%.png}-question.png"
xdotool windowfocus --sync "$question" key Return
sleep 1
[[ ! -e $work/folder/MALA.ASC.LOT ]] || fail "No by default still wrote MALA.ASC.LOT"

legal_to_korval
warning=$(timeout 10 xdotool search --sync --onlyvisible --name '^ADVERTENCIA IMPORTANTE DE VEXARO$' | head -n1) ||
    fail "the naming warning did not show again"
xdotool windowfocus --sync "$warning" key Return
question=$(box "the second conversion did not ask")
# Yes is the button before the default No.
xdotool windowfocus --sync "$question" key shift+Tab space
wait_for "$work/folder/MALA.ASC.LOT"
cmp <(printf '%02d\r\n' 1 2 3 4 5 50 1 2 3 4 5 6) "$work/folder/MALA.ASC.LOT" || fail "MALA.ASC.LOT differs"
shot "$screenshot"

# One box for each file's one cause; No (Escape) saves nothing. The list now holds MALA.ASC.LOT too:
# BIEN.ASC, MALA.ASC, MALA.ASC.LOT, MARCA.ASC, NL.ASC, VACIA.ASC.
for case in "3 MARCA.ASC mark" "4 NL.ASC lf" "5 VACIA.ASC empty-first-line"; do
    read -r row name picture <<<"$case"
    entry "$row"
    verify
    faults=$(box "Verificar showed no box for $name")
    sleep 0.3
    import -window "$faults" "${screenshot%.png}-$picture.png"
    [[ $picture == lf ]] && shot "${screenshot%.png}-faulty.png"
    xdotool windowfocus --sync "$faults" key Escape
    # Then the offer of a corrected copy, declined too.
    offer=
    for _ in $(seq 100); do
        offer=$(xdotool search --onlyvisible --name '^ VEXARO$' 2>/dev/null | grep -vx "$faults" | head -n1 || true)
        [[ -n $offer ]] && break
        sleep 0.1
    done
    [[ -n $offer ]] || fail "no corrected copy was offered for $name"
    xdotool windowfocus --sync "$offer" key Escape
    for _ in $(seq 50); do
        [[ -z $(xdotool search --onlyvisible --name '^ VEXARO$' 2>/dev/null) ]] && break
        sleep 0.1
    done
    [[ ! -e $work/folder/$name.informe.html ]] || fail "No still saved the report of $name"
    [[ ! -e $work/folder/${name%.ASC}.corregido.ASC ]] || fail "No still saved the corrected copy of $name"
done

# A clean file: no box at all; the window says it passed.
entry 0 # BIEN.ASC
verify
sleep 1.5
if xdotool search --onlyvisible --name '^ VEXARO$' >/dev/null 2>&1; then fail "a clean file showed a box"; fi
shot "${screenshot%.png}-clean.png"
echo "PASS: the box, the report opened, No wrote nothing, Yes converted; a box for the mark, LF ends and an empty first line; none for a clean file; pictures beside $screenshot"

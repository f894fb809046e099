#!/usr/bin/env bash
# The real Qt window under Xvfb, driven with the keyboard and mouse, on a file with a fault (a 50):
# Verificar shows the exclamation box " VEXARO"; Return takes its default, Yes, which writes
# MALA.ASC.informe.html and hands it to the desktop's opener (a stand-in xdg-open that notes what
# it gets). A conversion then asks first: Escape (No) writes nothing; Yes converts.
# Saves screenshots of the box and of the question.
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
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

start_xvfb 800x600
(cd "$work/folder" && PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb exec "$vexaro") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!
wait_window 20 || fail "the window did not show: $(cat "$work/vexaro.log")"
sleep 0.5

# box WHY: the id of the box titled " VEXARO" once it shows; WHY is the failure if it does not.
box() { timeout 10 xdotool search --sync --onlyvisible --name '^ VEXARO$' | head -n1 || fail "$1"; }

entry 0 # MALA.ASC
verify
faults=$(box "Verificar showed no box for a file with a fault")
sleep 0.3
import -window "$faults" "${screenshot%.png}-faults.png"
xdotool windowfocus --sync "$faults" key Return
wait_for "$work/folder/MALA.ASC.informe.html"
grep -q '<tr class="fallo"><td class="n">1</td><td class="k">fallo</td><td>el número 50 de la columna 11 está fuera de 1 a 49</td></tr>' \
    "$work/folder/MALA.ASC.informe.html" || fail "the report does not list the fault"
for _ in $(seq 50); do
    [[ -s $work/opened ]] && break
    sleep 0.1
done
[[ $(cat "$work/opened" 2>/dev/null) == MALA.ASC.informe.html ]] ||
    fail "the report was not handed to the opener: $(cat "$work/opened" 2>/dev/null)"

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
echo "PASS: the box, the report opened, No wrote nothing, Yes converted; pictures beside $screenshot"

#!/usr/bin/env bash
# Orca itself, on an Xvfb screen with its own session bus and accessibility bus, speaks the result
# lines once Verificar has set them, and again after a conversion: what its debug log says it
# speaks ("SPEECH OUTPUT") is compared with the lines. Skipped (77) without Orca, Xvfb, xdotool or
# dbus-run-session.
#
#   screen_reader_test.sh VEXARO-BINARY
set -euo pipefail

vexaro=$1
bus_launcher=/usr/libexec/at-spi-bus-launcher
if [[ -z ${VEXARO_SCREEN_READER_SESSION:-} ]]; then
    for tool in orca dbus-run-session Xvfb xdotool; do
        command -v "$tool" >/dev/null || { echo "screen reader: $tool is not installed"; exit 77; }
    done
    [[ -x $bus_launcher ]] || { echo "screen reader: $bus_launcher is not installed"; exit 77; }
    # A session bus of its own, gone with the test.
    VEXARO_SCREEN_READER_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
start_session
orca_pid=
bus_pid=
stop_more() {
    if [[ -n $orca_pid ]]; then kill "$orca_pid" 2>/dev/null || true; fi
    if [[ -n $bus_pid ]]; then kill "$bus_pid" 2>/dev/null || true; fi
}
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$work/folder"
printf '031119273845\r\n051223314049\r\n' >"$work/folder/SORTEO.ASC"

start_xvfb 800x600
"$bus_launcher" --launch-immediately >"$work/bus.log" 2>&1 &
bus_pid=$!
orca --replace --debug-file="$work/orca.debug" >"$work/orca.log" 2>&1 &
orca_pid=$!
# Orca is listening once it has logged its first events.
for _ in $(seq 100); do
    grep -q 'EVENT MANAGER' "$work/orca.debug" 2>/dev/null && break
    sleep 0.1
done

(cd "$work/folder" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$vexaro") >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!
wait_window 20 1 || fail "the window did not show: $(cat "$work/vexaro.log")"

# Orca writes its log through a buffer: it is read once Orca has quit.
quit_orca() {
    orca --quit >/dev/null 2>&1 || kill -INT "$orca_pid" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$orca_pid" 2>/dev/null || break
        sleep 0.1
    done
    orca_pid=
}
results="notification El archivo SORTEO.ASC contiene combinaciones en el formato LEGAL. Combinaciones de 6/49 validadas en SORTEO.ASC :  2."

entry 0 # SORTEO.ASC
verify
legal_to_korval
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^ADVERTENCIA IMPORTANTE DE VEXARO$' | head -n1) ||
    fail "the naming warning did not show"
xdotool windowfocus --sync "$box" key Return
wait_for "$work/folder/SORTEO.ASC.LOT"
# Time for the last announcement to reach Orca, which has no event to wait for here.
sleep 2
quit_orca
spoken=$(grep -cF "SPEECH OUTPUT: '$results'" "$work/orca.debug" || true)
((spoken >= 1)) || fail "Orca did not speak the result lines after Verificar: $(grep 'SPEECH OUTPUT' "$work/orca.debug" | tail -n 5)"
echo "ok: Orca speaks the result lines after Verificar"
((spoken >= 2)) || fail "Orca did not speak the result lines again after the conversion"
echo "ok: Orca speaks them again after the conversion"

#!/usr/bin/env bash
# The Qt window as a screen reader meets it: the real program under Xvfb on a D-Bus session of its
# own with the AT-SPI bus, read by accessibility_tree.py through pyatspi.
#
#   accessibility_test.sh VEXARO-BINARY
#
# Exits 77 (skipped) when Xvfb, D-Bus, AT-SPI or pyatspi is missing.
set -euo pipefail

vexaro=$1
here=$(dirname "${BASH_SOURCE[0]}")

# shellcheck source=../x_session.sh
source "$here/../x_session.sh"
require_tools Xvfb xdotool dbus-daemon python3
[[ -x /usr/libexec/at-spi-bus-launcher ]] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
# Debian's own Python, which python3-pyatspi serves, even where another python3 comes first.
python=python3
[[ -x /usr/bin/python3 ]] && python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }
start_session

dbus_pid=
stop_more() { if [[ -n $dbus_pid ]]; then kill "$dbus_pid" 2>/dev/null || true; fi; }

mkdir "$work/folder"
printf '%02d\r\n' 5 12 23 31 40 49 >"$work/folder/APUESTA.LOT"
start_xvfb 1024x768

# A session bus of the test's own; the AT-SPI bus starts on it when first asked for.
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
dbus_pid=$(cat "$work/bus.pid")
DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
# The window speaks to AT-SPI as it does on a desktop where a screen reader runs.
(cd "$work/folder" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$vexaro") \
    >"$work/vexaro.log" 2>&1 &
vexaro_pid=$!
wait_window 20 0.5 || fail "the window did not show: $(cat "$work/vexaro.log")"
entry 0

"$python" "$here/accessibility_tree.py" || fail "the accessibility tree is not as expected"
echo "PASS: the window is a frame named VEXARO, every control has its name, the results are announced"

#!/usr/bin/env bash
# The window's command line as a user meets it: --help and --version print and end with 0 without
# any display; a bad argument gives its Spanish message on standard error and in a message box on
# an Xvfb screen (closed with Return here), and ends with 1 without opening the window.
#
#   command_line_test.sh VEXARO-BINARY [PICTURE]
#
# PICTURE (optional) is where the message box of the first bad argument is saved. Exits 77
# (skipped) when Xvfb or xdotool is missing.
set -euo pipefail

vexaro=$1
picture=${2:-}

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import

start_session
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir "$work/folder"
printf '05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n' >"$work/folder/APUESTA.LOT"

# Without a display: no window is needed to answer these.
version=$'vexaro (VEXARO) 1.00\nCopyright (C) 2026 los autores de VEXARO.\nLicencia MIT <https://opensource.org/licenses/MIT>.\nEsto es software libre: usted es libre de cambiarlo y redistribuirlo.\nNo hay NINGUNA GARANTÍA, hasta donde permite la ley.'
for arguments in "--version" "--help" "-h" "$work/folder --version"; do
    # shellcheck disable=SC2086  # the arguments are split on purpose
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$vexaro" $arguments 2>"$work/err") ||
        fail "vexaro $arguments: exit status $?"
    [[ ! -s $work/err ]] || fail "vexaro $arguments wrote on standard error: $(cat "$work/err")"
    case $arguments in
        *--version) [[ $out == "$version" ]] || fail "vexaro --version printed: $out" ;;
        *) [[ $(head -n 1 <<<"$out") == "Uso: vexaro [--] [ARCHIVO | CARPETA]" ]] ||
            fail "vexaro $arguments printed: $out" ;;
    esac
done
echo "ok: --help, -h and --version print and end with 0 without a display"

# Without a display the window cannot open: the Spanish message alone, and 1 (Qt alone aborts, 134).
no_display=$'vexaro: no se puede abrir la ventana: no hay ninguna pantalla a la que conectarse (DISPLAY o WAYLAND_DISPLAY). Abra VEXARO desde el escritorio, o use vexaro-cli en la terminal.'
for display in "" ":987"; do
    status=0
    (cd "$work/folder" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" timeout 20 "$vexaro") \
        >"$work/out" 2>"$work/err" || status=$?
    [[ $status == 1 ]] || fail "vexaro with DISPLAY='$display': exit status $status"
    [[ $(cat "$work/err") == "$no_display" ]] || fail "vexaro with DISPLAY='$display' wrote: $(cat "$work/err")"
    [[ ! -s $work/out ]] || fail "vexaro with DISPLAY='$display' printed: $(cat "$work/out")"
done
echo "ok: without a display, the Spanish message and exit status 1"

start_xvfb 800x600
try_help=$'\nPruebe «vexaro --help» para ver el uso.'
cases=(
    "/no/existe/carpeta" "vexaro: no se puede abrir «/no/existe/carpeta»: no existe."
    "$work/folder/FALTA.LOT" "vexaro: no se puede abrir «$work/folder/FALTA.LOT»: no existe."
    "-x" "vexaro: opción desconocida «-x».$try_help"
    "--ayuda" "vexaro: opción desconocida «--ayuda».$try_help"
    "$work/folder $work/folder/APUESTA.LOT"
    "vexaro: la ventana se abre con un solo archivo o carpeta, no con 2.$try_help"
)
first=yes
for ((i = 0; i < ${#cases[@]}; i += 2)); do
    arguments=${cases[i]}
    expected=${cases[i + 1]}
    # shellcheck disable=SC2086
    QT_QPA_PLATFORM=xcb "$vexaro" $arguments >"$work/out" 2>"$work/err" &
    vexaro_pid=$!
    box=$(timeout 20 xdotool search --sync --onlyvisible --name '^VEXARO$' | head -n1) ||
        fail "vexaro $arguments showed no message box: $(cat "$work/err")"
    sleep 0.5
    if [[ $first == yes && -n $picture ]]; then
        eval "$(xdotool getwindowgeometry --shell "$box")"
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$picture"
        first=no
    fi
    xdotool windowfocus --sync "$box" key Return
    status=0
    timeout 10 tail --pid="$vexaro_pid" -f /dev/null || fail "vexaro $arguments did not end after Return"
    wait "$vexaro_pid" || status=$?
    vexaro_pid=
    ((status == 1)) || fail "vexaro $arguments ended with $status, not 1"
    [[ $(cat "$work/err") == "$expected" ]] || fail "vexaro $arguments wrote: $(cat "$work/err")"
    [[ ! -s $work/out ]] || fail "vexaro $arguments wrote on standard output"
    echo "ok: vexaro $arguments: message box, exit status 1"
done

# "--" ends the options: a folder named like one opens the window.
mkdir -- "$work/-x"
(cd "$work" && QT_QPA_PLATFORM=xcb exec "$vexaro" -- -x) >"$work/err" 2>&1 &
vexaro_pid=$!
wait_window 20 || fail "vexaro -- -x did not open the window: $(cat "$work/err")"
echo "ok: vexaro -- -x opens the window in the folder -x"

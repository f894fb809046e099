# What the shell tests that drive a real window on an Xvfb screen share: the Qt window's tests and
# the Win32 window's under Wine. Sourced after `set -euo pipefail`; it starts nothing by itself.
#
# Names it keeps: work (a folder removed at exit), xvfb_pid and vexaro_pid (ended at exit), window
# (the window's id), X, Y, WIDTH and HEIGHT (its geometry), origin_x and origin_y (where click aims).
# shellcheck shell=bash disable=SC2034

# require_tools TOOL...: a missing tool skips the test (77, the tests' SKIP_RETURN_CODE) rather than
# failing it, on machines without a display server or Wine.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# What finish sends the window: a test that sends it signals of its own ends it with KILL.
window_kill_signal=TERM
# Runs in finish between the window and Xvfb; the Wine test stops Wine's server there.
stop_more() { :; }
# Where fail saves the whole screen first, when set.
fail_screenshot=

fail() {
    echo "FAIL: $*" >&2
    if [[ -n $fail_screenshot && -n ${DISPLAY:-} ]]; then
        import -window root "$fail_screenshot" 2>/dev/null || true
    fi
    exit 1
}

# start_session: the work folder, and the trap that ends the window and Xvfb and removes it however
# the test ends, so that no window or X server outlives a failed run.
start_session() {
    work=$(mktemp -d)
    xvfb_pid=
    vexaro_pid=
    trap finish EXIT
}
finish() {
    if [[ -n $vexaro_pid ]]; then kill "-$window_kill_signal" "$vexaro_pid" 2>/dev/null || true; fi
    stop_more
    if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}

# start_xvfb WIDTHxHEIGHT: a screen of that size at 96 dpi. Xvfb picks a free display and writes its
# number to descriptor 3, so tests running side by side never take the same one; DISPLAY is
# exported once it is there.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    local _
    for _ in $(seq 100); do
        [[ -s $work/display ]] && break
        sleep 0.1
    done
    [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
}

# wait_window SECONDS [SETTLE]: waits that long for the window titled VEXARO to show and leaves its
# id in window; after SETTLE seconds more reads its geometry. Returns 1 when it does not show, for
# the caller to say which window that was.
wait_window() {
    window=$(timeout "$1" xdotool search --sync --onlyvisible --name '^VEXARO$' | head -n1) || return 1
    sleep "${2:-0}"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    origin_x=$X
    origin_y=$Y
}

# shot PICTURE: the window at its usual size (646x438), as it stands.
shot() { import -window root -crop "646x438+${origin_x}+${origin_y}" +repage "$1"; }

# click X Y: a left click at that point of the window's client area, then click_pause seconds for
# the window to answer.
click_pause=0.3
click() {
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click 1
    sleep "$click_pause"
}
# Client-area points, the same in both windows: File1 starts at (221, 152) and its entries are
# entry_height pixels high; Command2 spans (468, 151) to (615, 272); Command1 and Command3 lie at
# y 355 to 390.
entry_height=17
entry() { click 280 $((161 + entry_height * $1)); }
verify() { click 541 211; }
korval_to_legal() { click 322 372; }
legal_to_korval() { click 523 372; }

# wait_for FILE: the new file shows within a few seconds.
wait_for() {
    local _
    for _ in $(seq 50); do
        [[ -f $1 ]] && return 0
        sleep 0.1
    done
    fail "$(basename "$1") was not written"
}

# use_wine_prefix PREFIX: the Wine tests' settings (quiet, no Mono or Gecko installer asked for),
# with Wine's server going with the window when the test ends.
use_wine_prefix() {
    export WINEDEBUG=-all WINEPREFIX=$1 WINEDLLOVERRIDES="mscoree,mshtml="
    stop_more() { wineserver -k 2>/dev/null || true; }
}

# make_wine_prefix: after start_xvfb. A Wine left running in the prefix would still serve an earlier
# display, so it is stopped; the prefix is made once.
make_wine_prefix() {
    wineserver -k 2>/dev/null || true
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        echo "making the Wine prefix $WINEPREFIX"
        wineboot -i >/dev/null 2>&1 || fail "wineboot could not make $WINEPREFIX"
    fi
}

# Waiting for what the window shows rather than for a fixed time: each look grabs the screen, so
# a busy machine only makes the wait longer, never the test wrong.

# look X Y WIDTH HEIGHT: a checksum of what that part of the window's client area shows now.
look() {
    import -window root -crop "${3}x${4}+$((origin_x + $1))+$((origin_y + $2))" +repage rgb:- 2>/dev/null | md5sum
}
# pixel X Y: that point of the client area as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$((origin_x + $1))+$((origin_y + $2))" +repage -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}' | head -n1
}
# Parts of the client area, the same in both windows at 96 dpi: File1, the two result lines.
file_list_area=(221 152 239 121)
result_lines_area=(18 288 605 38)

# changes X Y WIDTH HEIGHT WHAT COMMAND...: runs COMMAND, then waits (20 s at most) until that part
# of the window shows something else; fails with WHAT if it never does.
changes() {
    local area=("$1" "$2" "$3" "$4") what=$5 before _
    shift 5
    before=$(look "${area[@]}")
    "$@"
    for _ in $(seq 400); do
        [[ $(look "${area[@]}") != "$before" ]] && return 0
        sleep 0.05
    done
    fail "$what"
}

# settles X Y WIDTH HEIGHT WHAT: waits (20 s at most) until two looks at that part of the window a
# tenth of a second apart show the same; fails with WHAT if it keeps changing.
settles() {
    local previous="" now _
    for _ in $(seq 200); do
        now=$(look "$1" "$2" "$3" "$4")
        [[ $now == "$previous" ]] && return 0
        previous=$now
        sleep 0.1
    done
    fail "$5"
}

# wait_drawn [WIDTH HEIGHT]: waits until the window shows its navy background at its top left
# corner and stands still (by default the 646x438 window).
wait_drawn() {
    local _
    for _ in $(seq 200); do
        [[ $(pixel 2 2) == "#010062" ]] && break
        sleep 0.1
    done
    [[ $(pixel 2 2) == "#010062" ]] || fail "the window was not drawn"
    settles 0 0 "${1:-646}" "${2:-438}" "the window kept changing"
}

# The tests of vexaro.exe under Wine that open it on a folder of their own files.
#
# start_wine_session VEXARO-EXE SCREENSHOT: the session, in the prefix the window's tests share
# (wine-prefix-window beside the .exe, or VEXARO_WINDOW_WINEPREFIX); a failure saves the whole screen
# beside SCREENSHOT.
start_wine_session() {
    start_session
    use_wine_prefix "${VEXARO_WINDOW_WINEPREFIX:-$(dirname "$1")/wine-prefix-window}"
    fail_screenshot=${2%.png}-failed.png
}
# open_wine_window VEXARO-EXE: vexaro.exe on a 1280x1024 screen, started in $work/folder, shown;
# its list's entries are 18 pixels high under Wine.
open_wine_window() {
    start_xvfb 1280x1024
    make_wine_prefix
    (cd "$work/folder" && exec wine "$1") >"$work/vexaro.log" 2>&1 &
    vexaro_pid=$!
    wait_window 30 || fail "the window did not show: $(cat "$work/vexaro.log")"
    sleep 1
    entry_height=18
    click_pause=0.4
}
# box TITLE-PATTERN: a window of that title other than the window itself (a box), within 10 s.
box() {
    local found _
    for _ in $(seq 50); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "$window" | head -n1 || true)
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
# box_after OLD: the box titled " VEXARO" other than the window and OLD, a box just answered.
box_after() {
    local found _
    for _ in $(seq 50); do
        found=$(xdotool search --onlyvisible --name '^ VEXARO$' 2>/dev/null | grep -vx "$window" | grep -vx "$1" |
            head -n1 || true)
        [[ -n $found ]] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
# multiple_text FILE: loose text whose second line is a múltiple of 7 numbers.
multiple_text() { printf '3-11-19-27-38-45\r\n1 2 3 4 5 6 7\r\n' >"$1"; }
# multiple_imported FILE SCREENSHOT: once «Importar como LEGAL» has been chosen on multiple_text's
# FILE, its question shows (pictured), Sí writes FILE.ASC with the line and the múltiple's 7
# combinations, byte for byte, and the result lines settle (the window pictured).
multiple_imported() {
    local question
    question=$(box '^VEXARO$') || fail "«Importar como LEGAL» on a múltiple asked nothing"
    sleep 0.5
    import -window "$question" "${2%.png}-multiple.png"
    xdotool windowfocus --sync "$question" key Return # Sí: every combination of the múltiple
    wait_for "$1.ASC"
    cmp <(printf '%s\r\n' 031119273845 010203040506 010203040507 010203040607 010203050607 010204050607 \
        010304050607 020304050607) "$1.ASC" || fail "the múltiple's import differs"
    settles "${result_lines_area[@]}" "the result lines never settled after the import"
    shot "${2%.png}-imported.png"
}

#!/usr/bin/env bash
# The Win32 window on PCs without Arial Narrow (it comes with Office, not with Windows): runs the
# real vexaro.exe under Wine twice, in a prefix whose only system font is Arial's metric twin (as a
# bare Windows has Arial and no Arial Narrow) and in one that sees no system font at all, only the
# ones vexaro.exe carries. Each time it checks in a screenshot that the texts in those families
# (Label4, Label5 and Label6) show whole: each one's ink is one line, inside its label, clear of
# the edge where a cut would show.
#
#   win32_fonts_test.sh VEXARO-EXE SCREENSHOT.png     (SCREENSHOT-arial.png and SCREENSHOT-none.png)
#
# The prefix, $VEXARO_FONTLESS_WINEPREFIX or wine-prefix-fontless beside the .exe, is made once.
# Exits 77 (skipped) when Xvfb, xdotool, ImageMagick, Wine or fonts-liberation is missing.
set -euo pipefail

vexaro=$(realpath "$1")
shots=$(realpath -m "$2")
shots=${shots%.png}
mkdir -p "$(dirname "$shots")"

# shellcheck source=x_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
require_tools Xvfb xdotool import convert wine wineserver

start_session
use_wine_prefix "${VEXARO_FONTLESS_WINEPREFIX:-$(dirname "$vexaro")/wine-prefix-fontless}"
fail_screenshot=$shots-failed.png

# Wine finds the system's fonts through fontconfig, here in one folder of the test's own.
mkdir -p "$work/fontconfig/fonts"
cat >"$work/fontconfig/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/fontconfig/fonts</dir><cachedir>$work/fontconfig/cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE=$work/fontconfig/fonts.conf
[[ -f /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf ]] ||
    { echo "skipped: fonts-liberation is not installed"; exit 77; }
mkdir "$work/folder"
printf '%02d\r\n' 5 12 23 31 40 49 >"$work/folder/APUESTA.LOT"

start_xvfb 1280x1024
make_wine_prefix

# ink LEFT TOP WIDTH HEIGHT COLOUR: the box of the pixels near the text's colour inside that part of
# the screenshot (the banner behind two of the labels is not one colour), as "width height left
# top", or "none".
ink() {
    convert "$screenshot" -crop "$3x$4+$1+$2" +repage -fuzz 10% -fill black +opaque "$5" \
        -bordercolor black -border 1 -trim -format '%w %h %X %Y' info: 2>/dev/null | {
        read -r w h x y || true
        # A part with nothing to trim comes back as one pixel at -1-1.
        if [[ -z ${x:-} || ${x} == -* ]]; then echo none; else echo "$w $h $((${x#+} - 1)) $((${y#+} - 1))"; fi
    }
}

# whole NAME LEFT TOP WIDTH HEIGHT ALIGN COLOUR: the label's text is one line inside its box; a left-aligned
# text would lose its end at the right edge, a right-aligned one its start at the left edge.
whole() {
    local name=$1 width=$4 align=$6 box
    box=$(ink "$2" "$3" "$4" "$5" "$7")
    if [[ $box == none ]]; then
        echo "FAIL: $name shows no text" >&2
        failures=$((failures + 1))
        return
    fi
    read -r w h x _ <<<"$box"
    local right=$((width - x - w))
    echo "$name: ink ${w}x${h} at x $x, ${right} px clear on the right, in a box ${width} wide"
    if ((h > 14)); then
        echo "FAIL: $name takes more than one line (ink ${h} px high): it wraps" >&2
        failures=$((failures + 1))
    fi
    if [[ $align != right ]] && ((right < 2)); then
        echo "FAIL: $name reaches the right edge of its box: its end is cut" >&2
        failures=$((failures + 1))
    fi
    if [[ $align != left ]] && ((x < 2)); then
        echo "FAIL: $name reaches the left edge of its box: its start is cut" >&2
        failures=$((failures + 1))
    fi
}
# run_without WHICH: the window with the system fonts of WHICH ("arial": Arial's twin alone, answering
# to Arial's name as Arial would; "none"), its screenshot, and the three labels checked.
run_without() {
    rm -f "$work/fontconfig/fonts/"*
    [[ $1 == arial ]] && cp /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf "$work/fontconfig/fonts/"
    kill "${vexaro_pid:-}" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    # Fonts Wine noted in an earlier run would still be offered: the prefix keeps a list of them.
    wine reg delete 'HKCU\Software\Wine\Fonts\External Fonts' /f >/dev/null 2>&1 || true
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v Arial /t REG_SZ \
        /d 'Liberation Sans' /f >/dev/null 2>&1
    wineserver -w
    (cd "$work/folder" && exec wine "$vexaro") >"$work/vexaro.log" 2>&1 &
    vexaro_pid=$!
    wait_window 30 1 || fail "the window did not show: $(cat "$work/vexaro.log")"
    screenshot=$shots-$1.png
    shot "$screenshot"
    echo "system fonts: $1"
    # The labels' places at 96 dpi (the table's twips / 15); Label4's inside its single border.
    whole Label6 425 4 198 20 right '#FF80FF'
    whole Label5 30 68 407 20 left '#C0C0FF'
    whole Label4 18 107 609 20 centre '#804040'
}

failures=0
run_without arial
run_without none
((failures == 0)) || fail "$failures texts do not show whole without Arial Narrow; see $shots-*.png"
echo "PASS: Label4, Label5 and Label6 show whole with Arial alone and with no system font; screenshots $shots-*.png"

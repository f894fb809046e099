#!/usr/bin/env bash
# Sets up, builds what is needed (Release) and opens the VEXARO window on a fresh copy of the sample
# files, in build/samples, so the files in samples/ stay as shipped.
#
#   bash scripts/run.sh
#
# It installs only what building and opening the window need (scripts/setup.sh window) and builds
# without the tests; scripts/test.sh installs and builds the rest. Without a display it says so and
# runs the sample conversions with vexaro-cli instead.
# Environment: VEXARO_BUILD_DIR (default build).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
source scripts/lib.sh

bash scripts/setup.sh window

build=${VEXARO_BUILD_DIR:-build}
case $build in /*) ;; *) build=$repo/$build ;; esac
# Tests and benchmarks need what the window profile leaves out; scripts/test.sh turns them back on.
vexaro_configure_window "$build" >/dev/null

scratch=$build/samples
rm -rf "$scratch"
cp -R "$repo/samples" "$scratch"

has_window=no
[[ $(vexaro_ui_option) == ON ]] && has_window=yes
has_display=no
[[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]] && has_display=yes

if [[ $has_window == yes && $has_display == yes ]]; then
    cmake --build "$build" --target vexaro
    echo "run: opening the window in $scratch"
    cd "$scratch"
    exec "$build/ui/vexaro"
fi

if [[ $has_window == yes ]]; then
    echo "run: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window cannot open"
    echo "run: here; run this again from a terminal of the desktop. Meanwhile, the sample conversions:"
else
    echo "run: the window is not part of this checkout yet (no ui/CMakeLists.txt);"
    echo "run: the sample conversions with vexaro-cli:"
fi
cmake --build "$build" --target vexaro-cli >/dev/null
cli=$build/cli/vexaro-cli

# Shows a file's lines with their line ends made visible: "\r" for carriage return, "$" for line feed.
show() {
    sed -n 's/\r/\\r/g; s/$/$/; p' "$1" | head -n 12 | sed 's/^/      /'
    (($(wc -l <"$1") <= 12)) || echo "      …"
}

cd "$scratch"
shopt -s nullglob nocaseglob
for file in *.lot *.asc *.txt; do
    echo
    echo "== $file"
    "$cli" verify "$file" | sed 's/^/   /'
    if written=$("$cli" convert "$file" 2>/dev/null); then
        echo "   -> $written:"
        show "$written"
    else
        "$cli" convert "$file" 2>&1 >/dev/null | sed 's/^/   /' || true
    fi
done
echo
echo "run: the files are in $scratch"

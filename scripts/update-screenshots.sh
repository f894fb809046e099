#!/usr/bin/env bash
# Copies the screenshots the test suite made into docs/images, where README shows them: the Qt
# window after a verification and a conversion (ui.end_to_end, in build/) and the Windows window
# under Wine (ui.win32_end_to_end, run by scripts/test-windows.sh in build-windows/).
#
#   bash scripts/update-screenshots.sh [BUILD-DIR [WINDOWS-BUILD-DIR]]
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$repo/build}
windows_build=${2:-$repo/build-windows}

copy() {
    local made=$1 shown=$2 test=$3
    if [[ ! -f $made ]]; then
        echo "update-screenshots: $made is missing; run the test $test first" >&2
        exit 1
    fi
    cp "$made" "$repo/docs/images/$shown"
    echo "update-screenshots: docs/images/$shown from $made"
}
mkdir -p "$repo/docs/images"
copy "$build/vexaro-window.png" vexaro-linux.png "ui.end_to_end (ctest --test-dir build -R ui.end_to_end)"
copy "$windows_build/vexaro-win32.png" vexaro-windows.png "ui.win32_end_to_end (bash scripts/test-windows.sh)"

#!/usr/bin/env bash
# Measures the window's file list on a folder of many combination files: the Qt window (offscreen)
# and the Win32 window (under Wine on a virtual display) each open on it and read it again, as
# after a conversion. Prints one line for each.
#
#   bash bench/file_list/run.sh [COUNT]          (default 100000)
#
# Environment: VEXARO_BUILD_DIR (default build), VEXARO_WINDOWS_DIR (default build-windows); a
# window whose program is not built there is left out.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
count=${1:-100000}
build=${VEXARO_BUILD_DIR:-$repo/build}
windows=${VEXARO_WINDOWS_DIR:-$repo/build-windows}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# count - 1 empty KORVAL files and one LEGAL file that sorts last.
(cd "$folder" && seq -f 'J%06g.LOT' 0 $((count - 2)) | xargs touch && printf '031119273845\r\n' >SORTEO.ASC)

qt=$build/bench/file_list/qt_file_list_bench
if [[ -x $qt ]]; then
    QT_QPA_PLATFORM=offscreen "$qt" "$count" "$folder" 2>/dev/null
fi
win32=$windows/bench/file_list/win32_file_list_bench.exe
if [[ -f $win32 ]] && command -v wine >/dev/null && command -v xvfb-run >/dev/null; then
    export WINEPREFIX=${WINEPREFIX:-$windows/wine-prefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    # On the prefix's own drive C:, as a Windows user's folder would be.
    mkdir -p "$WINEPREFIX/drive_c"
    rm -rf "$WINEPREFIX/drive_c/vexaro-file-list-bench"
    mv "$folder" "$WINEPREFIX/drive_c/vexaro-file-list-bench"
    folder=$WINEPREFIX/drive_c/vexaro-file-list-bench
    xvfb-run -a wine "$win32" "$count" 'C:\vexaro-file-list-bench' 2>/dev/null | tr -d '\r'
    wineserver --kill >/dev/null 2>&1 || true
fi

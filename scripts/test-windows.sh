#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64 in build-windows, runs their tests there under Wine,
# then checks that vexaro-cli.exe under Wine writes byte for byte what the Linux build writes: on the
# sample files, over an existing target, with wildcards it expands itself, and on the full 6/49 space
# in both directions (timed next to Linux); and the download: one folder, its texts' bytes. Wine's prefix lives in the build folder and starts once.
#
#   bash scripts/test-windows.sh [LINUX-BUILD-DIR]    (default build; scripts/test.sh built it)
#
# Environment: VEXARO_WINDOWS_DIR (default build-windows), VEXARO_WINDOWS_FULL_SPACE=0 skips the full space.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
source scripts/lib.sh

windows_dir=${VEXARO_WINDOWS_DIR:-build-windows}
linux_dir=${1:-${VEXARO_BUILD_DIR:-build}}
[[ $windows_dir = /* ]] || windows_dir=$repo/$windows_dir
[[ $linux_dir = /* ]] || linux_dir=$repo/$linux_dir

echo "test-windows: === Windows build in $windows_dir ==="
cmake -S "$repo" -B "$windows_dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DVEXARO_BUILD_UI="$(vexaro_ui_option)" -DVEXARO_BUILD_TESTS=ON
cmake --build "$windows_dir"
cmake --build "$linux_dir" --target vexaro-cli make_full_space

# One prefix for this build, made once; one wine server kept running for every program started below.
export WINEPREFIX=$windows_dir/wine-prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The server and Wine's own services start here, away from any pipe: started by a test, they would
# keep its output open and ctest would wait for them until its timeout.
[[ -f $WINEPREFIX/system.reg ]] || echo "test-windows: making Wine's prefix in $WINEPREFIX"
mkdir -p "$WINEPREFIX"
# Fails when a server for this prefix runs already, which serves as well.
wineserver --persistent </dev/null >/dev/null 2>&1 || true
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT
wineboot --init </dev/null >/dev/null 2>&1

ctest --test-dir "$windows_dir" --output-on-failure --no-tests=error

linux_cli=$linux_dir/cli/vexaro-cli
windows_cli=$windows_dir/cli/vexaro-cli.exe
work=$(mktemp -d "$windows_dir/compare.XXXXXX")
trap 'wineserver --kill >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
mkdir "$work/linux" "$work/windows"
failures=0

# same_bytes WHAT FILE-A FILE-B: reports and counts a difference.
same_bytes() {
    if cmp -s "$2" "$3"; then
        echo "test-windows: same bytes: $1 ($(stat -c %s "$2") bytes)"
    else
        echo "test-windows: DIFFERENT: $1: $2 and $3" >&2
        failures=$((failures + 1))
    fi
}

# run_both ARGUMENTS...: runs both programs in their folders; their outputs and exit status must match.
run_both() {
    local linux_status=0 windows_status=0
    (cd "$work/linux" && "$linux_cli" "$@" >stdout 2>stderr) || linux_status=$?
    (cd "$work/windows" && wine "$windows_cli" "$@" >stdout 2>stderr) || windows_status=$?
    if ((linux_status != windows_status)); then
        echo "test-windows: DIFFERENT: exit status of $* (Linux $linux_status, Windows $windows_status)" >&2
        failures=$((failures + 1))
    fi
    same_bytes "standard output of $*" "$work/linux/stdout" "$work/windows/stdout"
    same_bytes "standard error of $*" "$work/linux/stderr" "$work/windows/stderr"
}

# The samples: the conversion each one's verification enables, then back again.
cp samples/* "$work/linux/"
cp samples/* "$work/windows/"
mapfile -t samples < <(cd samples && ls)
run_both verify "${samples[@]}"
run_both convert "${samples[@]}"
for name in "${samples[@]}"; do
    for written in "$name.ASC" "$name.LOT"; do
        [[ -f $work/linux/$written ]] && same_bytes "$written" "$work/linux/$written" "$work/windows/$written"
    done
done
# Over the targets just written: each is replaced, with the same bytes again.
run_both convert APUESTA.LOT SORTEO.ASC
same_bytes "APUESTA.LOT.ASC written over itself" "$work/linux/APUESTA.LOT.ASC" "$work/windows/APUESTA.LOT.ASC"
same_bytes "SORTEO.ASC.LOT written over itself" "$work/linux/SORTEO.ASC.LOT" "$work/windows/SORTEO.ASC.LOT"
printf 'old\r\n' >"$work/windows/SINCERO.LOT.ASC"
run_both to-legal SINCERO.LOT
same_bytes "SINCERO.LOT.ASC over an older file" "$work/linux/SINCERO.LOT.ASC" "$work/windows/SINCERO.LOT.ASC"
# Wildcards: cmd.exe hands them to the program as typed, and vexaro-cli.exe expands them itself
# (Wine passes an argument without spaces as it is, unquoted). Linux gets the names its shell would
# give, in the order vexaro-cli.exe sorts them (letter case aside); a pattern that matches nothing
# stops the run before any file is touched.
windows_only() {
    local status=0
    (cd "$work/windows" && wine "$windows_cli" "$@" >stdout 2>stderr) || status=$?
    echo "$status"
}
lot_files=$(cd "$work/linux" && ls -- *.LOT | LC_ALL=C sort -f | xargs)
# shellcheck disable=SC2086  # the names, one argument each
(cd "$work/linux" && "$linux_cli" verify $lot_files >stdout 2>stderr) || true
wildcard_status=$(windows_only verify '*.LOT')
same_bytes "standard output of verify *.LOT, expanded by vexaro-cli.exe" "$work/linux/stdout" "$work/windows/stdout"
[[ $wildcard_status == 0 ]] || { echo "test-windows: DIFFERENT: verify *.LOT exits $wildcard_status" >&2; failures=$((failures + 1)); }
before=$(cd "$work/windows" && ls -l --time-style=+%s.%N --ignore=stdout --ignore=stderr)
wildcard_status=$(windows_only convert '*.LOT' 'NADA*.ASC')
printf 'vexaro-cli: ningún archivo coincide con «NADA*.ASC»\n' >"$work/linux/expected-stderr"
same_bytes "standard error of a pattern that matches nothing" "$work/linux/expected-stderr" "$work/windows/stderr"
if [[ $wildcard_status != 1 || $(cd "$work/windows" && ls -l --time-style=+%s.%N --ignore=stdout --ignore=stderr) != "$before" ]]; then
    echo "test-windows: DIFFERENT: a pattern matching nothing exits $wildcard_status" >&2
    failures=$((failures + 1))
fi

# A console: run on a terminal, a program under Wine gets a console, which vexaro-cli.exe must write in
# UTF-16 for the accents to show; UTF-8 bytes written as they are come out in the console's code page.
printf '05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n' >"$work/windows/Łódź.LOT"
console=$(cd "$work/windows" && script -qec "wine '$windows_cli' verify Łódź.LOT" /dev/null | tr -d '\r')
if [[ $console == *" El archivo Łódź.LOT contiene combinaciones en el formato KORVAL"* ]]; then
    echo "test-windows: a console shows the accents of «Łódź.LOT»"
else
    echo "test-windows: DIFFERENT: a console shows: $console" >&2
    failures=$((failures + 1))
fi
rm -f "$work"/linux/* "$work"/windows/*

# The download: one folder, what it holds, its texts' bytes, and the packed (stripped) program running.
cmake --build "$windows_dir" --target windows_zip
zip_file=$windows_dir/VEXARO-1.00-win64.zip
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip_file")
if [[ $(cd "$work/unpacked" && ls) != VEXARO-1.00 ]]; then
    echo "test-windows: DIFFERENT: $zip_file does not unpack into one folder VEXARO-1.00: $(cd "$work/unpacked" && ls | xargs)" >&2
    failures=$((failures + 1))
fi
packed=$work/unpacked/VEXARO-1.00
expected_files=$'LEEME.txt\nOFL.txt\nvexaro-cli.exe'
[[ -f $windows_dir/ui/win32/vexaro.exe || -f $windows_dir/ui/vexaro.exe ]] && expected_files+=$'\nvexaro.exe'
if [[ $(cd "$packed" && ls | LC_ALL=C sort) != "$expected_files" ]]; then
    echo "test-windows: DIFFERENT: $zip_file holds $(cd "$packed" && ls | xargs)" >&2
    failures=$((failures + 1))
fi
# Each text as every Notepad reads it: the UTF-8 byte-order mark, then the source's lines, each
# ending in CR LF, with the version filled in.
for text in LEEME.txt:packaging/windows/LEEME.txt OFL.txt:ui/resources/fonts/OFL.txt; do
    packed_name=${text%%:*}
    { printf '\xEF\xBB\xBF'; sed -e 's/\r$//' -e 's/@PROJECT_VERSION@/1.00/g' -e 's/$/\r/' "${text#*:}"; } >"$work/expected-$packed_name"
    same_bytes "$packed_name in the download, UTF-8 with BOM and CR LF" "$work/expected-$packed_name" "$packed/$packed_name"
done
(cd "$packed" && wine vexaro-cli.exe --version >"$work/version.windows" 2>&1) || true
"$linux_cli" --version >"$work/version.linux"
same_bytes "--version of the packed vexaro-cli.exe" "$work/version.linux" "$work/version.windows"
echo "test-windows: $zip_file: VEXARO-1.00/ $(cd "$packed" && ls | xargs), vexaro-cli.exe $(stat -c %s "$packed/vexaro-cli.exe") bytes"

# seconds COMMAND...: runs it and prints the time it took, in seconds.
seconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    local ms=$(((end - start) / 1000000))
    printf '%d.%03d' $((ms / 1000)) $((ms % 1000))
}

if [[ ${VEXARO_WINDOWS_FULL_SPACE:-1} != 0 ]]; then
    # The full space, generated once; each build reads it through a hard link in its own folder and
    # writes its output there.
    "$linux_dir/bench/make_full_space" legal "$work/FULL.ASC"
    "$linux_dir/bench/make_full_space" korval "$work/FULL.LOT"
    for pair in "to-legal FULL.LOT" "to-korval FULL.ASC"; do
        read -r command input <<<"$pair"
        [[ $command == to-legal ]] && output=$input.ASC || output=$input.LOT
        ln -f "$work/$input" "$work/linux/$input"
        ln -f "$work/$input" "$work/windows/$input"
        linux_time=$(cd "$work/linux" && seconds "$linux_cli" "$command" "$input")
        windows_time=$(cd "$work/windows" && seconds wine "$windows_cli" "$command" "$input")
        echo "test-windows: $command $input: Linux ${linux_time} s, Windows under Wine ${windows_time} s"
        same_bytes "$output, the full space" "$work/linux/$output" "$work/windows/$output"
        rm -f "$work/linux/$output" "$work/windows/$output" "$work/linux/$input" "$work/windows/$input"
    done
fi

if ((failures > 0)); then
    echo "test-windows: FAILED: $failures differences" >&2
    exit 1
fi
echo "test-windows: the Windows programs pass and write the same bytes as the Linux ones"

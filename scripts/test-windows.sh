#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64 in build-windows, runs clang-tidy on the files only
# that build compiles (scripts/check-tidy.sh --windows), runs their tests there under Wine,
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
    -DCMAKE_BUILD_TYPE=Release -DVEXARO_BUILD_UI="$(vexaro_ui_option)" -DVEXARO_BUILD_TESTS=ON -DVEXARO_BUILD_BENCH=ON \
    -DVEXARO_SANITIZE=OFF -DVEXARO_SMALL_BUFFERS=OFF -DVEXARO_BUILD_FUZZ=OFF
cmake --build "$windows_dir"
# clang-tidy on the files only this build compiles, from its compile_commands.json.
tidy_failed=0
bash scripts/check-tidy.sh --windows "$windows_dir" || tidy_failed=1
# The Linux build the outputs are compared with needs its benchmark helpers, whatever run.sh left there.
grep -q '^VEXARO_BUILD_BENCH:BOOL=ON$' "$linux_dir/CMakeCache.txt" 2>/dev/null || vexaro_configure_release "$linux_dir" >/dev/null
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
printf 'vexaro-cli: Ningún archivo coincide con «NADA*.ASC».\n' >"$work/linux/expected-stderr"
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
# Started alone in a console of its own, as a double-click in Explorer starts it (run from a terminal,
# Wine makes one for it alone): it says what it is and how it is used, then waits for a key, which
# is typed once the text has shown. Without a console of its own it says that the command is missing.
started_alone=$(cd "$work/windows" && { for _ in $(seq 600); do grep -q 'Pulse una tecla' alone.log 2>/dev/null && break; sleep 0.1; done; printf 'x'; } |
    timeout 60 script -qefc "wine '$windows_cli'" alone.log | tr -d '\r' | sed 's/\x1b\[[?0-9;]*[a-zA-Z]//g')
if [[ $started_alone == *"vexaro-cli es la herramienta de línea de órdenes de VEXARO"*"  vexaro-cli convert *.LOT"*"Pulse una tecla para cerrar esta ventana."* ]]; then
    echo "test-windows: started alone, vexaro-cli.exe says what it is and waits for a key"
else
    echo "test-windows: DIFFERENT: started alone, vexaro-cli.exe shows: $started_alone" >&2
    failures=$((failures + 1))
fi
alone_status=$(windows_only </dev/null)
if [[ $alone_status == 2 ]] && grep -q 'Falta la orden' "$work/windows/stderr"; then
    echo "test-windows: without a console of its own, no command is a usage error as on Linux"
else
    echo "test-windows: DIFFERENT: no command, no console: exit $alone_status, $(cat "$work/windows/stderr")" >&2
    failures=$((failures + 1))
fi
# The remedies, on accented names: the corrected copy and its list, and loose text into LEGAL.
for side in linux windows; do
    printf '\xEF\xBB\xBF031119273845\n 010203040550\r\n\r\n010203040506\r\n' >"$work/$side/Año nuevo.ASC"
    printf '5\n12\n 23\n31\n40\n49\n\n1\n2\n3\n' >"$work/$side/Peña.LOT"
    printf '3-11-19-27-38-45\r\n1 2 3 4 5 6 7\r\n1 2 3 4 5 50\r\n' >"$work/$side/Jugadas de la peña.txt"
done
run_both fix "Año nuevo.ASC" Peña.LOT
for written in "Año nuevo.corregido.ASC" "Año nuevo.rechazadas.txt" Peña.corregido.LOT Peña.rechazadas.txt; do
    same_bytes "$written" "$work/linux/$written" "$work/windows/$written"
done
run_both import "Jugadas de la peña.txt"
run_both import --force --expand "Jugadas de la peña.txt"
same_bytes "Jugadas de la peña.txt.ASC" "$work/linux/Jugadas de la peña.txt.ASC" "$work/windows/Jugadas de la peña.txt.ASC"
rm -f "$work"/linux/* "$work"/windows/*

# Every operation on every kind of name: what an ASCII name gets, an accented one gets too. Each row
# runs in both folders, set up alike, and compares the outputs, the exit status and then every file
# of the folders, the sources' bytes among them. A report's date is the minute its source was
# written, which the two folders need not share: its row is left out of the comparison, its size row
# is looked for.
# same_folders WHAT: both folders hold the same names with the same bytes (reports without their date).
same_folders() {
    local dir listing
    for dir in linux windows; do
        listing=$(cd "$work/$dir" && for file in *; do
            [[ $file == stdout || $file == stderr ]] && continue
            printf '%s ' "$file"
            if [[ $file == *.html ]]; then grep -v '<tr><th>Fecha</th>' "$file" | sha1sum; else sha1sum <"$file"; fi
        done)
        printf '%s\n' "$listing" >"$work/folder.$dir"
    done
    if cmp -s "$work/folder.linux" "$work/folder.windows"; then
        echo "test-windows: same files after $1"
    else
        echo "test-windows: DIFFERENT: the files after $1:" >&2
        diff "$work/folder.linux" "$work/folder.windows" >&2 || true
        failures=$((failures + 1))
    fi
}
export LC_ALL=C.UTF-8  # Wine hands the programs their UTF-8 arguments in UTF-16 whole
for name in APUESTA "Año nuevo" "Ñandú malo" "Łódź"; do
    for dir in linux windows; do
        printf '05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n' >"$work/$dir/$name.LOT"
        printf '010203040506\r\n071421283542\r\n' >"$work/$dir/$name.ASC"
        # A 50 in the first line and a line too short: faults the administration rejects.
        printf '010203040550\r\n0102030405\r\n' >"$work/$dir/$name falla.ASC"
    done
    run_both verify "$name.LOT" "$name.ASC" "$name falla.ASC"
    run_both check "$name falla.ASC"
    run_both check --json "$name falla.ASC"
    run_both check --html --output "$name falla.ASC.html" "$name falla.ASC"
    for dir in linux windows; do
        grep -F "<tr><th>Tamaño</th><td>$(stat -c %s "$work/$dir/$name falla.ASC") bytes</td></tr>" "$work/$dir/$name falla.ASC.html" >/dev/null ||
            { echo "test-windows: DIFFERENT: the report of «$name falla.ASC» on $dir has no size row" >&2; failures=$((failures + 1)); }
    done
    run_both convert "$name.LOT"
    run_both convert "$name falla.ASC"
    run_both to-legal --output "$name.LOT" "$name.LOT"
    run_both to-korval --output "./$name.ASC" "$name.ASC"
    run_both to-legal --force "$name.LOT"
    run_both to-korval "$name.ASC"
    same_folders "every operation on «$name»"
    rm -f "$work"/linux/* "$work"/windows/*
done

# "-": standard input, handed as a file (<) or through a pipe, read with its exact bytes, beside an
# accented name; "--output -" writes standard output, the report page too.
# run_both_fed file|pipe INPUT ARGUMENTS...: run_both with INPUT (in each folder) as standard input.
run_both_fed() {
    local how=$1 input=$2 linux_status=0 windows_status=0
    shift 2
    if [[ $how == file ]]; then
        (cd "$work/linux" && "$linux_cli" "$@" <"$input" >stdout 2>stderr) || linux_status=$?
        (cd "$work/windows" && wine "$windows_cli" "$@" <"$input" >stdout 2>stderr) || windows_status=$?
    else
        (cd "$work/linux" && cat "$input" | "$linux_cli" "$@" >stdout 2>stderr) || linux_status=$?
        (cd "$work/windows" && cat "$input" | wine "$windows_cli" "$@" >stdout 2>stderr) || windows_status=$?
    fi
    if ((linux_status != windows_status)); then
        echo "test-windows: DIFFERENT: exit status of $* < $how $input (Linux $linux_status, Windows $windows_status)" >&2
        failures=$((failures + 1))
    fi
    same_bytes "standard output of $* < $how $input" "$work/linux/stdout" "$work/windows/stdout"
    same_bytes "standard error of $* < $how $input" "$work/linux/stderr" "$work/windows/stderr"
}
for dir in linux windows; do
    printf '05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n' >"$work/$dir/Peña.LOT"
    printf '031119273845\r\n010203040550\r\n' >"$work/$dir/Año.ASC"
    printf '031119273845\n' >"$work/$dir/LF.ASC"
done
for how in file pipe; do
    run_both_fed "$how" Peña.LOT verify - Peña.LOT
    run_both_fed "$how" Peña.LOT to-legal -
    run_both_fed "$how" Peña.LOT to-legal --output - -
    run_both_fed "$how" Año.ASC to-korval --output - -
    run_both_fed "$how" Año.ASC to-korval --force --output "Año nuevo.LOT" -
    same_bytes "Año nuevo.LOT from standard input < $how" "$work/linux/Año nuevo.LOT" "$work/windows/Año nuevo.LOT"
    run_both_fed "$how" LF.ASC convert --output - -
    run_both_fed "$how" Año.ASC check -
    run_both_fed "$how" Año.ASC check --json -
    run_both_fed "$how" Año.ASC check --html --output - -
    run_both_fed "$how" Peña.LOT to-legal --output Peña.LOT -
    same_folders "standard input < $how"
done
rm -f "$work"/linux/* "$work"/windows/*

# The guards that rest on a file's identity, under Wine: 50 conversions of one file at once all
# succeed with the right bytes; an option's value with a wildcard is a name, never the files it
# would match; the temporary, replaced by another program while the conversion writes, is never
# renamed over the target.
printf '05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n' >"$work/windows/Año.LOT"
(cd "$work/linux" && printf '05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n' >Año.LOT && "$linux_cli" to-legal Año.LOT >/dev/null)
pids=()
for run in $(seq 1 50); do
    (cd "$work/windows" && { wine "$windows_cli" to-legal Año.LOT >"stdout.$run" 2>"stderr.$run" && echo 0 || echo $?; } >"status.$run") &
    pids+=($!)
done
wait "${pids[@]}"
refused=$((50 - $(cd "$work/windows" && cat status.* | grep -cx 0)))
if ((refused == 0)) && cmp -s "$work/linux/Año.LOT.ASC" "$work/windows/Año.LOT.ASC"; then
    echo "test-windows: 50 conversions of «Año.LOT» at once: all 50 succeed, the target right"
else
    echo "test-windows: DIFFERENT: 50 conversions at once: $refused refused: $(cd "$work/windows" && cat stderr.* | sort | uniq -c)" >&2
    failures=$((failures + 1))
fi
rm -f "$work"/windows/stdout.* "$work"/windows/stderr.* "$work"/windows/status.*
printf 'GUARDAR\r\n' >"$work/windows/KEEP.ASC"
before=$(cd "$work/windows" && ls -l --time-style=+%s.%N --ignore=stdout --ignore=stderr)
wildcard_status=$(windows_only to-legal --output 'K*.ASC' Año.LOT)
# "*" cannot stand in a Windows name: the name is refused as such, and no file is touched.
if [[ $wildcard_status == 1 && $(cd "$work/windows" && ls -l --time-style=+%s.%N --ignore=stdout --ignore=stderr) == "$before" ]] &&
    grep -F '«K*.ASC»' "$work/windows/stderr" >/dev/null; then
    echo "test-windows: --output K*.ASC is taken as that name, refused by Windows, KEEP.ASC as it was: $(cat "$work/windows/stderr")"
else
    echo "test-windows: DIFFERENT: --output K*.ASC exits $wildcard_status; the folder: $(cd "$work/windows" && ls | xargs)" >&2
    failures=$((failures + 1))
fi
trail_status=$(windows_only to-legal --output 'trail. ' Año.LOT)
if [[ $trail_status == 2 && ! -e $work/windows/trail && ! -e "$work/windows/trail. " ]] &&
    grep -F 'se escribiría «trail»' "$work/windows/stderr" >/dev/null; then
    echo "test-windows: --output «trail. » is refused, naming «trail»"
else
    echo "test-windows: DIFFERENT: --output «trail. » exits $trail_status: $(cat "$work/windows/stderr")" >&2
    failures=$((failures + 1))
fi
# The impostor: a large source, so that the conversion is still writing when its temporary is seen.
"$linux_dir/bench/make_full_space" korval "$work/windows/Peña.LOT"
printf 'ANTES\r\n' >"$work/windows/Peña.LOT.ASC"
(cd "$work/windows" && { wine "$windows_cli" to-legal Peña.LOT >stdout 2>stderr && echo 0 || echo $?; } >status.tmp && mv status.tmp status) &
converting=$!
replaced=0
for _ in $(seq 1 2000); do
    temporary=$(cd "$work/windows" && ls -A | grep -m1 '^\.vexaro-.*\.tmp$' || true)
    if [[ -n $temporary ]]; then
        rm -f "$work/windows/$temporary" && printf 'IMPOSTOR\r\n' >"$work/windows/$temporary" && replaced=1
        break
    fi
    [[ -e $work/windows/status ]] && break
    sleep 0.01
done
wait "$converting" || true
if ((replaced == 0)); then
    echo "test-windows: DIFFERENT: the conversion of Peña.LOT ended before its temporary was seen" >&2
    failures=$((failures + 1))
elif [[ $(cat "$work/windows/status") != 1 || $(cat "$work/windows/Peña.LOT.ASC") != $'ANTES\r' ]]; then
    echo "test-windows: DIFFERENT: a replaced temporary: exit $(cat "$work/windows/status"), target $(head -c 20 "$work/windows/Peña.LOT.ASC"), $(cat "$work/windows/stderr")" >&2
    failures=$((failures + 1))
else
    echo "test-windows: a temporary replaced mid-conversion is refused: $(cat "$work/windows/stderr")"
fi
rm -rf "$work"/linux/* "$work"/windows/* "$work"/windows/.vexaro-* 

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
    # The corrected copy of an exact file is the file itself.
    for input in FULL.ASC FULL.LOT; do
        ln -f "$work/$input" "$work/windows/$input"
        windows_time=$(cd "$work/windows" && seconds wine "$windows_cli" fix "$input")
        output=${input%.*}.corregido.${input##*.}
        echo "test-windows: fix $input: Windows under Wine ${windows_time} s"
        same_bytes "$output, the full space, as $input" "$work/$input" "$work/windows/$output"
        rm -f "$work/windows/$output" "$work/windows/$input"
    done
fi

if ((failures > 0)); then
    echo "test-windows: FAILED: $failures differences" >&2
    exit 1
fi
if ((tidy_failed)); then
    echo "test-windows: FAILED: clang-tidy has notes on the Win32 files (scripts/check-tidy.sh --windows)" >&2
    exit 1
fi
echo "test-windows: the Windows programs pass and write the same bytes as the Linux ones"

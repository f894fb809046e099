#!/usr/bin/env bash
# Runs clang-tidy 14 (Debian 12's) with the repository's .clang-tidy, the bugprone and performance
# checks, on every C++ file of the tree that a build folder compiles; any note fails it.
#
#   bash scripts/check-tidy.sh [BUILD-DIR]                  (default build, which scripts/test.sh configures)
#   bash scripts/check-tidy.sh --windows [WINDOWS-BUILD-DIR]  (default build-windows)
#
# The build folder must hold compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS, on in
# CMakeLists.txt) and its generated files (the Qt tests' .moc files): build it first.
# --windows reads the files only the Windows build compiles (ui/win32/, tests/ui/win32/ and every
# win32_*.cpp) as the MinGW-w64 build compiles them, the one scripts/test-windows.sh builds: clang
# aimed at x86_64-w64-mingw32, with the C++ library and Windows headers of that compiler, which
# clang 14 does not find on its own (it looks for a GCC folder named by the version alone, and
# Debian's is 12-posix).
# Environment: VEXARO_TIDY_JOBS (default the number of CPUs).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

name=check-tidy
dir=build
files="^$repo/(runtime|engine|ui|cli|tests|bench|tools)/"
extra=()
if [[ ${1-} == --windows ]]; then
    shift
    name=check-tidy-windows
    dir=build-windows
    files="^$repo/(.*/)?win32(/|_)[^/]*\.cpp$"
fi
dir=${1:-$dir}
[[ $dir = /* ]] || dir=$repo/$dir
runner=run-clang-tidy-14
if ! command -v "$runner" >/dev/null; then
    echo "$name: $runner is not installed (Debian 12: apt-get install clang-tidy-14)" >&2
    exit 1
fi
if [[ ! -f $dir/compile_commands.json ]]; then
    echo "$name: no $dir/compile_commands.json: configure and build $dir first" >&2
    exit 1
fi
if [[ $name == check-tidy-windows ]]; then
    compiler=$(sed -n 's/^ *"command": "\([^ ]*g++[^ ]*\) .*/\1/p;T;q' "$dir/compile_commands.json")
    if [[ -z $compiler ]] || ! command -v "$compiler" >/dev/null; then
        echo "$name: $dir/compile_commands.json names no MinGW-w64 g++ that is installed" >&2
        exit 1
    fi
    # The compiler's own search list, but for GCC's internal headers (include, include-fixed under
    # lib/gcc), whose place clang's own take.
    extra=(-extra-arg=--target=x86_64-w64-mingw32)
    while read -r folder; do
        [[ $folder == */lib/gcc/*/include || $folder == */include-fixed ]] && continue
        extra+=("-extra-arg=-isystem$(realpath "$folder")")
    done < <(echo | "$compiler" -xc++ -E -v - 2>&1 | sed -n '/^#include <...>/,/^End of search list/{/^ /p}')
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if "$runner" -p "$dir" -clang-tidy-binary clang-tidy-14 -j "${VEXARO_TIDY_JOBS:-$(nproc)}" -quiet "${extra[@]}" \
    "$files" >"$log" 2>&1; then
    echo "$name: no notes"
    exit 0
fi
grep -E '(warning|error):' "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || cat "$log" >&2
exit 1

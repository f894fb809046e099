#!/usr/bin/env bash
# Runs clang-tidy 14 with the repository's .clang-tidy on the files only the Windows build compiles
# (ui/win32/, tests/ui/win32/ and every win32_*.cpp), which scripts/check-tidy.sh never sees; any
# note fails it. They are read as the MinGW-w64 build compiles them: its compile_commands.json,
# clang aimed at x86_64-w64-mingw32, and the C++ library and Windows headers of that compiler, which
# clang 14 does not find on its own (it looks for a GCC folder named by the version alone, and
# Debian's is 12-posix).
#
#   bash scripts/check-tidy-windows.sh [WINDOWS-BUILD-DIR]    (default build-windows)
#
# The build folder is the one scripts/test-windows.sh configures and builds. Environment:
# VEXARO_TIDY_JOBS (default the number of CPUs).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

dir=${1:-build-windows}
[[ $dir = /* ]] || dir=$repo/$dir
runner=run-clang-tidy-14
if ! command -v "$runner" >/dev/null; then
    echo "check-tidy-windows: $runner is not installed (Debian 12: apt-get install clang-tidy-14)" >&2
    exit 1
fi
if [[ ! -f $dir/compile_commands.json ]]; then
    echo "check-tidy-windows: no $dir/compile_commands.json: configure and build $dir first" >&2
    exit 1
fi
compiler=$(sed -n 's/^ *"command": "\([^ ]*g++[^ ]*\) .*/\1/p;T;q' "$dir/compile_commands.json")
if [[ -z $compiler ]] || ! command -v "$compiler" >/dev/null; then
    echo "check-tidy-windows: $dir/compile_commands.json names no MinGW-w64 g++ that is installed" >&2
    exit 1
fi
# The compiler's own search list, but for GCC's internal headers (include, include-fixed under
# lib/gcc), whose place clang's own take.
extra=(-extra-arg=--target=x86_64-w64-mingw32)
while read -r folder; do
    [[ $folder == */lib/gcc/*/include || $folder == */include-fixed ]] && continue
    extra+=("-extra-arg=-isystem$(realpath "$folder")")
done < <(echo | "$compiler" -xc++ -E -v - 2>&1 | sed -n '/^#include <...>/,/^End of search list/{/^ /p}')

log=$(mktemp)
trap 'rm -f "$log"' EXIT
if "$runner" -p "$dir" -clang-tidy-binary clang-tidy-14 -j "${VEXARO_TIDY_JOBS:-$(nproc)}" -quiet "${extra[@]}" \
    "^$repo/(.*/)?win32(/|_)[^/]*\.cpp$" >"$log" 2>&1; then
    echo "check-tidy-windows: no notes"
    exit 0
fi
grep -E '(warning|error):' "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || cat "$log" >&2
exit 1

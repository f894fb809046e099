#!/usr/bin/env bash
# Fails on any difference between the tree's C++ files and what clang-format makes of them with the
# repository's .clang-format, and names the files that differ. Pinned by name to Debian 12's
# clang-format 14: other versions place a few constructs differently, and the tree is formatted
# with this one.
#
#   bash scripts/check-format.sh [FILE...]    (default: every .h and .cpp file git tracks,
#                                              or found outside build folders without git)
#   bash scripts/check-format.sh --fix [FILE...]    formats them in place instead
#
# Environment: VEXARO_CLANG_FORMAT (default clang-format-14).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

formatter=${VEXARO_CLANG_FORMAT:-clang-format-14}
if ! command -v "$formatter" >/dev/null; then
    echo "check-format: $formatter is not installed (Debian 12: apt-get install clang-format-14)" >&2
    exit 1
fi
fix=0
if [[ ${1:-} == --fix ]]; then
    fix=1
    shift
fi
if (($# > 0)); then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- '*.h' '*.cpp' 2>/dev/null)
    # A copy of the sources without git (an unpacked archive): the same files, found on disk.
    if ((${#files[@]} == 0)); then
        mapfile -t files < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
            \( -name '*.h' -o -name '*.cpp' \) -type f -print | sed 's|^\./||' | sort)
    fi
fi

if ((fix)); then
    "$formatter" -i --style=file "${files[@]}"
    echo "check-format: formatted ${#files[@]} files with $formatter"
    exit 0
fi
differing=()
for file in "${files[@]}"; do
    "$formatter" --dry-run --Werror --style=file "$file" >/dev/null 2>&1 || differing+=("$file")
done
if ((${#differing[@]} > 0)); then
    echo "check-format: ${#differing[@]} of ${#files[@]} files differ from $formatter's formatting:" >&2
    printf '  %s\n' "${differing[@]}" >&2
    echo "check-format: see the lines with $formatter --dry-run FILE; format with bash scripts/check-format.sh --fix" >&2
    exit 1
fi
echo "check-format: all ${#files[@]} files as $formatter formats them"

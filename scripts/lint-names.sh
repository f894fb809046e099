#!/usr/bin/env bash
# Every name VEXARO gives to the system or takes from it passes through the runtime's UTF-8 seam
# (runtime/platform/, runtime/system_calls.h, runtime/utf8_path.h). Anywhere else in engine/, cli/,
# ui/ and runtime/ this fails on:
#   - std::filesystem (a path made from a UTF-8 std::string is read in Windows' ANSI code page),
#   - a Win32 call of the ANSI family (LoadLibraryA, ShellExecuteA, "ShellExecuteA" looked up…),
#   - a narrow C library call that takes a name (fopen, stat, rename, ::unlink, std::ifstream…).
# A line that runs on POSIX only, where names are the file system's bytes, says so with the comment
# "lint-names: posix only".
#
#   bash scripts/lint-names.sh [ROOT]    (default: the repository)
#
# Prints each offending line as FILE:LINE: TEXT and exits 1 when there is one.
set -euo pipefail

root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

forbidden='std::filesystem|#\s*include\s*<filesystem>'
forbidden+='|\b[A-Z][A-Za-z0-9]*[a-z0-9]A\s*\(|"[A-Z][A-Za-z0-9]*[a-z0-9]A"'
forbidden+='|(^|[^.>:A-Za-z0-9_])(::|std::)?(fopen|freopen|rename|unlink|stat|lstat|access|chdir|getcwd|opendir|mkdir|rmdir|realpath|tmpnam|mkstemp|_stat|_stat64|_access|_chdir|_getcwd|_mkdir|_fullpath|_open|_sopen|_sopen_s|_unlink)\s*\('
forbidden+='|(^|[^A-Za-z0-9_])::open\s*\(|std::(i|o)?fstream'
# remove() of one name; the algorithm std::remove(first, last, value) takes three.
forbidden+='|(^|[^.>:A-Za-z0-9_])(::|std::)?remove\s*\([^,()]*(\([^()]*\)[^,()]*)*\)'

found=0
while IFS= read -r -d '' file; do
    case $file in
        runtime/platform/* | runtime/system_calls.h | runtime/utf8_path.h) continue ;;
    esac
    # Comments are not calls: "//" to the end of the line goes (a "//" inside a text is rare here).
    if hits=$(sed -e 's|//.*$||' "$file" | grep -nP -- "$forbidden"); then
        while IFS= read -r hit; do
            number=${hit%%:*}
            line=$(sed -n "${number}p" "$file")
            [[ $line == *"lint-names: posix only"* ]] && continue
            echo "$file:$number: ${line#"${line%%[![:space:]]*}"}"
            found=1
        done <<<"$hits"
    fi
done < <(find engine cli ui runtime -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 2>/dev/null | sort -z)

if ((found)); then
    echo "lint-names: a name reaches the system outside the runtime's UTF-8 seam (runtime/file_status.h, runtime/system_calls.h and the files under runtime/platform/)" >&2
    exit 1
fi

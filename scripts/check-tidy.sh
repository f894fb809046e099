#!/usr/bin/env bash
# Runs clang-tidy 14 (Debian 12's) with the repository's .clang-tidy, the bugprone and performance
# checks, on every C++ file of the tree that a build folder compiles; any note fails it.
#
#   bash scripts/check-tidy.sh [BUILD-DIR]    (default build, which scripts/test.sh configures)
#
# The build folder must hold compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS, on in
# CMakeLists.txt) and its generated files (the Qt tests' .moc files): build it first.
# Environment: VEXARO_TIDY_JOBS (default the number of CPUs).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"

dir=${1:-build}
[[ $dir = /* ]] || dir=$repo/$dir
runner=run-clang-tidy-14
if ! command -v "$runner" >/dev/null; then
    echo "check-tidy: $runner is not installed (Debian 12: apt-get install clang-tidy-14)" >&2
    exit 1
fi
if [[ ! -f $dir/compile_commands.json ]]; then
    echo "check-tidy: no $dir/compile_commands.json: configure and build $dir first" >&2
    exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if "$runner" -p "$dir" -clang-tidy-binary clang-tidy-14 -j "${VEXARO_TIDY_JOBS:-$(nproc)}" -quiet \
    "^$repo/(runtime|engine|ui|cli|tests|bench|tools)/" >"$log" 2>&1; then
    echo "check-tidy: no notes"
    exit 0
fi
grep -E '(warning|error):' "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || cat "$log" >&2
exit 1

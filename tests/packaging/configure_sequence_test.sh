#!/usr/bin/env bash
# README's two first commands in one clone: scripts/run.sh configures build/ without the tests and the
# benchmark helpers, then scripts/test.sh configures the same folder for its Release pass. The options
# that folder ends up with must be those of a folder the test pass configured alone, whatever run.sh
# left in its cache; and the sanitizer pass's options must not depend on what was there before either.
#
#   bash configure_sequence_test.sh REPOSITORY
set -uo pipefail
repo=$1
# shellcheck source=../../scripts/lib.sh
source "$repo/scripts/lib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The options a build folder's purpose depends on, as CMakeCache.txt holds them.
options() { grep -E '^(VEXARO_[A-Z_]+|CMAKE_BUILD_TYPE):' "$1/CMakeCache.txt" | grep -v ':STATIC=' | sort; }

failures=0
same() {
    local what=$1 expected=$2 got=$3
    if ! diff <(options "$expected") <(options "$got") >"$work/diff"; then
        echo "FAIL: $what:"
        cat "$work/diff"
        failures=$((failures + 1))
    fi
}
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log"; echo "FAIL: $*"; exit 1; }; }

quiet vexaro_configure_release "$work/release-alone" -DVEXARO_WERROR=ON
quiet vexaro_configure_window "$work/sequence"
quiet vexaro_configure_release "$work/sequence" -DVEXARO_WERROR=ON
same "run.sh then test.sh's Release pass" "$work/release-alone" "$work/sequence"

quiet vexaro_configure_sanitize "$work/sanitize-alone" -DVEXARO_WERROR=ON
quiet vexaro_configure_release "$work/sanitize-after" -DVEXARO_WERROR=ON
quiet vexaro_configure_sanitize "$work/sanitize-after" -DVEXARO_WERROR=ON
same "the sanitizer pass in a folder a Release pass configured" "$work/sanitize-alone" "$work/sanitize-after"

grep -qx 'VEXARO_BUILD_BENCH:BOOL=ON' "$work/sequence/CMakeCache.txt" ||
    { echo "FAIL: the Release pass has no benchmark helpers (make_full_space)"; failures=$((failures + 1)); }
((failures == 0)) && echo "configure sequence: passed"
exit $((failures > 0))

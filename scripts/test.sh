#!/usr/bin/env bash
# Sets up, builds and runs every test twice: a Release build in build/, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/. Between the two, the Release build
# is made into the Debian package, which is checked, installed and run (scripts/test-package.sh). Last,
# the Windows build in build-windows/, tested under Wine (scripts/test-windows.sh).
# Exits non-zero if anything fails.
#
#   bash scripts/test.sh
#
# Environment: VEXARO_BUILD_DIR (default build), VEXARO_SANITIZE_DIR (default build-sanitize),
# VEXARO_SANITIZE_TESTS=0 to skip the sanitizer pass, VEXARO_TEST_JOBS (tests run at once, default the
# number of CPUs; the window and signal tests run alone all the same),
# VEXARO_WINDOWS_TESTS=0 to skip the Windows pass that follows (scripts/test-windows.sh: cross-built with
# MinGW-w64, tested under Wine, its outputs compared with the Linux build's).
# VEXARO_FUZZ=0 to skip the fuzzing (scripts/fuzz.sh, about a minute and a half).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
source scripts/lib.sh

bash scripts/setup.sh

release_dir=${VEXARO_BUILD_DIR:-build}
sanitize_dir=${VEXARO_SANITIZE_DIR:-build-sanitize}
jobs=${VEXARO_TEST_JOBS:-$(nproc)}

# The window's tests need no display; a test that starts the window under Xvfb sets its own platform.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Sanitizer reports must fail the run, with a stack to read. No strict_string_checks: libxkbcommon-x11
# passes strndup a name without a final NUL, which that option reports as an overflow inside Qt's xcb start.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$repo/scripts/lsan.supp:print_suppressions=0}

failed=()
bash scripts/lint-names.sh || failed+=("names lint (scripts/lint-names.sh)")

# run_pass NAME DIR "CTEST-OPTIONS" CONFIGURE-FUNCTION: configures (scripts/lib.sh: every option given,
# whatever the folder's cache holds), builds and tests one build folder. Warnings fail the build.
run_pass() {
    local name=$1 dir=$2 ctest_options configure=$4
    read -ra ctest_options <<<"$3"
    echo "test: === $name build in $dir ==="
    if ! "$configure" "$dir" -DVEXARO_WERROR=ON; then
        failed+=("$name: configure")
        return
    fi
    if ! cmake --build "$dir"; then
        failed+=("$name: build")
        return
    fi
    if ! ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" "${ctest_options[@]}"; then
        failed+=("$name: tests")
    fi
}

run_pass Release "$release_dir" "" vexaro_configure_release
{ bash scripts/check-format.sh && bash scripts/check-tidy.sh "$release_dir"; } || failed+=("format or clang-tidy")
# The Debian package, made from the Release build, checked, installed and run; and below, the Windows
# programs compared with it. Both need only the build, so a failed test does not hide what they find.
release_built() { [[ " ${failed[*]} " != *" Release: configure "* && " ${failed[*]} " != *" Release: build "* ]]; }
if release_built && ! bash scripts/test-package.sh "$release_dir"; then
    failed+=("Release: package")
fi
if [[ ${VEXARO_SANITIZE_TESTS:-1} != 0 ]]; then
    # The full-space files and the load tests (label "large") run in the Release pass only: under the
    # sanitizers they take minutes and find nothing the small files do not.
    run_pass "ASan+UBSan" "$sanitize_dir" "-LE large" vexaro_configure_sanitize
fi

if [[ ${VEXARO_WINDOWS_TESTS:-1} != 0 ]]; then
    if ! release_built; then
        failed+=("Windows: not run, the Linux build it is compared with failed")
    elif ! bash scripts/test-windows.sh "$release_dir"; then
        failed+=("Windows")
    fi
fi

if [[ ${VEXARO_FUZZ:-1} != 0 ]]; then
    echo "test: === fuzzing (scripts/fuzz.sh) ==="
    bash scripts/fuzz.sh || failed+=("fuzz")
fi

if ((${#failed[@]} > 0)); then
    echo "test: FAILED: ${failed[*]}" >&2
    exit 1
fi
echo "test: all tests passed"

# shellcheck shell=bash
# Shared by the scripts in this folder; sourced, not run. Expects $repo, the repository's root.
# shellcheck disable=SC2154  # repo is set by the sourcing script

# The window is built once its sources are there.
vexaro_ui_option() {
    if [[ -f $repo/ui/CMakeLists.txt ]]; then echo ON; else echo OFF; fi
}

# vexaro_configure DIR CMAKE-OPTIONS...: configures DIR with Ninja; a relative DIR is taken in the repository.
vexaro_configure() {
    local dir=$1
    shift
    cmake -S "$repo" -B "$dir" -G Ninja -DVEXARO_BUILD_UI="$(vexaro_ui_option)" -DVEXARO_BUILD_TESTS=ON "$@"
}

# Every option a build folder's purpose depends on is given each time, so that what an earlier script
# left in CMakeCache.txt (run.sh builds without the tests and the benchmark helpers) never carries over.
#
# vexaro_configure_window DIR: the Release build run.sh opens the window from, without tests or benchmarks.
vexaro_configure_window() {
    vexaro_configure "$1" -DCMAKE_BUILD_TYPE=Release -DVEXARO_BUILD_TESTS=OFF -DVEXARO_BUILD_BENCH=OFF \
        -DVEXARO_SANITIZE=OFF -DVEXARO_SMALL_BUFFERS=OFF -DVEXARO_BUILD_FUZZ=OFF
}
# vexaro_configure_release DIR OPTIONS...: the Release build the tests, the package and the Windows
# comparison use: tests and benchmark helpers (make_full_space) on.
vexaro_configure_release() {
    local dir=$1
    shift
    vexaro_configure "$dir" -DCMAKE_BUILD_TYPE=Release -DVEXARO_BUILD_TESTS=ON -DVEXARO_BUILD_BENCH=ON \
        -DVEXARO_SANITIZE=OFF -DVEXARO_SMALL_BUFFERS=OFF -DVEXARO_BUILD_FUZZ=OFF "$@"
}
# vexaro_configure_sanitize DIR OPTIONS...: the Debug build with AddressSanitizer and UBSan, tests on.
vexaro_configure_sanitize() {
    local dir=$1
    shift
    vexaro_configure "$dir" -DCMAKE_BUILD_TYPE=Debug -DVEXARO_BUILD_TESTS=ON -DVEXARO_BUILD_BENCH=OFF \
        -DVEXARO_SANITIZE=ON -DVEXARO_SMALL_BUFFERS=OFF -DVEXARO_BUILD_FUZZ=OFF "$@"
}

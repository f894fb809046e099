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

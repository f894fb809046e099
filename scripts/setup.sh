#!/usr/bin/env bash
# Installs what VEXARO needs on Debian 12 (bookworm), in one of two profiles:
#
#   bash scripts/setup.sh window   what building the programs and opening the window need: the
#                                  compiler, CMake, Ninja, Qt 6 and its X11 plugin (scripts/run.sh)
#   bash scripts/setup.sh package  that and what cpack -G DEB needs to make the Debian package
#   bash scripts/setup.sh [all]    all that and what testing needs: GoogleTest, clang for fuzzing, the
#                                  X tools of the window's tests, the package checks, MinGW-w64 and
#                                  Wine for the Windows build (scripts/test.sh)
#
# Runs apt-get as root, or through sudo; does nothing (and asks apt nothing) when every package is
# there already.
set -euo pipefail

profile=${1:-all}

# Building vexaro and vexaro-cli, and opening the window on an X11 or Wayland desktop.
window_packages=(
    g++ make cmake ninja-build pkg-config
    # Qt 6 Widgets (its CMake files want the OpenGL headers) and the plugins that reach the display
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins
)

# Making the Debian package: cpack finds the libraries' packages with dpkg-shlibdeps and file.
package_packages=(dpkg-dev file)

# Everything the tests, the fuzzing, the Windows build and the package need on top.
test_packages=(
    build-essential git ca-certificates
    # tests
    libgtest-dev libgmock-dev googletest
    # the fuzz targets (scripts/fuzz.sh): clang with libFuzzer and the sanitizers' runtime
    clang-14 libclang-rt-14-dev
    # the formatting and clang-tidy checks (scripts/check-format.sh, scripts/check-tidy.sh), pinned to 14
    clang-format-14 clang-tidy-14
    # the window's end-to-end test: a virtual display, clicks, screenshots, window lookup, fonts
    xvfb xauth xdotool imagemagick x11-utils fonts-liberation
    # the window read as a screen reader reads it: a D-Bus session, the AT-SPI bus, pyatspi
    dbus-daemon at-spi2-core python3-pyatspi
    # and as Orca itself speaks it (tests/ui/screen_reader_test.sh reads what its log says it spoke)
    orca
    # the pictures' test draws them again with tools/pictures; the JSON test parses with python3
    python3 python3-pil fonts-dejavu-core fonts-dejavu-extra
    # the Windows build and its tests: MinGW-w64 (posix threads) and Wine; GoogleTest is built from the
    # googletest sources above
    g++-mingw-w64-x86-64-posix wine wine64
    # the benchmark and the tests that run commands as an unprivileged user
    time mawk coreutils util-linux
    # the Debian package and its checks (scripts/test-package.sh), the manual pages' test, the file
    # types the installed package gives (xdg-mime, which asks gio on a GNOME desktop)
    dpkg-dev lintian appstream desktop-file-utils man-db file libxml2-utils xdg-utils shared-mime-info
    libglib2.0-bin
    # the fresh-machine check of the window profile (tests/packaging/fresh_machine.sh, by hand)
    debootstrap
)

case $profile in
    window) packages=("${window_packages[@]}") ;;
    package) packages=("${window_packages[@]}" "${package_packages[@]}") ;;
    all) packages=("${window_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "setup: unknown profile '$profile'; use: bash scripts/setup.sh window|package|all" >&2
        exit 2
        ;;
esac

# One dpkg-query for all of them; a package it does not know is simply absent from its answer.
declare -A installed
while read -r package status; do
    [[ $status == installed ]] && installed[$package]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for package in "${packages[@]}"; do
    [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done

if ((${#missing[@]} > 0)); then
    echo "setup: installing ${missing[*]}"
    if ((EUID == 0)); then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "setup: these packages are missing and there is no sudo: ${missing[*]}" >&2
        echo "setup: as root, run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ $profile != all ]]; then
    echo "setup: everything the $profile profile needs is installed"
    exit 0
fi

# Tests that must fail on permissions run their commands as this user when the suite runs as root.
if ! getent passwd nobody >/dev/null; then
    echo "setup: the user nobody is missing; the permission tests need it" >&2
    exit 1
fi
for tool in setpriv runuser; do
    command -v "$tool" >/dev/null || { echo "setup: $tool is missing (util-linux)" >&2; exit 1; }
done
echo "setup: everything is installed"

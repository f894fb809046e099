#!/usr/bin/env bash
# Installs what building and testing VEXARO need on Debian 12 (bookworm): compilers, CMake, Ninja,
# GoogleTest, Qt 6, the X tools the window's end-to-end test drives, the tools that build and check
# the Debian package, and MinGW-w64 and Wine for the Windows build. Runs apt-get as root, or through
# sudo; does nothing (and asks apt nothing) when every package is there already.
#
#   bash scripts/setup.sh
set -euo pipefail

packages=(
    # build
    build-essential g++ cmake ninja-build pkg-config git ca-certificates
    # tests
    libgtest-dev libgmock-dev googletest
    # the fuzz targets (scripts/fuzz.sh): clang with libFuzzer and the sanitizers' runtime
    clang-14 libclang-rt-14-dev
    # the window (Qt 6 Widgets; its CMake files want the OpenGL headers)
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the window's end-to-end test: a virtual display, clicks, screenshots, window lookup, fonts
    xvfb xauth xdotool imagemagick x11-utils fonts-liberation
    # the window read as a screen reader reads it: a D-Bus session, the AT-SPI bus, pyatspi
    dbus-daemon at-spi2-core python3-pyatspi
    # the pictures' test draws them again with tools/pictures
    python3-pil fonts-dejavu-core fonts-dejavu-extra
    # the Windows build and its tests: MinGW-w64 (posix threads) and Wine; GoogleTest is built from the
    # googletest sources above
    g++-mingw-w64-x86-64-posix wine wine64
    # the benchmark and the tests that run commands as an unprivileged user
    time mawk coreutils util-linux
    # the Debian package and its checks (scripts/test-package.sh), the manual pages' test
    dpkg-dev lintian appstream desktop-file-utils man-db file libxml2-utils
)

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

# Tests that must fail on permissions run their commands as this user when the suite runs as root.
if ! getent passwd nobody >/dev/null; then
    echo "setup: the user nobody is missing; the permission tests need it" >&2
    exit 1
fi
for tool in setpriv runuser; do
    command -v "$tool" >/dev/null || { echo "setup: $tool is missing (util-linux)" >&2; exit 1; }
done
echo "setup: everything is installed"

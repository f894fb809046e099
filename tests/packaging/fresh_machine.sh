#!/usr/bin/env bash
# Runs one of the two first commands on a fresh Debian 12, as a new user would, and measures it:
# a debootstrap --variant=minbase bookworm chroot gets a copy of this checkout, then
#
#   window: bash scripts/run.sh        (setup.sh window, the Release build, the window or the samples)
#   all:    bash scripts/setup.sh all  (everything the tests need)
#   readme: bash scripts/run.sh; then bash scripts/test.sh   (README's two commands, in that order,
#           in one clone, without a display: every test, on what run.sh left in build/)
#
# and prints the time taken, the size the packages installed take (dpkg's Installed-Size), and
# fails if the window profile brought Wine, MinGW-w64 or clang. Needs root, debootstrap and a
# Debian mirror; takes minutes, so it is run by hand, not by ctest:
#
#   sudo bash tests/packaging/fresh_machine.sh window|all|readme [WORK-DIR]
#
# WORK-DIR (default /var/tmp/vexaro-fresh) keeps a pristine chroot, so a second run skips
# debootstrap. With DISPLAY set, the window is shown on that display through its X socket and
# closed after a screenshot (WORK-DIR/window.png).
set -euo pipefail

profile=${1:?usage: fresh_machine.sh window|all|readme [WORK-DIR]}
work=${2:-/var/tmp/vexaro-fresh}
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
mirror=${VEXARO_DEBIAN_MIRROR:-http://deb.debian.org/debian}

fail() {
    echo "fresh-machine: FAILED: $*" >&2
    exit 1
}
((EUID == 0)) || fail "needs root (debootstrap, chroot)"

mkdir -p "$work"
pristine=$work/pristine
if [[ ! -x $pristine/bin/bash ]]; then
    echo "fresh-machine: debootstrap --variant=minbase bookworm $pristine"
    debootstrap --variant=minbase bookworm "$pristine" "$mirror" >"$work/debootstrap.log" 2>&1 ||
        fail "debootstrap (see $work/debootstrap.log)"
fi

root=$work/$profile
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
rm -rf "$root"
cp -a "$pristine" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for path in /dev /dev/pts /proc /sys; do
    mount --bind "$path" "$root$path"
    mounted+=("$root$path")
done
display_env=()
if [[ $profile == window && -n ${DISPLAY:-} && -d /tmp/.X11-unix ]]; then
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
    mounted+=("$root/tmp/.X11-unix")
    display_env=(DISPLAY="$DISPLAY")
fi

# The checkout as it is, tracked files only (no build folders).
mkdir -p "$root/root/vexaro"
(cd "$repo" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$root/root/vexaro"

in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
installed_kib() { in_root dpkg-query -W -f='${Installed-Size}\n' | awk '{ s += $1 } END { print s }'; }

before=$(installed_kib)
start=$(date +%s)
case $profile in
    window)
        if ((${#display_env[@]} > 0)); then
            # run.sh ends by running the window; it is closed once it has been seen.
            # Every step execs the next, so this process ends up being the window itself.
            in_root "${display_env[@]}" bash -c 'cd /root/vexaro && exec bash scripts/run.sh' >"$work/window.log" 2>&1 &
            runner=$!
            for _ in $(seq 1 3600); do
                grep -q 'run: opening the window' "$work/window.log" && break
                kill -0 "$runner" 2>/dev/null || break
                sleep 1
            done
            sleep 3
            command -v import >/dev/null && import -window root "$work/window.png" 2>/dev/null || true
            shown=$(grep -c 'run: opening the window' "$work/window.log" || true)
            kill -TERM "$runner" 2>/dev/null || true
            wait "$runner" || true
            ((shown == 1)) || fail "the window did not open (see $work/window.log)"
        else
            in_root bash -c 'cd /root/vexaro && bash scripts/run.sh' >"$work/window.log" 2>&1 ||
                fail "scripts/run.sh (see $work/window.log)"
        fi
        ;;
    all)
        in_root bash -c 'cd /root/vexaro && bash scripts/setup.sh all' >"$work/all.log" 2>&1 ||
            fail "scripts/setup.sh all (see $work/all.log)"
        ;;
    readme)
        # As README has them, one after the other in the same clone; the second must pass on the
        # build folder the first configured.
        in_root bash -c 'cd /root/vexaro && bash scripts/run.sh' >"$work/readme-run.log" 2>&1 ||
            fail "scripts/run.sh (see $work/readme-run.log)"
        in_root bash -c 'cd /root/vexaro && bash scripts/test.sh' >"$work/readme-test.log" 2>&1 ||
            fail "scripts/test.sh after scripts/run.sh (see $work/readme-test.log)"
        grep -q '^test: all tests passed$' "$work/readme-test.log" || fail "scripts/test.sh did not pass"
        ;;
    *) fail "unknown profile $profile" ;;
esac
seconds=$(($(date +%s) - start))
after=$(installed_kib)

echo "fresh-machine: $profile: $seconds s; packages installed: $(((after - before) / 1024)) MiB (dpkg Installed-Size)"
if [[ $profile == window ]]; then
    unwanted=$(in_root dpkg -l | awk '$1 == "ii" && $2 ~ /^(wine|mingw|g\+\+-mingw|gcc-mingw|clang|libclang|llvm)/ { print $2 }')
    [[ -z $unwanted ]] || fail "the window profile installed: $unwanted"
    echo "fresh-machine: no Wine, MinGW-w64 or clang installed (dpkg -l)"
fi

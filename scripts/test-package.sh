#!/usr/bin/env bash
# Builds the Debian package from a configured and built folder, checks it with lintian (pedantic:
# any tag but the package's own overrides fails), its programs' hardening, and the desktop,
# AppStream and manual-page validators; installs it with apt-get and runs the installed vexaro-cli
# (--version, one conversion each way on the sample files compared byte for byte, man -w), then
# checks that the desktop's default for plain text is what it was and that KORVAL and LEGAL files
# get VEXARO's types (xdg-mime). Removes the package afterwards unless it was installed before or
# VEXARO_KEEP_PACKAGE=1.
# Exits non-zero on the first step that fails.
#
#   bash scripts/test-package.sh [BUILD-DIR]     (default build; scripts/test.sh passes its own)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
build_dir=$(realpath "${1:-build}")
package_dir=$build_dir/package
expected=$repo/tests/packaging/expected

fail() {
    echo "test-package: FAILED: $*" >&2
    exit 1
}
step() { echo "test-package: --- $*"; }

if ((EUID == 0)); then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    fail "installing the package needs root or sudo"
fi

step "cpack in $build_dir"
[[ -f $build_dir/CPackConfig.cmake ]] || fail "$build_dir is not a configured build folder"
cmake --build "$build_dir"
rm -rf "$package_dir"
(cd "$build_dir" && cpack -G DEB -B "$package_dir" >/dev/null) || fail "cpack"
debs=("$package_dir"/vexaro_*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || fail "cpack made no single vexaro_*.deb in $package_dir"
deb=${debs[0]}
echo "test-package: built $(basename "$deb")"
dpkg-deb --info "$deb" | sed -n 's/^ \(Version\|Depends\|Recommends\):/  \1:/p'

step "lintian --pedantic"
# Every tag fails the run, down to the pedantic ones; the overrides the package carries are shown
# with the reason written above each.
# (--show-overrides would make an overridden tag fail the run, so the overrides are shown apart.)
lintian --fail-on error,warning,info,pedantic --display-info --pedantic "$deb" \
    2> >(grep -v 'running with root privileges' >&2) || fail "lintian reports a tag"
lintian_tags=$(lintian --display-info --pedantic "$deb" 2>/dev/null || true)
[[ -z $lintian_tags ]] || fail "lintian reports: $lintian_tags"
lintian --display-info --pedantic --show-overrides "$deb" 2>/dev/null | sed 's/^/  /' || true

step "contents"
unpacked=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$unpacked" "$work"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
required=(
    usr/bin/vexaro usr/bin/vexaro-cli
    usr/share/man/man1/vexaro.1.gz usr/share/man/man1/vexaro-cli.1.gz
    usr/share/bash-completion/completions/vexaro-cli
    usr/share/applications/vexaro.desktop usr/share/metainfo/example.korval.vexaro.metainfo.xml
    usr/share/mime/packages/vexaro.xml
    usr/share/doc/vexaro/copyright usr/share/doc/vexaro/changelog.gz usr/share/doc/vexaro/OFL.txt
)
# Every program icon of ui/resources, in the hicolor folder of its size.
while IFS= read -r icon; do
    case $icon in
        *.svg) required+=(usr/share/icons/hicolor/scalable/apps/vexaro.svg) ;;
        *) size=$(file --brief "$icon" | sed -n 's/^PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/p')
           required+=("usr/share/icons/hicolor/$size/apps/vexaro.png") ;;
    esac
done < <(find ui/resources -name 'vexaro*.png' -o -name 'vexaro*.svg')
for path in "${required[@]}"; do
    [[ -f $unpacked/$path ]] || fail "the package has no $path"
done
for program in vexaro vexaro-cli; do
    file --brief "$unpacked/usr/bin/$program" | grep -q ', stripped' || fail "usr/bin/$program is not stripped"
done
echo "test-package: the package holds every file it must, with stripped programs"

step "hardening"
# Each tool's whole output is read first: grep -q stopping early would fail the pipe.
for program in vexaro vexaro-cli; do
    binary=$unpacked/usr/bin/$program
    [[ $(file --brief "$binary") == *'pie executable'* ]] || fail "$program is not position-independent"
    [[ $(readelf -lW "$binary") == *GNU_RELRO* ]] || fail "$program has no RELRO segment"
    [[ $(readelf -dW "$binary") =~ FLAGS[^$'\n']*BIND_NOW ]] || fail "$program is not bound at load (bindnow)"
    [[ $(nm -D "$binary") == *__stack_chk_fail* ]] || fail "$program has no stack protector"
    [[ $(readelf -SW "$binary") != *' .comment '* ]] || fail "$program keeps its .comment section"
    [[ $(nm -D "$binary") =~ __[a-z]+_chk@ ]] || fail "$program has no fortified call"
done
echo "test-package: both programs are PIE, full RELRO, stack-protected and fortified"

step "validators on the package's own files"
desktop-file-validate "$unpacked/usr/share/applications/vexaro.desktop" || fail "desktop-file-validate"
# Pedantic, with the network: the home page must answer. The placeholder address the build has by
# default (a host under .example, a name reserved so that it never resolves) cannot, and
# appstreamcli allows no lowering of url-not-reachable, so for it, and only for it, the check runs
# without the network (--no-net); a release sets the real address (cmake -DVEXARO_WEB_PAGE_URL=...)
# and gets the full check.
metainfo=("$unpacked"/usr/share/metainfo/*.metainfo.xml)
home_page=$(xmllint --xpath 'string(//url[@type="homepage"])' "${metainfo[0]}")
appstream_overrides=()
if [[ $home_page =~ ^https?://[^/]*\.example(/|$) ]]; then
    appstream_overrides=(--no-net)
    echo "test-package: the home page $home_page is the placeholder: its address is not fetched"
fi
appstreamcli validate --pedantic "${appstream_overrides[@]}" "${metainfo[@]}" || fail "appstreamcli validate --pedantic"
[[ $(dpkg-deb --field "$deb" Homepage) == "$home_page" ]] || fail "the package's home page is not the metainfo's"
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$(basename "$page"): $warnings"
    file --brief "$page" | grep -q 'max compression' || fail "$(basename "$page") is not compressed with gzip -9"
done
echo "test-package: desktop entry, AppStream data and manual pages are valid"

# The desktop's choices as a GNOME desktop makes them (through gio), before and after.
mime_query() { XDG_CURRENT_DESKTOP=GNOME xdg-mime query "$@" 2>/dev/null || true; }
text_default_before=$(mime_query default text/plain)

# Another apt on the machine (a shared CI runner) is waited for rather than failed on.
step "apt-get install ./$(basename "$deb")"
installed_before=$(dpkg-query -W -f='${db:Status-Status}' vexaro 2>/dev/null || true)
(cd "$package_dir" && DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 install -y -q --reinstall \
    --no-install-recommends "./$(basename "$deb")") || fail "apt-get install"
if [[ $installed_before != installed && ${VEXARO_KEEP_PACKAGE:-0} != 1 ]]; then
    trap 'rm -rf "$unpacked" "$work"; DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=300 purge -y -q vexaro >/dev/null' EXIT
fi

step "the installed vexaro-cli"
cli=/usr/bin/vexaro-cli
[[ -x $cli ]] || fail "$cli is not installed"
version=$("$cli" --version) || fail "vexaro-cli --version"
echo "$version"
[[ $(head -n 1 <<<"$version") == "vexaro-cli (VEXARO) 1.00" ]] || fail "vexaro-cli --version names another version"

cp samples/APUESTA.LOT samples/SORTEO.ASC "$work"
(cd "$work" && "$cli" to-legal APUESTA.LOT && "$cli" to-korval SORTEO.ASC 2>/dev/null) || fail "a conversion"
cmp "$work/APUESTA.LOT.ASC" "$expected/APUESTA.LOT.ASC" || fail "to-legal APUESTA.LOT wrote other bytes"
cmp "$work/SORTEO.ASC.LOT" "$expected/SORTEO.ASC.LOT" || fail "to-korval SORTEO.ASC wrote other bytes"
echo "test-package: both conversions wrote the expected bytes"

page=$(man -w vexaro-cli) || fail "man -w vexaro-cli finds no page (does dpkg exclude /usr/share/man here?)"
[[ $page == /usr/share/man/man1/vexaro-cli.1.gz ]] || fail "man -w vexaro-cli gives $page"
echo "test-package: man -w vexaro-cli: $page"

step "file types"
text_default_after=$(mime_query default text/plain)
[[ $text_default_after == "$text_default_before" ]] ||
    fail "the default for text/plain was '$text_default_before' and is '$text_default_after'"
echo "test-package: the default for text/plain is unchanged ('$text_default_after')"
# Not even among the applications registered for text (which a machine without an editor would
# make the default); "Abrir con" still offers it among the other applications.
for type in text/plain text/markdown text/csv; do
    [[ $(gio mime "$type" 2>/dev/null || true) != *vexaro.desktop* ]] || fail "VEXARO is registered for $type"
done
for type in application/x-korval application/x-legal; do
    [[ $(mime_query default "$type") == vexaro.desktop ]] || fail "VEXARO is not the default for $type"
done
[[ -f /usr/share/mime/application/x-legal.xml ]] || fail "the shared MIME database has no application/x-legal"
cp samples/jugadas.txt "$work"
printf 'hola\r\n' >"$work/NOTA.ASC"
while read -r file expected; do
    type=$(mime_query filetype "$work/$file")
    [[ $type == "$expected" ]] || fail "$file is '$type', not $expected"
    echo "test-package: $file: $type"
done <<'EOF_TYPES'
APUESTA.LOT application/x-korval
SORTEO.ASC application/x-legal
jugadas.txt text/plain
NOTA.ASC text/plain
EOF_TYPES
# mailcap (update-mime reads the desktop entries) may hand VEXARO its own types and nothing else.
if [[ -f /etc/mailcap ]]; then
    claimed=$(grep 'vexaro' /etc/mailcap | grep -v '^application/x-\(korval\|legal\);' || true)
    [[ -z $claimed ]] || fail "/etc/mailcap gives vexaro other types: $claimed"
fi
echo "test-package: the package passed"

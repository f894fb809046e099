#!/usr/bin/env bash
# The desktop entry, the AppStream data and the file types pass their validators, the entry hands
# the chosen file to the window and claims only VEXARO's own types, and those types, in a
# shared-mime-info database of their own, name KORVAL and LEGAL files and nothing else (as
# xdg-mime sees it on a GNOME desktop, through gio). Skipped (77) where the tools are not installed.
#
#   bash desktop_files_test.sh REPOSITORY METAINFO   (METAINFO: the AppStream file as configured)
set -uo pipefail
repo=$1
metainfo=$2
entry=$repo/ui/resources/vexaro.desktop
for tool in desktop-file-validate appstreamcli xmllint update-mime-database gio xdg-mime; do
    command -v "$tool" >/dev/null || { echo "desktop files: $tool is not installed"; exit 77; }
done

failures=0
check() {
    local what=$1
    shift
    if ! output=$("$@" 2>&1); then
        echo "FAIL: $what: $output"
        failures=$((failures + 1))
    fi
}
check "desktop-file-validate" desktop-file-validate "$entry"
check "appstreamcli validate" appstreamcli validate --no-net --pedantic "$metainfo"
check "the file type is well-formed XML" xmllint --noout "$repo/packaging/desktop/vexaro-mime.xml"
check "Exec passes one file" grep -qx 'Exec=vexaro %f' "$entry"
check "MimeType names VEXARO's two types and nothing else" \
    grep -qx 'MimeType=application/x-korval;application/x-legal;' "$entry"
check "the file types are the ones the entry names" \
    test "$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$repo/packaging/desktop/vexaro-mime.xml")" \
    = $' type="application/x-korval"\n type="application/x-legal"'

# The types as the desktop would give them, with the system's own database behind ours.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/mime/packages" "$work/files"
cp "$repo/packaging/desktop/vexaro-mime.xml" "$work/data/mime/packages/vexaro.xml"
update-mime-database "$work/data/mime" 2>/dev/null
cd "$work/files"
printf '05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n' >APUESTA.LOT
printf '5\n12\n23\n31\n40\n49\n' >unix.lot
printf '031119273845\r\n' >SORTEO.ASC
printf '031119273845\r\n' >sorteo.asc
printf '031119273845\r\n' >jugadas.txt
printf '03111927384\r\n' >CORTA.ASC
printf '031119273845\n' >UNIX.ASC
printf 'hola\r\n' >NOTA.ASC
printf -- '-----BEGIN PGP SIGNATURE-----\n\niQEz\n-----END PGP SIGNATURE-----\n' >FIRMA.asc
while read -r file expected; do
    type=$(XDG_DATA_HOME=$work/data XDG_DATA_DIRS=/usr/share XDG_CURRENT_DESKTOP=GNOME \
        xdg-mime query filetype "$file" 2>/dev/null)
    [[ $type == "$expected" ]] || { echo "FAIL: $file is $type, not $expected"; failures=$((failures + 1)); }
done <<'EOF_TYPES'
APUESTA.LOT application/x-korval
unix.lot application/x-korval
SORTEO.ASC application/x-legal
sorteo.asc application/x-legal
jugadas.txt text/plain
CORTA.ASC text/plain
UNIX.ASC text/plain
NOTA.ASC text/plain
FIRMA.asc application/pgp-signature
EOF_TYPES

if ((failures > 0)); then
    echo "desktop files: $failures problem(s)"
    exit 1
fi
echo "desktop files: valid"

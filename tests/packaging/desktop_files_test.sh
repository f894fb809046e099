#!/usr/bin/env bash
# The desktop entry, the AppStream data and the file type pass their validators, and the entry hands
# the chosen file to the window. Skipped (77) where the validators are not installed.
#
#   bash desktop_files_test.sh REPOSITORY
set -uo pipefail
repo=$1
entry=$repo/ui/resources/vexaro.desktop
for tool in desktop-file-validate appstreamcli xmllint; do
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
check "appstreamcli validate" appstreamcli validate --no-net "$repo"/packaging/desktop/*.metainfo.xml
check "the file type is well-formed XML" xmllint --noout "$repo/packaging/desktop/vexaro-mime.xml"
check "Exec passes one file" grep -qx 'Exec=vexaro %f' "$entry"
check "MimeType names the KORVAL type" grep -qx 'MimeType=application/x-korval;text/plain;' "$entry"
check "the file type is the one the entry names" \
    grep -q '<mime-type type="application/x-korval">' "$repo/packaging/desktop/vexaro-mime.xml"

if ((failures > 0)); then
    echo "desktop files: $failures problem(s)"
    exit 1
fi
echo "desktop files: valid"

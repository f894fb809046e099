#!/usr/bin/env bash
# Draws every picture again with tools/pictures and compares the result byte for byte with the
# committed files in ui/resources/ (the plain ones, the ones at twice the size and the window
# icon's sizes), then runs the format checks on the committed files.
#
#   pictures_test.sh REPOSITORY
#
# Exits 77 (skipped) where Debian's Python has no PIL or the DejaVu fonts are missing.
set -euo pipefail

repo=$1
python=/usr/bin/python3
if ! "$python" -c 'import PIL' 2>/dev/null || [[ ! -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ]]; then
    echo "skipped: python3-pil or fonts-dejavu-core is not installed"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$python" "$repo/tools/pictures/make_pictures.py" "$work/drawn" >/dev/null
status=0
while IFS= read -r -d '' drawn; do
    name=${drawn#"$work/drawn/"}
    if ! cmp -s "$drawn" "$repo/ui/resources/$name"; then
        echo "FAIL: ui/resources/$name differs from what tools/pictures draws"
        status=1
    fi
done < <(find "$work/drawn" -type f -print0)
"$python" "$repo/tools/pictures/check_pictures.py" "$repo/ui/resources" >"$work/check.log" || {
    grep -v ' ok ' "$work/check.log"
    status=1
}
[[ $status == 0 ]] && echo "PASS: every picture is drawn again byte for byte and has its format"
exit $status

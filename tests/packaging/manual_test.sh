#!/usr/bin/env bash
# The manual pages: man renders both without a warning, the page of vexaro-cli names every
# command and option that vexaro-cli --help and vexaro-cli check --help list, and "check -"; the
# page of vexaro names every argument and option vexaro --help lists. Skipped (77) without man.
#
#   bash manual_test.sh VEXARO-CLI MAN-FOLDER [VEXARO]
set -uo pipefail
cli=$1
pages=$2
window=${3:-}
command -v man >/dev/null || { echo "manual: man is not installed"; exit 77; }
export LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=200

failures=0
for page in "$pages/vexaro.1" "$pages/vexaro-cli.1"; do
    warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [[ -n $warnings ]]; then
        echo "FAIL: $page: $warnings"
        failures=$((failures + 1))
    fi
done

rendered=$(man -E UTF-8 -l "$pages/vexaro-cli.1" 2>/dev/null | col -bx)
for section in NOMBRE SINOPSIS DESCRIPCIÓN ÓRDENES OPCIONES 'ESTADO DE SALIDA' EJEMPLOS; do
    if ! grep -qx -- "$section" <<<"$rendered"; then
        echo "FAIL: vexaro-cli.1 has no section $section"
        failures=$((failures + 1))
    fi
done
# The first word of each entry the help texts list, the general one and each command's:
# "  verify ARCHIVO...", "  --json ...", "  -m, --max N ...".
mapfile -t commands < <("$cli" --help | sed -n 's/^  \([a-z][-a-z]*\) .*/\1/p')
mapfile -t listed < <({
    "$cli" --help
    for command in "${commands[@]}"; do "$cli" "$command" --help; done
} | sed -n 's/^  \([-a-z][-a-z]*\).*/\1/p' | sort -u)
((${#listed[@]} > 0)) || { echo "FAIL: no command or option found in $cli --help"; exit 1; }
for word in "${listed[@]}"; do
    if ! grep -qE -- "(^|[^-a-z])$word([^-a-z]|\$)" <<<"$rendered"; then
        echo "FAIL: vexaro-cli.1 does not mention $word"
        failures=$((failures + 1))
    fi
done

if ! grep -q 'check -$' <<<"$rendered"; then
    echo "FAIL: vexaro-cli.1 does not describe check - (standard input)"
    failures=$((failures + 1))
fi

if [[ -n $window ]]; then
    shown=$(man -E UTF-8 -l "$pages/vexaro.1" 2>/dev/null | col -bx)
    # "  ARCHIVO    ...", "  --help     ...": the words vexaro --help lists, each in the page.
    mapfile -t words < <("$window" --help | sed -n 's/^  \([-A-Z][-a-zA-Z]*\) .*/\1/p' | sort -u)
    ((${#words[@]} >= 4)) || { echo "FAIL: vexaro --help lists ${words[*]}"; failures=$((failures + 1)); }
    for word in "${words[@]}"; do
        if ! grep -qE -- "(^|[^-a-zA-Z])$word([^-a-zA-Z]|\$)" <<<"$shown"; then
            echo "FAIL: vexaro.1 does not mention $word"
            failures=$((failures + 1))
        fi
    done
fi

if ((failures > 0)); then
    echo "manual: $failures problem(s)"
    exit 1
fi
echo "manual: both pages render cleanly; vexaro-cli.1 names ${listed[*]}"

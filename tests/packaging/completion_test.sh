#!/usr/bin/env bash
# The bash completion of vexaro-cli: for each command line, the exact list of words it offers.
#
#   bash completion_test.sh COMPLETION-FILE
set -uo pipefail
export LC_ALL=C
completion=$(realpath "$1")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch -- APUESTA.LOT SORTEO.ASC 'con espacio.LOT' -raro.ASC
mkdir carpeta

# shellcheck source=/dev/null
source "$completion"

failures=0
# expect "WORDS TYPED SO FAR" "EXPECTED|WORDS|SORTED": the last word is the one being completed.
# COMP_WORDS is split as bash splits it: "=" is a word of its own.
expect() {
    local line=$1 expected=$2
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=('')
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _vexaro_cli
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd '|')
    if [[ $got != "$expected" ]]; then
        echo "FAIL: «$line»: expected «$expected», got «$got»"
        failures=$((failures + 1))
    fi
}

expect 'vexaro-cli ' '--help|--version|check|convert|draw|fix|import|split|stats|to-korval|to-legal|verify'
expect 'vexaro-cli to' 'to-korval|to-legal'
expect 'vexaro-cli --v' '--version'
expect 'vexaro-cli verify ' '-raro.ASC|APUESTA.LOT|SORTEO.ASC|carpeta|con espacio.LOT'
expect 'vexaro-cli verify A' 'APUESTA.LOT'
expect 'vexaro-cli convert con' 'con espacio.LOT'
expect 'vexaro-cli verify -' '--|--help'
expect 'vexaro-cli to-legal --' '--|--force|--help|--output'
expect 'vexaro-cli convert --' '--|--force|--help|--output'
expect 'vexaro-cli to-korval --output S' 'SORTEO.ASC'
expect 'vexaro-cli to-korval APUESTA.LOT --f' '--force'
expect 'vexaro-cli check --' '--|--format|--help|--html|--json|--json-lines|--max-faults|--output'
expect 'vexaro-cli check --html --output S' 'SORTEO.ASC'
expect 'vexaro-cli check --html -o S' 'SORTEO.ASC'
expect 'vexaro-cli convert --f' '--force'
expect 'vexaro-cli check --format ' 'korval|legal'
expect 'vexaro-cli check --format k' 'korval'
expect 'vexaro-cli check --format =' 'korval|legal'
expect 'vexaro-cli check --format = l' 'legal'
expect 'vexaro-cli check --max-faults ' ''
expect 'vexaro-cli check --json S' 'SORTEO.ASC'
expect 'vexaro-cli to-legal -- -' '-raro.ASC'
expect 'vexaro-cli check -- -r' '-raro.ASC'
expect 'vexaro-cli split --' '--|--force|--help|--max'
expect 'vexaro-cli split --max ' ''
expect 'vexaro-cli split -m ' ''
expect 'vexaro-cli draw --' '--|--complementary|--help|--html|--json|--numbers|--output'
expect 'vexaro-cli draw --numbers ' ''
expect 'vexaro-cli draw -n ' ''
expect 'vexaro-cli draw -n 3,11,19,27,38,45 -c ' ''
expect 'vexaro-cli stats --' '--|--help|--html|--json|--output'
expect 'vexaro-cli stats --html --output S' 'SORTEO.ASC'
expect 'vexaro-cli stats --html -o S' 'SORTEO.ASC'
expect 'vexaro-cli fix --' '--|--help|--sin-repetidas'
expect 'vexaro-cli fix S' 'SORTEO.ASC'
expect 'vexaro-cli import --' '--|--expand|--force|--help'
expect 'vexaro-cli import --expand con' 'con espacio.LOT'
expect 'vexaro-cli i' 'import'
expect 'vexaro-cli transform ' ''

if ((failures > 0)); then
    echo "completion: $failures case(s) failed"
    exit 1
fi
echo "completion: all cases passed"

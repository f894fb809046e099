#!/usr/bin/env bash
# Writes the sample combination files into samples/ (or FOLDER). Every byte comes from printf, so the
# CR LF line ends are exact whatever editor or git settings are around.
#
#   bash scripts/make-samples.sh [FOLDER]
#
#   APUESTA.LOT  KORVAL: 5 combinations, one number a line, "dd" CR LF
#   SINCERO.LOT  KORVAL: 3 combinations, numbers below 10 without their leading zero ("5" CR LF)
#   UNIX.LOT     KORVAL: 2 combinations written on another system, LF line ends
#   SORTEO.ASC   LEGAL: 8 combinations, twelve digits a line, CR LF
#   jugadas.txt  LEGAL: 3 combinations, in a name with a small-letter extension (the list ignores case)
#   NOTAS.DOC    a note that the file list leaves out: it matches none of *.txt, *.asc, *.lot
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=${1:-$repo/samples}
mkdir -p "$folder"
cd "$folder"

# korval FORMAT NUMBER...: one number a line, printed with FORMAT (which holds the line end).
korval() {
    local format=$1
    shift
    # shellcheck disable=SC2059  # the format is one of the three fixed ones below
    printf "$format" "$@"
}

# legal NUMBER...: six numbers a line, two digits each, CR LF.
legal() {
    printf '%02d%02d%02d%02d%02d%02d\r\n' "$@"
}

korval '%02d\r\n' \
    3 11 19 27 38 45 \
    1 7 14 22 36 49 \
    5 9 17 28 33 41 \
    2 13 24 30 42 47 \
    8 16 21 29 35 44 >APUESTA.LOT

korval '%d\r\n' \
    4 8 15 16 23 42 \
    1 2 3 4 5 6 \
    9 10 20 31 40 48 >SINCERO.LOT

korval '%02d\n' \
    6 12 18 24 30 36 \
    7 14 21 28 35 49 >UNIX.LOT

legal \
    3 11 19 27 38 45 \
    4 10 17 25 33 46 \
    1 6 20 32 39 48 \
    2 9 13 26 41 44 \
    7 15 22 30 37 43 \
    5 12 18 28 34 49 \
    8 14 23 29 31 40 \
    11 16 21 35 42 47 >SORTEO.ASC

legal \
    1 2 3 4 5 6 \
    10 20 30 40 41 42 \
    44 45 46 47 48 49 >jugadas.txt

printf '%s\r\n' \
    'Notas de la semana' \
    '' \
    'APUESTA.LOT y SINCERO.LOT salen del programa KORVAL; SORTEO.ASC y jugadas.txt son' \
    'combinaciones en formato LEGAL. Este archivo no es de combinaciones: VEXARO no lo lista.' >NOTAS.DOC

echo "make-samples: wrote APUESTA.LOT SINCERO.LOT UNIX.LOT SORTEO.ASC jugadas.txt NOTAS.DOC in $folder"

#!/usr/bin/env bash
# Writes the seed corpus of the fuzz targets into tests/fuzz/corpus/ (run it again after changing
# it; every byte comes from printf). Small files: the layouts the program writes, the line ends it
# reads (CR LF, LF alone, CR alone, none at the end), empty lines, short and long lines, commas,
# blanks, signs, a byte-order mark, UTF-16, empty first lines and the faults the check lists.
#
#   bash scripts/make-fuzz-corpus.sh
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
corpus=$repo/tests/fuzz/corpus
rm -rf "$corpus"/{korval_to_legal,legal_to_korval,verify,check,fix,import}
mkdir -p "$corpus"/{korval_to_legal,legal_to_korval,verify,check,fix,import}

# put TARGETS NAME FORMAT [ARGUMENTS...]: writes one file into each target's folder.
put() {
    local targets=$1 name=$2
    shift 2
    for target in $targets; do
        # shellcheck disable=SC2059  # the formats are the fixed ones below
        printf "$@" >"$corpus/$target/$name"
    done
}

korval='korval_to_legal verify check fix'
legal='legal_to_korval verify check fix'

put "$korval" plain.lot '%s\r\n' 03 11 19 27 38 45 01 02 03 04 05 06
put "$korval" unpadded.lot '%s\r\n' 5 12 23 31 40 49 1 2 3 4 5 6
put "$korval" lf-only.lot '%s\n' 03 11 19 27 38 45 07 08 09 10 11 12
put "$korval" cr-only.lot '%s\r' 03 11 19 27 38 45 07 08 09 10 11 12
put "$korval" no-final-line-end.lot '03\r\n11\r\n19\r\n27\r\n38\r\n45'
put "$korval" mixed-line-ends.lot '03\r\n11\n19\r27\r\n38\n\r45\r\n'
put "$korval" empty-lines.lot '03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n\r\n'
put "$korval" commas.lot '5,12,23,31,40,49\r\n1,2,3\r\n4,5,6\r\n'
put "$korval" blanks.lot ' 5 \r\n\t12\r\n23\t\r\n 31,40 , 49\r\n'
put "$korval" signs-and-zeros.lot '+5\r\n-0\r\n007\r\n100\r\n-12\r\n007\r\n'
put "$korval" letters.lot 'ab\r\nc\r\n1x\r\n \r\n05\r\n6 7\r\n'
put "$korval" incomplete.lot '%s\r\n' 03 11 19 27 38 45 01 02 03
put "$korval" long-field.lot '03\r\n1234567890123456789\r\n19\r\n27\r\n38\r\n45\r\n'
put "$korval" faults.lot '%s\r\n' 00 50 07 07 11 12 12 11 07 50 99 00 03 11 19 27 38 45 45 38 27 19 11 03 1
put "$korval" one-short-line.lot '7'

put "$legal" plain.asc '%s\r\n' 031119273845 010203040506 444546474849
put "$legal" lf-only.asc '%s\n' 031119273845 010203040506
put "$legal" cr-only.asc '%s\r' 031119273845 010203040506
put "$legal" no-final-line-end.asc '031119273845\r\n010203040506'
put "$legal" mixed-line-ends.asc '031119273845\r\n010203040506\n070809101112\r131415161718\n\r'
put "$legal" empty-lines.asc '031119273845\r\n\r\n\r\n010203040506\r\n'
put "$legal" short-and-long-lines.asc '03111927\r\n03111927384\r\n03111927384512\r\n%0200d\r\n' 7
put "$legal" separators.asc '03 11 19 27 38 45\r\n03,11,19,27,38,45\r\n'
put "$legal" byte-order-mark.asc '\xEF\xBB\xBF031119273845\r\n010203040506\r\n'
put "$korval" byte-order-mark.lot '\xEF\xBB\xBF%s\r\n' 03 11 19 27 38 45
put "$legal" byte-order-mark-alone.asc '\xEF\xBB\xBF'
put "$legal" empty-first-line.asc '\r\n031119273845\r\n010203040506\r\n'
put "$korval" empty-first-line.lot '\r\n%s\r\n' 03 11 19 27 38
put "$legal" utf16.asc '\xFF\xFE0\x001\x000\x002\x000\x003\x000\x004\x000\x005\x000\x006\x00\r\x00\n\x00'
put "$legal" latin1-letter.asc '03111927384\xF1\r\n'
put "$legal" utf8-letter.asc '0311192738\xC3\xB1\r\n'
put "$legal" faults.asc '031119273845\r\n0102030405\r\n031119273845\r\n01020304050x\r\n191127384503\r\n010203040550\n070203040507\r'
put "$legal" repeats-in-any-order.asc '%s\r\n' 010203040506 060504030201 030102050406 010203040507 010203040506
put "$legal" long-first-line.asc '%0100d\r\n031119273845\r\n' 3
put "$legal" control-bytes.asc '0311\t9273845\r\n\x00\x01\x02\r\n\xF1\xE9\r\n'

# An empty file: the verification and the check refuse it, the conversions give an empty file.
for target in korval_to_legal legal_to_korval verify check fix import; do : >"$corpus/$target/empty"; done

# Loose text for the import: separators, words after the numbers, múltiples, refused lines.
put import separators.txt '3-11-19-27-38-45\r\n3 11 19 27 38 45 semana 12\n1,2,3,4,5,6\r5;6;7;8;9;10\t\n1/2/3/4/5/6\n1.2.3.4.5.6\r\n'
put import multiples.txt '1 2 3 4 5\r\n1 2 3 4 5 6 7\r\n1 2 3 4 5 6 7 8\r\n%s\r\n' '1 2 3 4 5 6 7 8 9 10 11'
put import refused.txt '1 2 3 4 5 50\r\n1 2 3 4 5 5\r\nhola 1 2\r\n1 2 3 190 4 5\r\n\r\n 0 1 2 3 4 5 \r\n'
put import exact-and-mark.txt '\xEF\xBB\xBF031119273845\r\n03 11 19 27 38 45'
# Blemishes the corrected copy removes, in both formats.
put fix blanks-and-blank-lines.asc '\r\n 031119273845 \r\n\r\n\t010203040506\n'
put fix blank-lines-between.lot '\r\n5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n\r\n1\r\n\r\n3\r\n4\r\n5\r\n6\r\n7\r\n'

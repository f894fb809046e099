// Shuffled copies of part of the 6/49 space with faults planted at known lines, some across the
// reader's 1 MiB blocks, report exactly those. The whole space is in full_space_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/check/combination_rank.h"
#include "tests/check/check_runs.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::TemporaryFolder;

// Reversed digits pairs: the same combination, numbers in descending order.
std::string reversed(const std::string& line) {
    // Starting from a copy keeps the CR LF in positions 12 and 13, which the loop does not touch.
    std::string out = line;
    for (std::size_t k = 0; k < 6; ++k) {
        // The pair moves whole, tens digit first: for k = 0 positions 10 and 11 go to 0 and 1, so
        // 010203040506 becomes 060504030201.
        out[2 * k] = line[10 - 2 * k];
        out[2 * k + 1] = line[11 - 2 * k];
    }
    return out;
}

TEST(LargeFiles, ShuffledLegalCopyReportsExactlyThePlantedFaults) {
    TemporaryFolder folder;
    constexpr std::uint32_t kCount = 200'000;
    // The ranks are distinct, so the only repeats are the planted ones, and the fixed seed gives
    // the same file on each run.
    const std::vector<std::uint32_t> ranks = shuffledRanks(kCount, 17);
    std::vector<std::string> lines;
    lines.reserve(ranks.size());
    for (const std::uint32_t rank : ranks) lines.push_back(legalLine(rank));
    // 1 MiB is 74,898 lines and 4 bytes: line 74,899 straddles the end of the first block.
    lines[5 - 1] = reversed(lines[2 - 1]);
    lines[74'899 - 1] = "0102030405x6\r\n";
    lines[100'000 - 1] = "\r\n";
    // Drops the CR and keeps the 12 digits. This fault belongs to the line end, so the combination
    // still counts as one without fault.
    lines[120'000 - 1] = lines[120'000 - 1].substr(0, 12) + "\n";
    lines[150'000 - 1] = "500102030405\r\n";
    // 01 stands in columns 1, 3 and 5: two faults in one combination, both pointing to the first
    // place.
    lines[199'999 - 1] = "010101020304\r\n";
    lines[200'000 - 1] = lines[150'001 - 1];
    std::string bytes;
    for (const std::string& line : lines) bytes += line;

    const CheckRun run = checkBytes("MEZCLA.ASC", bytes);
    EXPECT_EQ(
        run.out,
        "MEZCLA.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
        "MEZCLA.ASC:5: la combinación repite la de la línea 2\n"
        "MEZCLA.ASC:74899: la línea tiene 12 caracteres, pero en la columna 11 hay «x», que no es una cifra\n"
        "MEZCLA.ASC:100000: línea vacía\n"
        "MEZCLA.ASC:120000: la línea termina en LF solo, no en CR LF como el formato LEGAL pide en todas las "
        "líneas\n"
        "MEZCLA.ASC:150000: el número 50 de la columna 1 está fuera de 1 a 49\n"
        "MEZCLA.ASC:199999: el número 01 de la columna 3 repite el de la columna 1\n"
        "MEZCLA.ASC:199999: el número 01 de la columna 5 repite el de la columna 1\n"
        "MEZCLA.ASC:200000: la combinación repite la de la línea 150001\n"
        "MEZCLA.ASC:5: nota: 1 combinación no tiene sus números en orden ascendente; la primera, en esta "
        "línea\n"
        "MEZCLA.ASC: 200000 combinaciones leídas, 199996 sin fallos; 6 fallos: 1 línea mal formada, 1 línea "
        "vacía, 1 número fuera de 1 a 49, 2 números repetidos en su combinación, 1 fin de línea que no es CR "
        "LF; 2 avisos: 2 combinaciones repetidas\n");
    EXPECT_EQ(run.status, 1);
}

TEST(LargeFiles, ShuffledKorvalCopyReportsExactlyThePlantedFaults) {
    TemporaryFolder folder;
    constexpr std::uint32_t kCount = 60'000;
    const std::vector<std::uint32_t> ranks = shuffledRanks(kCount, 29);
    std::vector<std::string> combinations;
    combinations.reserve(ranks.size());
    for (const std::uint32_t rank : ranks) combinations.push_back(korvalLines(rank));
    // Combination k starts at line 6k - 5; 1 MiB is 262,144 lines of 4 bytes.
    combinations[43'691 - 1] =
        combinations[43'691 - 1].substr(0, 8) + "x" +
        combinations[43'691 - 1].substr(10);  // its line 3 is line 262,143, near the block's end
    combinations[50'000 - 1] = combinations[10 - 1];
    combinations[55'000 - 1] = combinations[55'000 - 1].substr(0, 18) + "\r" +
                               combinations[55'000 - 1].substr(20);  // its line 5 ends with CR alone
    std::string bytes;
    for (const std::string& combination : combinations) bytes += combination;
    bytes += "01\r\n02\r\n03";

    const CheckRun run = checkBytes("MEZCLA.LOT", bytes);
    EXPECT_EQ(
        run.out,
        "MEZCLA.LOT: formato KORVAL (la primera línea tiene 2 caracteres)\n"
        "MEZCLA.LOT:262143: la línea tiene 1 carácter, pero en la columna 1 hay «x», que no es una cifra\n"
        "MEZCLA.LOT:299995: la combinación repite la de la línea 55\n"
        "MEZCLA.LOT:360001: la última combinación solo tiene 3 de sus 6 números (líneas 360001 a 360003)\n"
        "MEZCLA.LOT:329999: nota: fines de línea mezclados: 360001 CR LF, 1 CR solo; el primero que no es CR "
        "LF, en esta línea\n"
        "MEZCLA.LOT:360003: nota: la última línea no tiene fin de línea\n"
        "MEZCLA.LOT: 60001 combinaciones leídas, 59999 sin fallos; 2 fallos: 1 línea mal formada, 1 "
        "combinación incompleta; 1 aviso: 1 combinación repetida\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
}  // namespace vexaro::check::testing

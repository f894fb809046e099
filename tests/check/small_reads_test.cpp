// The reader may hand out any number of bytes a call: lines split anywhere across its blocks, a CR
// at the end of one block and its LF at the start of the next, a line longer than the buffer. The
// output must not change. Also a read that fails.
#include <gtest/gtest.h>

#include <cerrno>

#include "runtime/system_calls.h"
#include "tests/check/check_runs.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::FailingCalls;
using vexaro::testing::TemporaryFolder;

struct Fixture {
    const char* name;
    std::string bytes;
};

// The layouts of other systems, each line ended by LF or CR alone: runs long enough for the bulk
// loops, with a repeat, numbers out of order, out of range and twice, a CR that a LF follows, and a
// short last group, so that the bulk loops and the line-at-a-time way must agree.
std::string withLineEnd(std::string lines, char end) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n') {
            out += end;
            ++i;
        } else {
            out += lines[i];
        }
    }
    return out;
}

std::string shortEndedLegal(char end) {
    return withLineEnd(legalLine(5) + legalLine(6) + legalLine(7) + legalLine(5) + "060504030201\r\n" +
                           legalLine(8) + "010203040550\r\n" + legalLine(9) + "010203040501\r\n" +
                           legalLine(10),
                       end) +
           legalLine(11) + withLineEnd(legalLine(12) + legalLine(13) + legalLine(14), end);
}

std::string shortEndedKorval(char end) {
    return withLineEnd(korvalLines(5) + korvalLines(6) + korvalLines(5) +
                           "06\r\n05\r\n04\r\n03\r\n02\r\n01\r\n" + korvalLines(7) +
                           "01\r\n02\r\n03\r\n04\r\n05\r\n50\r\n" + korvalLines(8) +
                           "01\r\n01\r\n03\r\n04\r\n05\r\n06\r\n" + korvalLines(9),
                       end) +
           // A group whose last line alone ends with CR LF.
           withLineEnd(korvalLines(10).substr(0, 22), end) + "\r\n" +
           withLineEnd(korvalLines(11) + korvalLines(12) + "01\r\n02\r\n", end);
}

const Fixture kFixtures[] = {
    {"LF.ASC", shortEndedLegal('\n')},
    {"CR.ASC", shortEndedLegal('\r')},
    {"LF.LOT", shortEndedKorval('\n')},
    {"CR.LOT", shortEndedKorval('\r')},
    {"A.ASC",
     "\xEF\xBB\xBF"
     "010203040506\r\n0102030405\r\n\r\n01020304050x\r060504030201\n"
     "000203040550\r\n"
     "070809070910\r\n010203040506\r\n070809101112"},
    {"B.LOT",
     "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n06\r\n05\r04\n03\r\n02\r\n01\r\n\r\n7\r\n99\r\n01\r\n01\r\n"
     "003\r\n08\r\n09"},
    {"C.ASC", legalLine(5) + legalLine(6) + legalLine(5) + legalLine(7) + "\r" + legalLine(6) + "\r"},
};

TEST(SmallReads, SameOutputWhateverTheReadSizes) {
    TemporaryFolder folder;
    for (const Fixture& fixture : kFixtures) {
        const CheckRun whole = checkBytes(fixture.name, fixture.bytes);
        for (const std::size_t piece : {1, 2, 3, 5, 7, 13, 14, 15, 64}) {
            FailingCalls calls;
            calls.readPiece = piece;
            runtime::ScopedSystemCalls scoped(calls);
            const CheckRun run = runCheck({fixture.name});
            EXPECT_EQ(run.out, whole.out) << fixture.name << " read " << piece << " bytes at a time";
            EXPECT_EQ(run.status, whole.status);
        }
    }
}

// Longer than the reader's 1 MiB buffer: its length and its first character that is not a digit
// are still found, far from its start.
TEST(SmallReads, LineLongerThanTheBuffer) {
    TemporaryFolder folder;
    const std::string digits(3'000'000, '7');
    const CheckRun run =
        checkBytes("LARGA.ASC", legalLine(0) + digits + "x" + digits + "\r\n" + legalLine(1));
    EXPECT_EQ(
        run.out,
        "LARGA.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
        "LARGA.ASC:2: la línea tiene 6000001 caracteres en lugar de 12 cifras, y en la columna 3000001 hay "
        "«x», que no es una cifra\n"
        "LARGA.ASC: 3 combinaciones leídas, 2 sin fallos; 1 fallo: 1 línea mal formada\n");
}

TEST(SmallReads, FailedReadIsToldWithStatusTwo) {
    TemporaryFolder folder;
    vexaro::testing::writeFile("A.ASC", legalLine(0));
    FailingCalls calls;
    calls.readError = EIO;
    runtime::ScopedSystemCalls scoped(calls);
    const CheckRun run = runCheck({"A.ASC"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors,
              "vexaro-cli: No se puede leer el archivo «A.ASC»: error de lectura o escritura en el disco.\n");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
}  // namespace vexaro::check::testing

// The check takes "-", or a name that opens standard input such as /dev/stdin, as standard input:
// read once, as it comes, and named "(entrada estándar)"; anything else that is not a regular file
// is refused at once. A name's control characters are printed escaped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/check/check_runs.h"
#include "tests/support/files.h"
#include "tests/support/piped_input.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::PipedStandardInput;
using vexaro::testing::TemporaryFolder;
using vexaro::testing::writeFile;

// Every occurrence of from in text replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a to that contains from is not replaced
    // again. from must not be empty: an empty string is found at every position and the loop would
    // not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

CheckRun checkPiped(const std::string& bytes, const std::vector<std::string>& arguments) {
    // piped has to live until runCheck returns. Bytes read from a pipe are gone, so every run
    // needs a call of its own.
    PipedStandardInput piped(bytes);
    return runCheck(arguments);
}

TEST(StandardInput, IsCheckedInOnePassWithTheFindingsOfAFile) {
    TemporaryFolder folder;
    // Line 1 a combination, 2 malformed, 3 the combination again, 4 empty, 5 out of order and a
    // repeat of line 1, 6 another combination, 7 that one again.
    const std::string bytes = legalLine(0) + "0102030405\r\n" + legalLine(0) + "\r\n" + "060504030201\r\n" +
                              legalLine(77) + legalLine(77);
    EXPECT_EQ(checkPiped(bytes, {"-"}).out,
              "(entrada estándar): formato LEGAL (la primera línea tiene 12 caracteres)\n"
              "(entrada estándar):2: la línea tiene 10 cifras en lugar de 12\n"
              "(entrada estándar):3: la combinación repite la de la línea 1\n"
              "(entrada estándar):4: línea vacía\n"
              "(entrada estándar):5: la combinación repite la de la línea 1\n"
              "(entrada estándar):7: la combinación repite la de la línea 6\n"
              "(entrada estándar):5: nota: 1 combinación no tiene sus números en orden ascendente; la "
              "primera, en esta línea\n"
              "(entrada estándar): 7 combinaciones leídas, 5 sin fallos; 2 fallos: 1 línea mal formada, 1 "
              "línea vacía; 3 avisos: 3 combinaciones repetidas\n");
    // The same bytes in a regular file give the expected output for each set of options below.
    writeFile("L.ASC", bytes);
    for (const std::string name : {"-", "/dev/stdin"}) {
        for (const std::vector<std::string>& options : {std::vector<std::string>{},
                                                        {"--max-faults", "1"},
                                                        {"--max-faults", "3"},
                                                        {"--max-faults", "0"},
                                                        {"--json"},
                                                        {"--json", "--max-faults", "2"},
                                                        {"--format", "korval"}}) {
            // The name goes last, so that the value of --max-faults or --format still follows its
            // option.
            std::vector<std::string> arguments = options;
            arguments.push_back(name);
            std::vector<std::string> fromFile = options;
            fromFile.push_back("L.ASC");
            const CheckRun run = checkPiped(bytes, arguments);
            const CheckRun file = runCheck(fromFile);
            EXPECT_EQ(run.out, replaced(file.out, "L.ASC", "(entrada estándar)"))
                << name << " " << ::testing::PrintToString(options);
            EXPECT_EQ(run.errors, "");
            EXPECT_EQ(run.status, file.status);
        }
    }
}

TEST(StandardInput, ManyRepeatsGetTheirFirstLinesInOnePass) {
    TemporaryFolder folder;
    // Every combination of a shuffled set twice, in two layouts: the first lines come from the
    // single pass's table, the file's from its second pass.
    const std::vector<std::uint32_t> ranks = shuffledRanks(20000, 7);
    for (const bool legal : {true, false}) {
        std::string bytes;
        for (int copy = 0; copy < 2; ++copy) {
            // Copy 0 takes every index, copy 1 only the odd ones: 0, 1, 2, 3 and then 1, 3. Of
            // 20000 ranks, 10000 come a second time, each at a different distance from its first
            // line.
            for (std::size_t i = copy; i < ranks.size(); i += 1 + copy)
                bytes += legal ? legalLine(ranks[i] * 699) : korvalLines(ranks[i] * 699);
        }
        writeFile("D.ASC", bytes);
        for (const std::string cap : {"1", "100", "20000"}) {
            const CheckRun run = checkPiped(bytes, {"--max-faults", cap, "-"});
            EXPECT_EQ(run.out,
                      replaced(runCheck({"--max-faults", cap, "D.ASC"}).out, "D.ASC", "(entrada estándar)"))
                << (legal ? "LEGAL" : "KORVAL") << ", --max-faults " << cap;
        }
    }
}

TEST(StandardInput, AnEmptyOneFailsLikeAnEmptyFile) {
    const CheckRun run = checkPiped("", {"-"});
    // Without --json the failure goes to the error stream alone; with it, the same sentence
    // becomes the error field of the file's object in the output.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors,
              "vexaro-cli: El archivo «(entrada estándar)» está vacío: no contiene ninguna combinación.\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(checkPiped("", {"--json", "-"}).out,
              "{\"files\":[{\"file\":\"(entrada estándar)\",\"error\":\"El archivo «(entrada estándar)» está "
              "vacío: no contiene ninguna combinación.\"}]}\n");
}

TEST(StandardInput, OtherFilesThatAreNotRegularAreRefused) {
    TemporaryFolder folder;
    // Nothing opens the writing end, so a blocking open of this pipe for reading would wait
    // forever. The rest needs the pipe, hence ASSERT.
    ASSERT_EQ(::mkfifo("TUBO.ASC", 0600), 0);
    writeFile("BIEN.ASC", legalLine(0));
    // /dev/zero has no end, so it must be refused before it is read through. BIEN.ASC stands last
    // to show that a refusal does not stop the files after it.
    const CheckRun run = checkPiped(legalLine(0), {"TUBO.ASC", "/dev/zero", "BIEN.ASC"});
    EXPECT_EQ(run.out,
              "BIEN.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
              "BIEN.ASC: 1 combinación leída, 1 sin fallos; ningún fallo\n");
    EXPECT_EQ(
        run.errors,
        "vexaro-cli: No se puede abrir el archivo «TUBO.ASC»: es una tubería, no un archivo normal.\n"
        "vexaro-cli: No se puede abrir el archivo «/dev/zero»: es un dispositivo, no un archivo normal.\n");
    // One refused file is enough for status 2, although BIEN.ASC has no faults.
    EXPECT_EQ(run.status, 2);
}

TEST(StandardInput, ControlCharactersOfANameArePrintedEscaped) {
    TemporaryFolder folder;
    // Printed raw, ESC and [2J would clear a terminal. The hexadecimal escape ends at the bracket,
    // which is no hex digit.
    const std::string name = "A\x1b[2J\tB.ASC";
    const CheckRun run = checkBytes(name, legalLine(0) + "\r\n");
    // ESC comes out as a backslash and three octal digits, the tab as a backslash and t, wherever
    // the name is printed.
    EXPECT_EQ(run.out,
              "A\\033[2J\\tB.ASC: formato LEGAL (la primera línea tiene 12 caracteres)\n"
              "A\\033[2J\\tB.ASC:2: línea vacía\n"
              "A\\033[2J\\tB.ASC: 2 combinaciones leídas, 1 sin fallos; 1 fallo: 1 línea vacía\n");
    // JSON has escapes of its own.
    EXPECT_EQ(checkBytes(name, legalLine(0), {"--json"}).out,
              replaced(checkBytes("AB.ASC", legalLine(0), {"--json"}).out, "AB.ASC", "A\\u001b[2J\\tB.ASC"));
}

}  // namespace
}  // namespace vexaro::check::testing

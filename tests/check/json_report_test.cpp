// --json: one document holding every file; --json-lines: one per file on a line of its own.
// Compared whole; names escaped, and given by their bytes when they are not UTF-8.
#include "engine/check/json_report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/check/check_runs.h"
#include "tests/check/json_counts.h"
#include "tests/support/files.h"

namespace vexaro::check::testing {
namespace {

using vexaro::testing::TemporaryFolder;

// Runs the check over small fixture files and compares the JSON it prints, byte for byte in most
// cases, along with the exit status. The report tests open a TemporaryFolder first, write or name
// their files by relative name, then run the check and read back run.out and run.status. Expected
// documents are spelled out except for the per-kind counts, which jsonKindCounts builds from
// kFaultKinds; one test near the end takes those two members apart. The last test needs no files
// and calls jsonString directly.
TEST(JsonReport, LegalFileWithFaultsAndNotes) {
    TemporaryFolder folder;
    const CheckRun run = checkBytes("A.ASC", "010203040506\r\n01020304050x\r\n060504030201\r\n000203040506\n",
                                    {"--json-lines"});
    EXPECT_EQ(
        run.out,
        "{\"file\":\"A.ASC\",\"format\":\"LEGAL\",\"formatFrom\":\"firstLine\",\"firstLineLength\":12,"
        "\"findings\":["
        "{\"line\":2,\"kind\":\"lineLayout\",\"severity\":\"fault\",\"length\":12,\"column\":12,\"message\":"
        "\"la línea tiene 12 caracteres, pero en la columna 12 hay «x», que no es una cifra\"},"
        "{\"line\":3,\"kind\":\"combinationRepeated\",\"severity\":\"warning\",\"earlierLine\":1,\"message\":"
        "\"la combinación repite la de la línea 1\"},"
        "{\"line\":4,\"kind\":\"numberOutOfRange\",\"severity\":\"fault\",\"number\":0,\"column\":1,"
        "\"message\":\"el número 00 de la columna 1 está fuera de 1 a 49\"},"
        "{\"line\":4,\"kind\":\"lineEnd\",\"severity\":\"fault\",\"lineEnd\":\"lf\",\"message\":\"la línea "
        "termina en LF solo, no en CR LF como el formato LEGAL pide en todas las líneas\"}],"
        "\"unlisted\":0,\"unlistedFaults\":0,\"notes\":["
        "{\"line\":3,\"kind\":\"unorderedNumbers\",\"message\":\"nota: 1 combinación no tiene sus números en "
        "orden ascendente; la primera, en esta línea\"}],"
        // The repeat has no fault of its own: lines 1 and 3 are without fault.
        "\"combinations\":4,\"combinationsWithoutFault\":2,\"faultCount\":3,\"warningCount\":1," +
            jsonKindCounts(
                {{"lineLayout", 1}, {"numberOutOfRange", 1}, {"lineEnd", 1}, {"combinationRepeated", 1}}) +
            ",\"unorderedCombinations\":1,"
            "\"lines\":4,\"lineEnds\":{"
            "\"crLf\":3,\"lfOnly\":1,\"crOnly\":0,\"missingFinal\":false},\"byteOrderMark\":false,"
            "\"utf16\":false}\n");
    EXPECT_EQ(run.status, 1);
}

TEST(JsonReport, KorvalFileCappedOneDocumentPerFile) {
    TemporaryFolder folder;
    vexaro::testing::writeFile("B.LOT", "01\r\n01\r\n03\r\n04\r\n");
    // Six good numbers, the last without a line end. In KORVAL that is a note and leaves
    // faultCount at 0, whereas the LEGAL cases of legal_faults_test.cpp expect a fault for it.
    vexaro::testing::writeFile("C.LOT", "01\r\n02\r\n03\r\n04\r\n05\r\n06");
    const CheckRun run = runCheck({"--json-lines", "--max-faults", "1", "B.LOT", "C.LOT"});
    EXPECT_EQ(
        run.out,
        "{\"file\":\"B.LOT\",\"format\":\"KORVAL\",\"formatFrom\":\"firstLine\",\"firstLineLength\":2,"
        "\"findings\":["
        "{\"line\":1,\"kind\":\"shortCombination\",\"severity\":\"fault\",\"numbers\":4,\"message\":\"la "
        "última combinación solo "
        "tiene 4 de sus 6 números (líneas 1 a 4)\"}],"
        "\"unlisted\":1,\"unlistedFaults\":1,\"notes\":[],\"combinations\":1,\"combinationsWithoutFault\":0,"
        "\"faultCount\":2,"
        "\"warningCount\":0," +
            jsonKindCounts({{"numberRepeated", 1}, {"shortCombination", 1}}) +
            ",\"unorderedCombinations\":0,\"lines\":4,"
            "\"lineEnds\":{\"crLf\":4,\"lfOnly\":0,\"crOnly\":0,\"missingFinal\":false},"
            "\"byteOrderMark\":false,\"utf16\":false}\n"
            "{\"file\":\"C.LOT\",\"format\":\"KORVAL\",\"formatFrom\":\"firstLine\",\"firstLineLength\":2,"
            "\"findings\":[],\"unlisted\":0,\"unlistedFaults\":0,\"notes\":["
            "{\"line\":6,\"kind\":\"missingFinalLineEnd\",\"message\":\"nota: la última línea no tiene fin "
            "de línea\"}],"
            "\"combinations\":1,\"combinationsWithoutFault\":1,\"faultCount\":0,\"warningCount\":0," +
            jsonKindCounts() +
            ",\"unorderedCombinations\":0,"
            "\"lines\":6,\"lineEnds\":{"
            "\"crLf\":5,"
            "\"lfOnly\":0,\"crOnly\":0,\"missingFinal\":true},\"byteOrderMark\":false,\"utf16\":false}\n");
    // One faulty file sets the status of the whole run, although C.LOT, checked after it, has no
    // fault.
    EXPECT_EQ(run.status, 1);
}

TEST(JsonReport, LongFirstLineGivesWhatWasLookedAt) {
    TemporaryFolder folder;
    const CheckRun run = checkBytes("L.ASC", std::string(70, '1'), {"--json-lines", "--max-faults", "0"});
    // A first line of 70 characters passes the 64 looked at, so firstLineLongerThan stands where
    // firstLineLength would be. The text is cut before the findings, which are not this test's
    // concern; were that member absent, find would give npos and the whole output would be
    // compared, and fail.
    EXPECT_EQ(
        run.out.substr(0, run.out.find(",\"findings\"")),
        "{\"file\":\"L.ASC\",\"format\":\"LEGAL\",\"formatFrom\":\"firstLine\",\"firstLineLongerThan\":64");
}

TEST(JsonReport, UnreadableFileGivesADocumentWithTheError) {
    TemporaryFolder folder;
    vexaro::testing::writeFile("VACIO.ASC", "");
    // The quotes in the missing name must come out escaped twice over: in the file member and
    // inside the error message. The empty file after it shows that one failure does not stop the
    // run.
    const CheckRun run = runCheck({"--json-lines", "--format", "legal", "FALTA \"1\".ASC", "VACIO.ASC"});
#ifdef _WIN32
    const std::string reason = "el disco no admite este nombre o esta operación";  // Windows allows no "
#else
    const std::string reason = "no existe";
#endif
    EXPECT_EQ(
        run.out,
        "{\"file\":\"FALTA \\\"1\\\".ASC\",\"error\":\"No se puede abrir el archivo «FALTA \\\"1\\\".ASC»: " +
            reason +
            ".\"}\n"
            "{\"file\":\"VACIO.ASC\",\"error\":\"El archivo «VACIO.ASC» está vacío: no contiene ninguna "
            "combinación.\"}\n");
    // Status 2 stands for a file that could not be checked, as against 1 for a file that was
    // checked and has faults.
    EXPECT_EQ(run.status, 2);
}

// The clean file's object, as both layouts write it.
std::string cleanLegalObject(const std::string& quotedName) {
    // The name is inserted as given, with its quotes and escapes, so a caller may append further
    // members to it, as the Latin-1 test does with fileBytes. No newline is added, because
    // --json-lines ends each object with one while --json separates them with commas.
    return "{\"file\":" + quotedName +
           ",\"format\":\"LEGAL\",\"formatFrom\":\"firstLine\",\"firstLineLength\":12,\"findings\":[],"
           "\"unlisted\":0,\"unlistedFaults\":0,\"notes\":[],\"combinations\":1,\"combinationsWithoutFault\":"
           "1,"
           "\"faultCount\":0,\"warningCount\":0," +
           jsonKindCounts() +
           ",\"unorderedCombinations\":0,\"lines\":1,"
           "\"lineEnds\":{\"crLf\":1,\"lfOnly\":0,\"crOnly\":0,\"missingFinal\":false},\"byteOrderMark\":"
           "false,\"utf16\":false}";
}

TEST(JsonReport, JsonIsOneDocumentForAnyNumberOfFiles) {
    TemporaryFolder folder;
    vexaro::testing::writeFile("A.ASC", "010203040506\r\n");
    vexaro::testing::writeFile("B.ASC", "010203040506\r\n");
    vexaro::testing::writeFile("VACIO.ASC", "");
    const std::string empty =
        "{\"file\":\"VACIO.ASC\",\"error\":\"El archivo «VACIO.ASC» está vacío: no contiene ninguna "
        "combinación.\"}";
    // A file that fails keeps its place in the array, in the order of the arguments, and the
    // status stays 2 even when a good file follows it.
    const struct {
        std::vector<std::string> arguments;
        std::string out;
        int status;
    } cases[] = {
        {{"--json", "A.ASC"}, "{\"files\":[" + cleanLegalObject("\"A.ASC\"") + "]}\n", 0},
        {{"--json", "A.ASC", "B.ASC"},
         "{\"files\":[" + cleanLegalObject("\"A.ASC\"") + "," + cleanLegalObject("\"B.ASC\"") + "]}\n",
         0},
        {{"--json", "VACIO.ASC", "A.ASC"},
         "{\"files\":[" + empty + "," + cleanLegalObject("\"A.ASC\"") + "]}\n",
         2},
        {{"--json-lines", "A.ASC", "VACIO.ASC"}, cleanLegalObject("\"A.ASC\"") + "\n" + empty + "\n", 2},
        // The two layouts contradict each other: a mistake in the command, nothing written.
        {{"--json-lines", "--json", "A.ASC"}, "", 2},
    };
    for (const auto& c : cases) {
        const CheckRun run = runCheck(c.arguments);
        EXPECT_EQ(run.out, c.out) << c.arguments.back();
        EXPECT_EQ(run.status, c.status) << c.arguments.back();
    }
}

#ifndef _WIN32
TEST(JsonReport, ANameThatIsNotUtf8IsGivenByItsBytesToo) {
    TemporaryFolder folder;
    const std::string latin1 = "\xD1O.ASC";  // ÑO.ASC as a Windows system writes it
    vexaro::testing::writeFile(latin1, "010203040506\r\n");
    // The name is shown with 0xD1 read as Latin-1, which no longer tells the real bytes; fileBytes
    // keeps them, 209 being 0xD1 and 79 the letter O.
    std::string object = cleanLegalObject("\"ÑO.ASC\",\"fileBytes\":[209,79,46,65,83,67]");
    EXPECT_EQ(runCheck({"--json-lines", latin1}).out, object + "\n");
    // The literal is split because A is a hexadecimal digit: written in one piece, the escape
    // would run on as \xD1A. The O of the name above is no such digit and needs no split.
    const std::string missing =
        "\xD1"
        "A.ASC";
    EXPECT_EQ(runCheck({"--json-lines", missing}).out,
              "{\"file\":\"ÑA.ASC\",\"fileBytes\":[209,65,46,65,83,67],\"error\":\"No se puede abrir el "
              "archivo «ÑA.ASC»: no existe.\"}\n");
}
#endif

// The document's shape, which the other tests take from the table: "faults" holds every fault kind
// of the table and "warnings" every warning kind, each by its key, in the table's order, and
// nothing else.
TEST(JsonReport, EveryKindOfTheTableIsCountedUnderItsSeverity) {
    TemporaryFolder folder;
    const CheckRun run = checkBytes("A.ASC", "010203040506\r\n\r\n060504030201\r\n", {"--json-lines"});
    for (const Severity severity : {Severity::Fault, Severity::Warning}) {
        // The opening includes the colon and brace, so the search cannot stop at faultCount or at
        // a finding's severity.
        const std::string opening = severity == Severity::Fault ? "\"faults\":{" : "\"warnings\":{";
        const std::size_t begin = run.out.find(opening);
        ASSERT_NE(begin, std::string::npos) << opening;
        // The first closing brace ends the object, since its members are plain counts with nothing
        // nested; for the same reason a comma can only separate members in the split below.
        const std::size_t end = run.out.find('}', begin);
        std::vector<std::string> members;
        std::istringstream listed(run.out.substr(begin + opening.size(), end - begin - opening.size()));
        for (std::string member; std::getline(listed, member, ',');) members.push_back(member);
        std::vector<std::string> expected;
        // Built here from the table and not with jsonKindCounts, so that this test checks
        // independently what the others take from that helper.
        for (const FaultKindRow& row : kFaultKinds) {
            if (row.severity != severity) continue;
            const bool found = row.kind == FaultKind::EmptyLine || row.kind == FaultKind::CombinationRepeated;
            expected.push_back(std::string("\"").append(row.key).append("\":").append(found ? "1" : "0"));
        }
        // Comparing whole vectors makes a missing key, an extra one or a change of order fail
        // alike.
        EXPECT_EQ(members, expected) << opening;
    }
}

TEST(JsonString, EscapesWhatJsonRequires) {
    // Strings with a zero byte are built with an explicit length, or they would end at the zero.
    // Beyond U+FFFF JSON needs a surrogate pair: U+E0041 less 0x10000 is 0xD0041, whose upper ten
    // bits, 0x340, give DB40 and whose lower ten, 0x041, give DC41.
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"A.ASC", "\"A.ASC\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"línea\n\r\t", "\"línea\\n\\r\\t\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {std::string("\0", 1), "\"\\u0000\""},
        {"\xF1"
         "o.ASC",
         "\"ño.ASC\""},                             // a Latin-1 byte alone
        {"\xE2\x82\xAC", "\"€\""},                  // valid UTF-8 kept
        {"\xC0\xAF", "\"À¯\""},                     // an overlong form taken byte by byte
        {"\xED\xA0\x80", "\"í\xC2\xA0\xC2\x80\""},  // a surrogate likewise
        // What shows as nothing or turns the text around, and C1 and DEL, spelled out.
        {"D\u202Etxt.LOT", "\"D\\u202etxt.LOT\""},
        {"A\u200B\u2060\uFEFF\u00AD.LOT", "\"A\\u200b\\u2060\\ufeff\\u00ad.LOT\""},
        {"A\U000E0041.LOT", "\"A\\udb40\\udc41.LOT\""},
        {"\u0085\x7f\u2028", "\"\\u0085\\u007f\\u2028\""},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace vexaro::check::testing

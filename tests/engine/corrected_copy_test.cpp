/*
 * Tests the corrected copy by writing a real source file in a temporary folder, calling
 * writeCorrectedCopy and comparing what is on disk afterwards. The table rows cover LEGAL files,
 * with one combination of 12 digits a line, and KORVAL files, with one number a line and six lines
 * a combination. The two name functions are tested on their own and then used to find the copy and
 * the list of what was set aside. The last tests cover sources that give no copy, an earlier copy
 * in the way and a very long line.
 */
#include "engine/corrected_copy.h"

#include <gtest/gtest.h>

#include "runtime/failure.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::fileExists;
using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

TEST(CorrectedCopyNames, GoBesideTheFileBeforeItsExtension) {
    const struct {
        std::string file, copy, list;
    } cases[] = {
        {"SORTEO.ASC", "SORTEO.corregido.ASC", "SORTEO.rechazadas.txt"},
        {"Año nuevo.LOT", "Año nuevo.corregido.LOT", "Año nuevo.rechazadas.txt"},
        {"SORTEO", "SORTEO.corregido", "SORTEO.rechazadas.txt"},
        {"a.b.ASC", "a.b.corregido.ASC", "a.b.rechazadas.txt"},
        {".ASC", ".ASC.corregido", ".ASC.rechazadas.txt"},
        {"dir.x/SORTEO", "dir.x/SORTEO.corregido", "dir.x/SORTEO.rechazadas.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(correctedCopyName(c.file), c.copy) << c.file;
        EXPECT_EQ(setAsideListName(c.file), c.list) << c.file;
    }
}

// The expected texts are whole file contents, so one line end too many or too few fails the row.
struct CopyCase {
    const char* name;
    std::string file;  // SORTEO.ASC or SORTEO.LOT, by the case
    std::string source;
    std::string copy;      // the whole corrected copy
    std::string setAside;  // the whole list; empty: no list written
    // Left off, a repeated combination stays in the copy like any other; the rows that test
    // dropping give true as their last value.
    bool dropRepeats = false;
};

class CorrectedCopyTable : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CorrectedCopyTable, WritesTheExactCopyAndListsWhatItLeftOut) {
    const CopyCase& c = GetParam();
    TemporaryFolder folder;
    writeFile(c.file, c.source);
    CorrectionOptions options;
    options.dropRepeats = c.dropRepeats;
    const CorrectionResult result = writeCorrectedCopy(c.file, options);
    EXPECT_EQ(readFile(correctedCopyName(c.file)), c.copy);
    EXPECT_EQ(readFile(c.file), c.source);  // never changed
    // An empty text in the row means that the list file must not exist at all, not that an empty
    // one is written. The result then carries no list name either.
    if (c.setAside.empty()) {
        EXPECT_FALSE(fileExists(setAsideListName(c.file)));
        EXPECT_EQ(result.setAside, 0u);
        EXPECT_TRUE(result.setAsideName.empty());
    } else {
        EXPECT_EQ(readFile(setAsideListName(c.file)), c.setAside);
        EXPECT_EQ(result.setAsideName, setAsideListName(c.file));
    }
    // Each combination read is counted once, as kept or as set aside, with repeats that were
    // dropped among the latter.
    EXPECT_EQ(result.kept + result.setAside, result.read);
}

const CopyCase kCopyCases[] = {
    {"LegalAlreadyExact", "SORTEO.ASC", "031119273845\r\n010203040506\r\n",
     "031119273845\r\n010203040506\r\n", ""},
    {"LegalMarkLineEndsBlanksAndBlankLines", "SORTEO.ASC",
     "\xEF\xBB\xBF"
     "031119273845\n\r\n  010203040506\t\r   \r\n070809101112",
     "031119273845\r\n010203040506\r\n070809101112\r\n", ""},
    {"LegalRepeatsAndOrderKept", "SORTEO.ASC", "451119273803\r\n031119273845\r\n451119273803\r\n",
     "451119273803\r\n031119273845\r\n451119273803\r\n", ""},
    {"LegalRepeatsDropped", "SORTEO.ASC", "451119273803\r\n010203040506\r\n031119273845\r\n",
     "451119273803\r\n010203040506\r\n",
     "línea 3: «031119273845»: la combinación repite la de la línea 1\r\n", true},
    {"LegalFaultsSetAside", "SORTEO.ASC",
     "031119273845\r\n0102030405\r\n01020304050x\r\n010203040550\r\n070203040507\r\n03 11 19 27 38 45\r\n"
     "010203040506\r\n",
     "031119273845\r\n010203040506\r\n",
     "línea 2: «0102030405»: la línea tiene 10 cifras en lugar de 12\r\n"
     "línea 3: «01020304050x»: la línea tiene 12 caracteres, pero en la columna 12 hay «x», que no es una "
     "cifra\r\n"
     "línea 4: «010203040550»: el número 50 de la columna 11 está fuera de 1 a 49\r\n"
     "línea 5: «070203040507»: el número 07 de la columna 11 repite el de la columna 1\r\n"
     "línea 6: «03 11 19 27 38 45»: la línea tiene 17 caracteres en lugar de 12 cifras, y en la columna 3 "
     "hay "
     "un espacio, que no es una cifra\r\n"},
    {"LegalNumberZero", "SORTEO.ASC", "000102030405\r\n", "",
     "línea 1: «000102030405»: el número 00 de la columna 1 está fuera de 1 a 49\r\n"},
    {"LegalFirstLineBlank", "SORTEO.ASC", "\r\n031119273845\r\n", "031119273845\r\n", ""},
    {"KorvalOneDigitNumbersGetTheirZero", "SORTEO.LOT", "5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n",
     "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n", ""},
    {"KorvalBlankLinesBetweenCombinationsDropped", "SORTEO.LOT",
     "\xEF\xBB\xBF"
     "\r\n05\n12\n 23 \n31\n40\n49\n\n\n1\r2\r3\r4\r5\r6\r\n\r\n",
     "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n", ""},
    {"KorvalFaultsSetAside", "SORTEO.LOT",
     "1\r\n2\r\n3\r\n4\r\n5\r\n50\r\n07\r\n08\r\n09\r\n10\r\n11\r\n12\r\n1\r\n\r\n3\r\n4\r\n5\r\n6\r\n"
     "9\r\n9\r\n1\r\n2\r\n3\r\n4\r\n1x\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n",
     "07\r\n08\r\n09\r\n10\r\n11\r\n12\r\n",
     "líneas 1 a 6: «1» «2» «3» «4» «5» «50»: línea 6: el número 50 está fuera de 1 a 49\r\n"
     "líneas 13 a 18: «1» «» «3» «4» «5» «6»: línea 14: línea vacía\r\n"
     "líneas 19 a 24: «9» «9» «1» «2» «3» «4»: línea 20: el número 09 ya está en la línea 19 de esta "
     "combinación\r\n"
     "líneas 25 a 30: «1x» «2» «3» «4» «5» «6»: línea 25: la línea tiene 2 caracteres, pero en la columna 2 "
     "hay "
     "«x», que no es una cifra\r\n"
     "líneas 31 a 32: «7» «8»: la última combinación solo tiene 2 de sus 6 números (líneas 31 a 32)\r\n"},
    {"KorvalRepeatsDropped", "SORTEO.LOT",
     "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n06\r\n05\r\n04\r\n03\r\n02\r\n01\r\n",
     "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n",
     "líneas 7 a 12: «06» «05» «04» «03» «02» «01»: la combinación repite la de la línea 1\r\n", true},
};

// The row's name becomes part of the test's name, where GoogleTest accepts only letters, digits
// and underscores and no duplicates; a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, CorrectedCopyTable, ::testing::ValuesIn(kCopyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorrectedCopy, AFileWithoutCombinationsWritesNothing) {
    // Nothing, blank lines alone and a byte order mark alone all count as no combination. The call
    // must throw and leave neither a copy nor a list behind.
    for (const std::string source : {"", "\r\n  \r\n\t\n", "\xEF\xBB\xBF"}) {
        TemporaryFolder folder;
        writeFile("VACIO.ASC", source);
        EXPECT_THROW(writeCorrectedCopy("VACIO.ASC", {}), runtime::Failure);
        EXPECT_EQ(listFolder(), "VACIO.ASC\n");
    }
}

TEST(CorrectedCopy, AMissingFileWritesNothing) {
    TemporaryFolder folder;
    EXPECT_THROW(writeCorrectedCopy("NADA.ASC", {}), runtime::Failure);
    EXPECT_EQ(listFolder(), "");
}

TEST(CorrectedCopy, ReplacesAnEarlierCopyWhole) {
    TemporaryFolder folder;
    // Longer than the new copy, so that writing over it without cutting it short would leave its
    // tail behind and fail the comparison.
    writeFile("SORTEO.corregido.ASC", "viejo, y más largo que la copia nueva\r\n");
    writeFile("SORTEO.ASC", "031119273845\n");
    writeCorrectedCopy("SORTEO.ASC", {});
    EXPECT_EQ(readFile("SORTEO.corregido.ASC"), "031119273845\r\n");
}

TEST(CorrectedCopy, ALongLineIsSetAsideCut) {
    TemporaryFolder folder;
    // The list quotes the first 100 of the 10000 digits and marks the cut with an ellipsis, while
    // the reason still gives the full length.
    writeFile("SORTEO.ASC", "031119273845\r\n" + std::string(10000, '7') + "\r\n");
    const CorrectionResult result = writeCorrectedCopy("SORTEO.ASC", {});
    EXPECT_EQ(result.setAside, 1u);
    EXPECT_EQ(readFile("SORTEO.rechazadas.txt"),
              "línea 2: «" + std::string(100, '7') + "…»: la línea tiene 10000 cifras en lugar de 12\r\n");
}

}  // namespace
}  // namespace vexaro::engine

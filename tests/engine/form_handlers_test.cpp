/*
 * Runs the form's button handlers against small files in a temporary folder, with a fake window
 * that records captions, button states, list refreshes and message boxes. A test writes a file,
 * verifies it by name, may then convert it, and compares the window, the form state and the folder
 * with what it expects. The verification stores the chosen name and the conversions work from that
 * stored name, so they need a verification first. Failures come back as false from the guarded
 * run, with the message in the last box shown. Substituted system calls stand in for disk and
 * permission errors.
 */
#include "engine/form_handlers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/texts.h"
#include "tests/support/failing_calls.h"
#include "tests/support/fake_window.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::FailingCalls;
using testing::FakeWindow;
using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

std::string repeat(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Each test gets its own folder, state, window and channel table, with the form already loaded.
// The helpers return what runGuarded returns: true when the handler ran through, false when it
// failed and the failure was shown.
class FormHandlersTest : public ::testing::Test {
  protected:
    // Loading comes first because it stores the channel number that the verification and the
    // conversions use later.
    FormHandlersTest() { handlers.Form_Load(); }

    // Chooses the file in the list and presses the verification button, as the window does.
    bool verify(const std::string& name) {
        window.chosen = name;
        return handlers.runGuarded(&FormHandlers::Command2_Click);
    }
    bool toLegal() { return handlers.runGuarded(&FormHandlers::Command1_Click); }
    bool toKorval() { return handlers.runGuarded(&FormHandlers::Command3_Click); }
    const testing::ShownBox& lastBox() const { return window.boxes.back(); }
    // Used after successes and failures alike, since a channel left open by one press would still
    // be held at the next.
    void expectNoChannelOpen() const {
        EXPECT_FALSE(channels.isOpen(state.inputChannel()));
        EXPECT_FALSE(channels.isOpen(state.outputChannel()));
    }

    TemporaryFolder folder;
    FormState state;
    FakeWindow window;
    runtime::ChannelTable channels;
    // Declared after state, window and channels because members are built in declaration order and
    // the handlers are built from these three.
    FormHandlers handlers{state, window, channels};
};

TEST_F(FormHandlersTest, FormLoadStoresTheFirstFreeChannel) {
    // Nothing is open in the fresh table, so the first free channel is 1, and the output takes the
    // next one, 2.
    EXPECT_EQ(state.fileNumber, 1);
    EXPECT_EQ(state.outputChannel(), 2);
}

TEST_F(FormHandlersTest, ALegalFileNamesItsFormatAndCountsItsLines) {
    writeFile("A.ASC", repeat("031119273845\r\n", 10));
    ASSERT_TRUE(verify("A.ASC"));
    // The LEGAL caption begins with two spaces and the KORVAL caption with one; the comparison is
    // exact, so both must be kept.
    EXPECT_EQ(window.label2, "  El archivo A.ASC contiene combinaciones en el formato LEGAL");
    EXPECT_EQ(window.label3, " Combinaciones de 6/49 validadas en A.ASC :  10");
    EXPECT_TRUE(window.command3Enabled);
    EXPECT_FALSE(window.command1Enabled);
    EXPECT_EQ(state.legalFlag, 1);
    EXPECT_EQ(state.comboCount, 10);
    EXPECT_EQ(state.selectedFile, "A.ASC");
    expectNoChannelOpen();
}

TEST_F(FormHandlersTest, AKorvalFileCountsSixLinesAsOneCombination) {
    // 60 lines, six to a combination: 60 / 6 = 10, and the count shown is of combinations, not
    // lines.
    writeFile("B.LOT", repeat("01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n", 10));
    ASSERT_TRUE(verify("B.LOT"));
    EXPECT_EQ(window.label2, " El archivo B.LOT contiene combinaciones en el formato KORVAL");
    EXPECT_EQ(window.label3, " Combinaciones de 6/49 validadas en B.LOT :  10");
    EXPECT_TRUE(window.command1Enabled);
    EXPECT_FALSE(window.command3Enabled);
    EXPECT_EQ(state.legalFlag, 0);
}

TEST_F(FormHandlersTest, KorvalCountsRoundToTheNearestWithHalvesToEven) {
    const struct {
        int lines;
        // The lines divided by 6, rounded. The halves go to the even neighbour: 3 lines are 0.5
        // and give 0, 9 are 1.5 and give 2, 15 are 2.5 and give 2, 27 are 4.5 and give 4. The
        // others go to the nearest: 10 lines are 1.67 and give 2.
        std::int64_t reported;
    } cases[] = {{3, 0}, {7, 1}, {9, 2}, {10, 2}, {15, 2}, {21, 4}, {60, 10}, {1, 0}, {27, 4}, {33, 6}};
    for (const auto& c : cases) {
        writeFile("C.LOT", repeat("7\r\n", c.lines));
        ASSERT_TRUE(verify("C.LOT"));
        EXPECT_EQ(state.comboCount, c.reported) << c.lines << " lines";
    }
    // Blank lines are not counted, yet the file is not empty, so the verification succeeds with 0
    // where the last case left 6.
    writeFile("D.LOT", "\r\n\r\n");
    ASSERT_TRUE(verify("D.LOT"));
    EXPECT_EQ(state.comboCount, 0);
}

// The limit lies between 3 and 4 characters: a first line of 3 is KORVAL, one of 4 is LEGAL,
// whatever the later lines look like. The count then follows the format: "123" with five more
// lines is 6 / 6 = 1, while "1234" with one more line is 2. If the mark were counted, "05" after
// it would be 5 bytes long and the file would pass for LEGAL.
TEST_F(FormHandlersTest, TheFirstLineAloneDecidesTheFormat) {
    const struct {
        const char* what;
        std::string bytes;
        std::int16_t legal;
        std::int64_t count;
    } cases[] = {
        {"3 characters", "123\r\n" + repeat("05\r\n", 5), 0, 1},
        {"4 characters", "1234\r\n05\r\n", 1, 2},
        {"an empty first line is passed over", "\r\n" + repeat("031119273845\r\n", 12), 1, 12},
        {"a mark is set aside", "\xEF\xBB\xBF" + repeat("05\r\n", 6), 0, 1},
        {"blank lines are skipped", repeat(repeat("05\r\n", 6) + "\r\n", 2), 0, 2},
        {"a line of spaces counts", "031119273845\r\n    \r\n\r\n", 1, 2},
        {"a last line without line end", "031119273845\r\n031119273845", 1, 2},
        {"LF line ends", "031119273845\n031119273845\n", 1, 2},
        {"a huge first line", std::string(3'000'000, '1'), 1, 1},
    };
    for (const auto& c : cases) {
        writeFile("E.TXT", c.bytes);
        ASSERT_TRUE(verify("E.TXT")) << c.what;
        EXPECT_EQ(state.legalFlag, c.legal) << c.what;
        EXPECT_EQ(state.comboCount, c.count) << c.what;
    }
}

TEST_F(FormHandlersTest, NoFileChosenChangesNothingButTheStoredName) {
    writeFile("A.ASC", "031119273845\r\n");
    ASSERT_TRUE(verify("A.ASC"));
    const std::string label2 = window.label2, label3 = window.label3;
    // An empty choice is no failure: the handler returns normally and shows no box. It does clear
    // the stored name, so captions and buttons still speak of A.ASC while a conversion no longer
    // has a file to work on.
    ASSERT_TRUE(verify(""));
    EXPECT_EQ(state.selectedFile, "");
    EXPECT_EQ(window.label2, label2);
    EXPECT_EQ(window.label3, label3);
    EXPECT_TRUE(window.command3Enabled);
    EXPECT_EQ(state.comboCount, 1);
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(FormHandlersTest, ANameWithSpacesAtItsEndsIsOpenedAndShownAsItStands) {
    writeFile("A.ASC", "031119273845\r\n");
    // The two names differ only in their outer spaces and the two files differ in format, so a
    // trimmed name would show up as LEGAL in the caption.
    writeFile("  A.ASC ", repeat("01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n", 2));
    ASSERT_TRUE(verify("  A.ASC "));
    EXPECT_EQ(state.selectedFile, "  A.ASC ");
    EXPECT_EQ(window.label2, " El archivo   A.ASC  contiene combinaciones en el formato KORVAL");
    EXPECT_EQ(window.label3, " Combinaciones de 6/49 validadas en   A.ASC  :  2");
    EXPECT_TRUE(window.command1Enabled);
}

TEST_F(FormHandlersTest, ANameWithSpacesAtItsEndsIsNeverTakenForTheNameWithout) {
    writeFile("A.ASC", "031119273845\r\n");
    EXPECT_FALSE(verify(" A.ASC"));
    // The name is stored before the file is opened, so it stays even when the opening fails.
    EXPECT_EQ(state.selectedFile, " A.ASC");
    EXPECT_EQ(lastBox().prompt, "No se puede abrir el archivo « A.ASC»: no existe.");
    // The conversion uses the stored name as it is and fails too, instead of falling back on
    // A.ASC; the listing shows that no output was made.
    EXPECT_FALSE(toLegal());
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

TEST_F(FormHandlersTest, VerifyingAnotherFileFlipsTheButtonsAndTheCaptions) {
    writeFile("A.ASC", "031119273845\r\n");
    writeFile("B.LOT", repeat("01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n", 2));
    ASSERT_TRUE(verify("A.ASC"));
    ASSERT_TRUE(verify("B.LOT"));
    EXPECT_TRUE(window.command1Enabled);
    EXPECT_FALSE(window.command3Enabled);
    EXPECT_EQ(window.label2, " El archivo B.LOT contiene combinaciones en el formato KORVAL");
    EXPECT_EQ(window.label3, " Combinaciones de 6/49 validadas en B.LOT :  2");
}

// Both failures come before the format is known, so the captions and buttons of A.ASC stay. Only
// the stored name moves on to the file that failed.
TEST_F(FormHandlersTest, AFailedVerificationIsShownAndKeepsThePreviousResult) {
    writeFile("A.ASC", "031119273845\r\n");
    writeFile("VACIO.LOT", "");
    ASSERT_TRUE(verify("A.ASC"));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"NOHAY.LOT", "No se puede abrir el archivo «NOHAY.LOT»: no existe."},
        {"VACIO.LOT", "El archivo «VACIO.LOT» está vacío: no contiene ninguna combinación."},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(verify(c.name));
        EXPECT_EQ(lastBox().prompt, c.message);
        EXPECT_EQ(lastBox().style, 16);
        EXPECT_EQ(lastBox().title, "VEXARO");
        EXPECT_EQ(state.selectedFile, c.name);
        EXPECT_EQ(window.label2, "  El archivo A.ASC contiene combinaciones en el formato LEGAL");
        EXPECT_EQ(window.label3, " Combinaciones de 6/49 validadas en A.ASC :  1");
        EXPECT_TRUE(window.command3Enabled);
        expectNoChannelOpen();
    }
}

TEST_F(FormHandlersTest, AReadFailureInTheCountLeavesTheNewFormatAndTheOldCount) {
    writeFile("A.ASC", "031119273845\r\n");
    writeFile("B.LOT", repeat("01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n", 200));
    ASSERT_TRUE(verify("A.ASC"));
    // Four bytes a read: the first line's look (past any empty lines) takes 1041 reads, and the
    // count's read after them fails.
    FailingCalls calls;
    // B.LOT holds 200 groups of 24 bytes, 4800 in all, or 1200 reads of 4 bytes, so read 1042
    // falls well inside it. The number depends on how far the look at the first line reads: if
    // that changes, this must change with it.
    calls.readPiece = 4;
    calls.beforeRead = [&](int read) {
        if (read == 1042) calls.readError = EIO;
    };
    runtime::ScopedSystemCalls scoped(calls);
    EXPECT_FALSE(verify("B.LOT"));
    EXPECT_EQ(lastBox().prompt,
              "No se puede leer el archivo «B.LOT»: error de lectura o escritura en el disco.");
    // The format caption and the buttons are set between the look at the first line and the count.
    // A failure in the count therefore leaves the window naming B.LOT in one caption and A.ASC in
    // the other.
    EXPECT_EQ(window.label2, " El archivo B.LOT contiene combinaciones en el formato KORVAL");
    EXPECT_EQ(window.label3, " Combinaciones de 6/49 validadas en A.ASC :  1");
    EXPECT_TRUE(window.command1Enabled);
    expectNoChannelOpen();
}

TEST_F(FormHandlersTest, KorvalToLegalWritesTheChosenNamePlusAscAndRefreshesTheList) {
    writeFile("APUESTA.LOT", "5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    ASSERT_TRUE(verify("APUESTA.LOT"));
    ASSERT_TRUE(toLegal());
    // The extension is added to the whole chosen name, not put in place of the old one.
    EXPECT_EQ(state.outputFile, "APUESTA.LOT.ASC");
    EXPECT_EQ(readFile("APUESTA.LOT.ASC"), "051223314049\r\n010203040506\r\n");
    EXPECT_EQ(window.refreshes, 1);
    EXPECT_TRUE(window.command1Enabled);
    // The state keeps the six texts of the last combination converted, padded as they were
    // written: "1" is held as "01".
    EXPECT_EQ(state.num1.text(), "01");
    EXPECT_EQ(state.num6, "06");
    expectNoChannelOpen();
    // Again, after the source changed: still one output file, holding the second run.
    writeFile("APUESTA.LOT", "7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n");
    // No new verification is needed: the stored name still holds, and the file is read afresh.
    ASSERT_TRUE(toLegal());
    EXPECT_EQ(readFile("APUESTA.LOT.ASC"), "070809101112\r\n");
    EXPECT_EQ(listFolder(), "APUESTA.LOT\nAPUESTA.LOT.ASC\n");
    EXPECT_EQ(state.fileNumber, 1);
}

TEST_F(FormHandlersTest, AnEmptySourceGivesAnEmptyFileAllTheSame) {
    // A file of no bytes fails the verification, so one blank line gets the name stored and the
    // file is emptied afterwards. The conversion itself accepts an empty source.
    writeFile("VACIO", "\r\n");
    ASSERT_TRUE(verify("VACIO"));
    writeFile("VACIO", "");
    ASSERT_TRUE(toLegal());
    EXPECT_EQ(readFile("VACIO.ASC"), "");
}

TEST_F(FormHandlersTest, AFailedConversionLeavesNoFileAndKeepsAnOldOne) {
    const std::string combination = "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n";
    writeFile("B.LOT", repeat(combination, 2));
    ASSERT_TRUE(verify("B.LOT"));
    ASSERT_TRUE(toLegal());
    const std::string before = readFile("B.LOT.ASC");
    // A cut combination is a fault: converted only when the user says so, then fails.
    writeFile("B.LOT", repeat(combination, 2) + "05\r\n");
    window.answers = {runtime::kButtonYes};
    EXPECT_FALSE(toLegal());
    EXPECT_EQ(
        lastBox().prompt,
        "El archivo «B.LOT» termina a mitad de una combinación: la última solo tiene 1 número de los 6. No "
        "se ha escrito ningún archivo.");
    // The target keeps the bytes of the earlier successful run, and the listing shows no partial
    // or temporary file beside it.
    EXPECT_EQ(readFile("B.LOT.ASC"), before);
    EXPECT_EQ(listFolder(), "B.LOT\nB.LOT.ASC\n");
    expectNoChannelOpen();

    FailingCalls calls;
    calls.writeError = ENOSPC;
    // A source without faults this time, so the failure can only come from the write.
    writeFile("B.LOT", repeat(combination, 100000));
    {
        // The substitute calls end with this block, before the output is read back and the folder
        // listed.
        runtime::ScopedSystemCalls scoped(calls);
        EXPECT_FALSE(toLegal());
    }
    EXPECT_EQ(lastBox().prompt,
              "No se puede escribir el archivo «B.LOT.ASC»: no queda espacio en el disco. No se ha creado ni "
              "modificado ningún archivo.");
    EXPECT_EQ(readFile("B.LOT.ASC"), before);
    EXPECT_EQ(listFolder(), "B.LOT\nB.LOT.ASC\n");
    expectNoChannelOpen();
}

// The report the window saves is held to every writer's rule: here its name is another name of the
// file it reports on.
TEST_F(FormHandlersTest, TheSavedReportNeverReplacesTheFileItReportsOn) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows calls give no inode numbers to compare yet";
#endif
    // The last pair, 50, lies above the 49 of a 6/49 combination.
    const std::string faulty = "031119273850\r\n";
    writeFile("MALA.ASC", faulty);
    // Two names for one file: writing the report under its usual name would overwrite the very
    // bytes it reports on. Comparing names would not notice this, only comparing file identity
    // does.
    std::filesystem::create_hard_link("MALA.ASC", "MALA.ASC.informe.html");
    window.answers = {runtime::kButtonYes};
    EXPECT_FALSE(verify("MALA.ASC"));
    EXPECT_EQ(lastBox().prompt,
              "No se puede escribir el archivo «MALA.ASC.informe.html»: es el mismo archivo que se lee, "
              "«MALA.ASC», que nunca se modifica. No se ha creado ni modificado ningún archivo.");
    EXPECT_EQ(readFile("MALA.ASC"), faulty);
    EXPECT_EQ(listFolder(), "MALA.ASC\nMALA.ASC.informe.html\n");
    expectNoChannelOpen();
}

TEST_F(FormHandlersTest, AConversionWithoutAVerifiedFileSaysSo) {
    writeFile("A.ASC", "031119273845\r\n");
    ASSERT_TRUE(verify("A.ASC"));
    // Clears the stored name but leaves the conversion button enabled from A.ASC, which is how a
    // conversion can be pressed with no file to convert.
    ASSERT_TRUE(verify(""));
    EXPECT_FALSE(toKorval());
    ASSERT_EQ(window.boxes.size(), 2u);
    // The warning comes first, every time.
    EXPECT_EQ(window.boxes[0].title, "ADVERTENCIA IMPORTANTE DE VEXARO");
    EXPECT_EQ(window.boxes[0].style, 64);
    EXPECT_EQ(window.boxes[1].prompt, texts::noVerifiedFile());
    EXPECT_EQ(window.boxes[1].style, 16);
    EXPECT_FALSE(toLegal());
    EXPECT_EQ(lastBox().prompt, texts::noVerifiedFile());
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

TEST_F(FormHandlersTest, LegalToKorvalWarnsThenWritesTheChosenNamePlusLot) {
    writeFile("APUESTA.ASC", "031119273845\r\n0102030405\r\n");
    // The short line is a fault: the verification's box and its offer of a corrected copy are
    // declined, the conversion's question answered Yes.
    window.answers = {runtime::kButtonNo, runtime::kButtonNo, runtime::kButtonYes};
    ASSERT_TRUE(verify("APUESTA.ASC"));
    ASSERT_TRUE(toKorval());
    // Two boxes from the verification, then the warning, then the conversion's question.
    ASSERT_EQ(window.boxes.size(), 4u);
    EXPECT_EQ(window.boxes[2].prompt, texts::warningPrompt());
    // The ten-digit line gives five numbers, and an empty line keeps the sixth place, so each
    // combination still takes six lines.
    EXPECT_EQ(readFile("APUESTA.ASC.LOT"),
              "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n01\r\n02\r\n03\r\n04\r\n05\r\n\r\n");
    EXPECT_EQ(state.outputFile, "APUESTA.ASC.LOT");
    EXPECT_EQ(state.lineBuffer, "0102030405");
    EXPECT_EQ(state.num6, "");
    EXPECT_EQ(window.refreshes, 1);
    ASSERT_TRUE(toKorval());
    // The warning and the question come again at every conversion: 4 + 2 = 6.
    EXPECT_EQ(window.boxes.size(), 6u);
}

TEST_F(FormHandlersTest, AReadOnlyTargetFailsBeforeAnythingIsWritten) {
    writeFile("A.ASC", "031119273845\r\n");
    writeFile("A.ASC.LOT", "old\r\n");
    ASSERT_TRUE(verify("A.ASC"));
    FailingCalls calls;
    // Permission is denied at the access check, before the target is opened, so the old A.ASC.LOT
    // keeps its content and the list is not refreshed.
    calls.accessError = EACCES;
    runtime::ScopedSystemCalls scoped(calls);
    EXPECT_FALSE(toKorval());
    EXPECT_EQ(lastBox().prompt,
              "No se puede crear el archivo «A.ASC.LOT»: no tiene permiso para ello. No se ha escrito nada.");
    EXPECT_EQ(readFile("A.ASC.LOT"), "old\r\n");
    EXPECT_EQ(window.refreshes, 0);
    expectNoChannelOpen();
}

TEST_F(FormHandlersTest, AClickInTheListChangesNothingAndConversionsUseTheVerifiedFile) {
    writeFile("B.LOT", "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n");
    writeFile("C.LOT", "07\r\n08\r\n09\r\n10\r\n11\r\n12\r\n");
    ASSERT_TRUE(verify("B.LOT"));
    const std::string label2 = window.label2;
    // Only the selection moves to C.LOT. The stored name changes at a verification, not at a
    // click, so the conversion still reads B.LOT.
    window.chosen = "C.LOT";
    ASSERT_TRUE(handlers.runGuarded(&FormHandlers::File1_Click));
    EXPECT_EQ(state.selectedFile, "B.LOT");
    EXPECT_EQ(window.label2, label2);
    ASSERT_TRUE(toLegal());
    EXPECT_EQ(readFile("B.LOT.ASC"), "010203040506\r\n");
    EXPECT_FALSE(testing::fileExists("C.LOT.ASC"));
}

TEST_F(FormHandlersTest, TheHelpBoxShowsTheQuickHelp) {
    ASSERT_TRUE(handlers.runGuarded(&FormHandlers::Command4_Click));
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(lastBox().prompt, texts::helpPrompt());
    EXPECT_EQ(lastBox().style, 64);
    EXPECT_EQ(lastBox().title, " Ayuda rápida de VEXARO");
}

}  // namespace
}  // namespace vexaro::engine

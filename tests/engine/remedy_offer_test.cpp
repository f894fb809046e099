// Verificar on a faulty file: after the fault box, the offer of the remedy that fits, as both
// windows show it.
#include "engine/remedy_offer.h"

#include <gtest/gtest.h>

#include "engine/form_handlers.h"
#include "engine/source_texts.h"
#include "tests/support/fake_window.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using testing::FakeWindow;
using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

// A form already loaded, in a folder of its own, with a fake window that records its boxes and
// replies from a list set beforehand. handlers is built from state, window and channels, so it has
// to be declared after them.
class RemedyOfferTest : public ::testing::Test {
  protected:
    RemedyOfferTest() { handlers.Form_Load(); }
    // Plays the click with name as the file picked. The tests here expect true even when the file
    // has faults or the import is refused: those outcomes are told in boxes and are not failures
    // of the handler.
    bool verify(const std::string& name) {
        window.chosen = name;
        return handlers.runGuarded(&FormHandlers::Command2_Click);
    }

    TemporaryFolder folder;
    FormState state;
    FakeWindow window;
    runtime::ChannelTable channels;
    FormHandlers handlers{state, window, channels};
};

TEST_F(RemedyOfferTest, YesSavesTheCorrectedCopyAndSaysWhatWasSetAside) {
    writeFile("SORTEO.ASC", "031119273845\r\n010203040550\r\n010203040506\n");
    // Answers are used in the order of the boxes: No to the fault box, Yes to the offer that
    // follows. The third box only informs and has no answer here.
    window.answers = {runtime::kButtonNo, runtime::kButtonYes};
    ASSERT_TRUE(verify("SORTEO.ASC"));
    ASSERT_EQ(window.boxes.size(), 3u);
    EXPECT_EQ(
        window.boxes[1].prompt,
        "¿Guardar una copia corregida?\r\rSe escribe SORTEO.corregido.ASC con las combinaciones sin fallos, "
        "en su orden y en el formato exacto; las que tienen fallos no se copian y quedan en "
        "SORTEO.rechazadas.txt, con su línea y el motivo. SORTEO.ASC no se modifica.");
    EXPECT_EQ(window.boxes[1].style, runtime::MessageBoxStyle::kExclamationYesNo);
    EXPECT_EQ(
        window.boxes[2].prompt,
        "Se ha guardado la copia corregida SORTEO.corregido.ASC con 2 combinaciones.\r1 combinación con "
        "fallos no se ha copiado: está en SORTEO.rechazadas.txt, con su línea y el motivo.");
    EXPECT_EQ(window.boxes[2].style, runtime::MessageBoxStyle::kInformation);
    EXPECT_EQ(window.boxes[2].title, texts::kFaultTitle);
    // The last line of the source ends in LF alone, and the copy gives it CR LF like the others.
    EXPECT_EQ(readFile("SORTEO.corregido.ASC"), "031119273845\r\n010203040506\r\n");
    // Columns count characters from 1: the sixth pair of digits, 50, begins at column 11.
    EXPECT_EQ(readFile("SORTEO.rechazadas.txt"),
              "línea 2: «010203040550»: el número 50 de la columna 11 está fuera de 1 a 49\r\n");
    EXPECT_EQ(window.refreshes, 1);
}

TEST_F(RemedyOfferTest, NoWritesNothing) {
    writeFile("SORTEO.ASC", "031119273845\r\n010203040550\r\n");
    window.answers = {runtime::kButtonNo, runtime::kButtonNo};
    ASSERT_TRUE(verify("SORTEO.ASC"));
    EXPECT_EQ(window.boxes.size(), 2u);
    // Neither the copy nor the list of rejected lines may exist before the user has said Yes.
    EXPECT_EQ(listFolder(), "SORTEO.ASC\n");
}

TEST_F(RemedyOfferTest, ACleanFileIsOfferedNothing) {
    writeFile("SORTEO.ASC", "031119273845\r\n");
    ASSERT_TRUE(verify("SORTEO.ASC"));
    EXPECT_TRUE(window.boxes.empty());
}

// Separators change the remedy: the offer is an import to LEGAL, not a corrected copy. The words
// after the second line's numbers are dropped.
TEST_F(RemedyOfferTest, LinesWithSeparatorsAreOfferedAsLegal) {
    writeFile("jugadas.txt", "3-11-19-27-38-45\r\n1 2 3 4 5 6 semana 2\r\n");
    window.answers = {runtime::kButtonNo, runtime::kButtonYes};
    ASSERT_TRUE(verify("jugadas.txt"));
    ASSERT_EQ(window.boxes.size(), 3u);
    EXPECT_EQ(
        window.boxes[1].prompt,
        "Las líneas de jugadas.txt parecen combinaciones escritas con separadores.\r\r¿Guardar como LEGAL "
        "(jugadas.txt.ASC)?");
    EXPECT_EQ(window.boxes[2].prompt, "Se ha guardado jugadas.txt.ASC con 2 combinaciones.");
    EXPECT_EQ(readFile("jugadas.txt.ASC"), "031119273845\r\n010203040506\r\n");
}

// Saying Yes does not force the import: one refused line keeps the good one from being written as
// well, and the closing box quotes the first refusal with its line number.
TEST_F(RemedyOfferTest, AnImportWithARefusedLineWritesNothingAndSaysWhy) {
    writeFile("jugadas.txt", "3-11-19-27-38-45\r\n1 2 3 4 5 50\r\n");
    window.answers = {runtime::kButtonNo, runtime::kButtonYes};
    ASSERT_TRUE(verify("jugadas.txt"));
    ASSERT_EQ(window.boxes.size(), 3u);
    EXPECT_EQ(
        window.boxes[2].prompt,
        "No se ha guardado jugadas.txt.ASC: 1 línea no es una combinación de seis números distintos de 1 a "
        "49.\rLa primera, línea 2: «1 2 3 4 5 50»: el número 50 está fuera de 1 a 49.");
    EXPECT_EQ(listFolder(), "jugadas.txt\n");
}

// A múltiple is a CLI option's business only on the command line: the window asks instead.
TEST_F(RemedyOfferTest, AMultipleIsTakenWholeWhenTheUserSaysSo) {
    const std::string question =
        "La línea 2 de jugadas.txt es un múltiple de 8 números, que equivale a 28 combinaciones.\r\r¿Guardar "
        "como LEGAL (jugadas.txt.ASC) con todas las combinaciones de seis que representa?";
    // Yes gives 1 + 28 = 29 combinations, the plain line first. No ends like any import with a
    // refused line, with nothing written.
    const struct {
        int answer;
        std::string done;
        std::string folder;
        std::string written;  // jugadas.txt.ASC, when there is one
    } cases[] = {
        {runtime::kButtonYes, "Se ha guardado jugadas.txt.ASC con 29 combinaciones.",
         "jugadas.txt\njugadas.txt.ASC\n", "031119273845\r\n" + legalLinesOf({1, 2, 3, 4, 5, 6, 7, 8})},
        {runtime::kButtonNo,
         "No se ha guardado jugadas.txt.ASC: 1 línea no es una combinación de seis números distintos de 1 a "
         "49.\rLa primera, línea 2: «1 2 3 4 5 6 7 8»: la línea tiene 8 números: es un múltiple, que "
         "equivale "
         "a 28 combinaciones.",
         "jugadas.txt\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each round has its own folder, window and form state, so the file saved in the Yes round
        // can't appear in the No round's listing.
        TemporaryFolder own;
        FakeWindow shown;
        FormState fresh;
        FormHandlers run{fresh, shown, channels};
        run.Form_Load();
        writeFile("jugadas.txt", "3-11-19-27-38-45\r\n1 2 3 4 5 6 7 8\r\n");
        // Three answers now: No to the fault box, Yes to the import, then the round's own answer
        // to the question about the múltiple. The box with the outcome makes four.
        shown.answers = {runtime::kButtonNo, runtime::kButtonYes, c.answer};
        shown.chosen = "jugadas.txt";
        ASSERT_TRUE(run.runGuarded(&FormHandlers::Command2_Click));
        ASSERT_EQ(shown.boxes.size(), 4u);
        EXPECT_EQ(shown.boxes[2].prompt, question);
        EXPECT_EQ(shown.boxes[2].style, runtime::MessageBoxStyle::kExclamationYesNo);
        EXPECT_EQ(shown.boxes[3].prompt, c.done);
        EXPECT_EQ(listFolder(), c.folder);
        if (!c.written.empty()) {
            EXPECT_EQ(readFile("jugadas.txt.ASC"), c.written);
        }
    }
}

}  // namespace
}  // namespace vexaro::engine

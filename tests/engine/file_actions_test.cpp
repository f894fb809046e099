/*
 * Runs the file operations on real files in a temporary folder and checks what the user would see:
 * result lines, boxes, pages opened and the files left behind. The first tests call FileActions
 * directly; the later ones go through Session::runMenuItem, which takes its questions and the
 * wrapper for the work from a MenuQuestions and returns false after a failure. In both, the file
 * is the one named by the window's chosen, set before the call, and the window records labels,
 * boxes and refreshes for the assertions.
 */
#include "engine/file_actions.h"

#include <gtest/gtest.h>

#include "engine/loose_import.h"
#include "engine/session.h"
#include "tests/support/fake_window.h"
#include "tests/support/files.h"
#include "tests/support/stand_ins.h"

namespace vexaro::engine {
namespace {

using testing::FakeWindow;
using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

class Opened : public DocumentOpener {
  public:
    std::vector<std::string> names;
    void openDocument(const std::string& fileName) override { names.push_back(fileName); }
};

struct ActionsTest : ::testing::Test {
    TemporaryFolder folder;
    FakeWindow window;
    Opened opened;
    // Declared after window and opened because members are built in this order and actions is
    // built from both.
    FileActions actions{window, &opened};
};

TEST_F(ActionsTest, SplitShowsThePartsInTheResultLinesAndRefreshesTheList) {
    // The 17 lines differ in their last number, 06 to 22, so each part can be told from the
    // others; in parts of 8 they fall as 8, 8 and 1.
    std::string bytes;
    for (int last = 6; last < 23; ++last)
        bytes += "0102030405" + std::to_string(last / 10) + std::to_string(last % 10) + "\r\n";
    writeFile("Año nuevo.ASC", bytes);
    window.chosen = "Año nuevo.ASC";
    actions.split(8);
    EXPECT_EQ(window.label2, " 17 combinaciones de Año nuevo.ASC en 3 partes de como mucho 8");
    EXPECT_EQ(window.label3, " De Año nuevo.parte01.ASC a Año nuevo.parte03.ASC");
    EXPECT_EQ(window.refreshes, 1);
    // 16 lines of 14 bytes, twelve digits and CR LF, fill the first two parts; the rest is the
    // seventeenth line alone.
    EXPECT_EQ(readFile("Año nuevo.parte03.ASC"), bytes.substr(std::size_t{16} * 14));
    EXPECT_TRUE(window.boxes.empty());
}

// A single faulty combination stops the whole split, even with parts of 1, where the first line
// could stand alone. The 50 is the sixth pair of digits of its line, which makes it column 11.
TEST_F(ActionsTest, SplitWritesNothingForAFileWithFaults) {
    writeFile("A.ASC", "031119273845\r\n010203040550\r\n");
    window.chosen = "A.ASC";
    actions.split(1);
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(
        window.boxes[0].prompt,
        "El archivo «A.ASC» tiene 1 fallo y la administración puede rechazar sus partes; el primero, en la "
        "línea 2: el número 50 de la columna 11 está fuera de 1 a 49. No se ha escrito ninguna parte.");
    EXPECT_EQ(listFolder(), "A.ASC\n");
    EXPECT_EQ(window.label2, "FORMATO RECONOCIDO:");
}

// When no number is missing, the result line has a sentence of its own in place of a list. 54
// numbers are the fewest that cover 1 to 49 in full lines of six; n % 49 + 1 wraps after 49, so
// the last line, 49 01 02 03 04 05, still has no repeat.
TEST_F(ActionsTest, TheStatisticsOfAFileThatHoldsEveryNumberSaySo) {
    // 01 to 49 in nine LEGAL lines, the last one ending with 01 to 05 again.
    std::string bytes;
    for (int n = 0; n < 54; ++n) {
        const int number = n % 49 + 1;
        bytes += static_cast<char>('0' + number / 10);
        bytes += static_cast<char>('0' + number % 10);
        if (n % 6 == 5) bytes += "\r\n";
    }
    writeFile("T.ASC", bytes);
    window.chosen = "T.ASC";
    actions.statistics();
    EXPECT_EQ(window.label2, " Estadísticas de 9 combinaciones en T.ASC");
    EXPECT_EQ(window.label3, " Salen todos los números del 1 al 49");
}

TEST_F(ActionsTest, TheDrawAndTheStatisticsOpenTheirPagesBesideTheFile) {
    writeFile("A.LOT", "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n01\r\n02\r\n03\r\n11\r\n19\r\n27\r\n");
    window.chosen = "A.LOT";
    Draw draw;
    ASSERT_FALSE(drawProblem("3,11,19,27,38,45", "10", draw));
    actions.checkDraw(draw);
    EXPECT_EQ(window.label2, " Sorteo 03 11 19 27 38 45 + C 10 en A.LOT");
    // The second combination, 01 02 03 11 19 27, shares 3, 11, 19 and 27 with the draw, hence the
    // one under 4.
    EXPECT_EQ(window.label3, " 6: 1   5+C: 0   5: 0   4: 1   3: 0 de 2 combinaciones");
    actions.statistics();
    EXPECT_EQ(window.label2, " Estadísticas de 2 combinaciones en A.LOT");
    EXPECT_EQ(
        window.label3,
        " Números que no salen nunca: 04 05 06 07 08 09 10 12 13 14 15 16 17 18 20 21 22 23 24 25 26 28 "
        "29 30 31 32 33 34 35 36 37 39 40 41 42 43 44 46 47 48 49");
    EXPECT_EQ(opened.names, (std::vector<std::string>{"A.LOT.sorteo.html", "A.LOT.estadisticas.html"}));
    EXPECT_NE(readFile("A.LOT.sorteo.html").find("<td>01 02 03 11 19 27</td><td>4 aciertos</td>"),
              std::string::npos);
    EXPECT_NE(readFile("A.LOT.estadisticas.html").find("<h1>Estadísticas de A.LOT</h1>"), std::string::npos);
    EXPECT_EQ(window.refreshes, 2);
}

TEST_F(ActionsTest, NothingIsDoneWithoutAChosenFile) {
    actions.statistics();
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].prompt, "Elija antes un archivo en la lista.");
    EXPECT_TRUE(opened.names.empty());
}

}  // namespace
}  // namespace vexaro::engine

namespace vexaro::engine {
namespace {

// The session runs a menu item as both windows do: its question first, the work inside the busy
// pointer, a failure in a box.
struct MenuItemTest : ::testing::Test {
    TemporaryFolder folder;
    FakeWindow window;
    runtime::ShellLayer shell{testing::StandInShell::bind};
    Session session{window, shell, [] { return static_cast<void*>(nullptr); }, "https://example.org/"};
    int questions = 0;
    int busyWork = 0;
    // Empty means that the user cancelled the question.
    std::optional<std::uint64_t> answer;

    // Plays the part of a window's dialogs. The lambdas capture this, not the values, so a test
    // may set answer up to the moment the question is asked, and the fixture's counters collect
    // across calls. The draw question is answered as cancelled whatever answer holds.
    MenuQuestions ask() {
        return {[this] {
                    ++questions;
                    return answer;
                },
                [this] {
                    ++questions;
                    return std::optional<Draw>();
                },
                [this](const std::function<void()>& work) {
                    // Counted before the work runs, so work that throws still counts as begun.
                    ++busyWork;
                    work();
                }};
    }
};

TEST_F(MenuItemTest, ACancelledQuestionDoesNothing) {
    writeFile("A.ASC", "031119273845\r\n");
    window.chosen = "A.ASC";
    // Cancelling is not a failure, hence true; the work is not even started, as busyWork shows.
    EXPECT_TRUE(session.runMenuItem(FileAction::Split, ask()));
    EXPECT_TRUE(session.runMenuItem(FileAction::DrawCheck, ask()));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(busyWork, 0);
    EXPECT_EQ(listFolder(), "A.ASC\n");
    EXPECT_TRUE(window.boxes.empty());
}

TEST_F(MenuItemTest, AnAnswerRunsTheWorkAndAFailureShowsInABox) {
    writeFile("A.ASC", "031119273845\r\n010203040506\r\n");
    window.chosen = "A.ASC";
    answer = 1;
    EXPECT_TRUE(session.runMenuItem(FileAction::Split, ask()));
    EXPECT_EQ(busyWork, 1);
    EXPECT_EQ(listFolder(), "A.ASC\nA.parte01.ASC\nA.parte02.ASC\n");
    window.chosen = "FALTA.ASC";
    EXPECT_FALSE(session.runMenuItem(FileAction::Statistics, ask()));
    ASSERT_EQ(window.boxes.size(), 1u);
    EXPECT_EQ(window.boxes[0].prompt, "No se puede abrir el archivo «FALTA.ASC»: no existe.");
    EXPECT_EQ(questions, 1);  // the statistics ask nothing
}

// «Guardar copia corregida» and «Importar como LEGAL» on the chosen file: what each writes beside it,
// byte for byte, and what the result lines say; a failure in a box, nothing written and the lines
// left as they were.
struct RemedyCase {
    const char* what;
    FileAction item;
    std::string name;
    std::string bytes;
    // What runMenuItem returns: false goes with a box. An import with refused lines returns true,
    // since it is reported in the result lines.
    bool ran;
    std::string label2;
    std::string label3;
    std::string box;                                           // empty: none
    std::vector<std::pair<std::string, std::string>> written;  // beside the file, sorted by name
};

TEST_F(MenuItemTest, TheCorrectedCopyAndTheImportWriteBesideTheChosenFile) {
    const std::string untouched2 = "FORMATO RECONOCIDO:";
    const std::string untouched3 = "COMBINACIONES DE 6/49 VALIDADAS:";
    const std::vector<RemedyCase> cases{
        {"a clean file",
         FileAction::SaveCorrectedCopy,
         "Año nuevo.ASC",
         "031119273845\r\n010203040506\r\n",
         true,
         " Copia corregida de Año nuevo.ASC en Año nuevo.corregido.ASC con 2 combinaciones",
         " Ninguna combinación apartada",
         "",
         {{"Año nuevo.corregido.ASC", "031119273845\r\n010203040506\r\n"}}},
        {"a faulty file, two combinations set aside",
         FileAction::SaveCorrectedCopy,
         "Año nuevo.ASC",
         "\xEF\xBB\xBF"
         "031119273845\r\n010203040550\r\n010203040506\n0101020304\r\n",
         true,
         " Copia corregida de Año nuevo.ASC en Año nuevo.corregido.ASC con 2 combinaciones",
         " 2 combinaciones con fallos apartadas en Año nuevo.rechazadas.txt",
         "",
         {{"Año nuevo.corregido.ASC", "031119273845\r\n010203040506\r\n"},
          {"Año nuevo.rechazadas.txt",
           "línea 2: «010203040550»: el número 50 de la columna 11 está fuera de 1 a 49\r\n"
           "línea 4: «0101020304»: la línea tiene 10 cifras en lugar de 12\r\n"}}},
        {"loose text imported",
         FileAction::ImportAsLegal,
         "jugadas año.txt",
         "3-11-19-27-38-45\r\n1 2 3 4 5 6 semana 2\n",
         true,
         " jugadas año.txt guardado como LEGAL en jugadas año.txt.ASC",
         " 2 combinaciones en formato LEGAL",
         "",
         {{"jugadas año.txt.ASC", "031119273845\r\n010203040506\r\n"}}},
        {"loose text with refused lines",
         FileAction::ImportAsLegal,
         "jugadas.txt",
         "3-11-19-27-38-45\r\n1 2 3 4 5 50\r\n1 2 3\r\n",
         true,
         " No se ha guardado jugadas.txt.ASC: 2 líneas rechazadas",
         " Línea 2: «1 2 3 4 5 50»: el número 50 está fuera de 1 a 49",
         "",
         {}},
        {"a file with no combination",
         FileAction::SaveCorrectedCopy,
         "VACÍO.ASC",
         "\r\n",
         false,
         untouched2,
         untouched3,
         "El archivo «VACÍO.ASC» no contiene ninguna combinación: no se ha escrito ningún archivo.",
         {}},
    };
    for (const RemedyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own folder, window and session, so listings, labels and refreshes
        // cannot leak from one case to the next; shell and the counters are shared, hence the
        // reset of busyWork below.
        TemporaryFolder own;
        FakeWindow shown;
        Session run{shown, shell, [] { return static_cast<void*>(nullptr); }, "https://example.org/"};
        writeFile(c.name, c.bytes);
        shown.chosen = c.name;
        busyWork = 0;
        EXPECT_EQ(run.runMenuItem(c.item, ask()), c.ran);
        EXPECT_EQ(busyWork, 1);
        EXPECT_EQ(shown.label2, c.label2);
        EXPECT_EQ(shown.label3, c.label3);
        if (c.box.empty()) {
            EXPECT_TRUE(shown.boxes.empty());
        } else {
            ASSERT_EQ(shown.boxes.size(), 1u);
            EXPECT_EQ(shown.boxes[0].prompt, c.box);
        }
        // The expected listing puts the source first, which holds for these names: upper-case ASC
        // sorts before corregido, and jugadas.txt is a prefix of jugadas.txt.ASC.
        std::string names = c.name + "\n";
        for (const auto& [name, bytes] : c.written) {
            names += name + "\n";
            EXPECT_EQ(readFile(name), bytes) << name;
        }
        EXPECT_EQ(listFolder(), names);
        EXPECT_EQ(readFile(c.name), c.bytes);
        // An import with refused lines refreshes the list too, though it wrote nothing.
        EXPECT_EQ(shown.refreshes, c.ran ? 1 : 0);
    }
    // Checked once for the whole table: neither item uses the number question or the draw
    // question.
    EXPECT_EQ(questions, 0);
}

// «Importar como LEGAL» on a text whose only refused lines are múltiples asks whether they stand for
// all their combinations; with any other refused line there is nothing to ask.
TEST_F(MenuItemTest, TheImportAsksBeforeTakingMultiplesWhole) {
    // A múltiple of 7 numbers stands for the 7 ways of leaving one out; one of 5 is completed by
    // each of the other 44 numbers. With the plain first line that makes 1 + 7 + 44 = 52
    // combinations.
    const struct {
        const char* what;
        std::string bytes;
        // Queued in the window; the last case queues a Yes that must go unused.
        int answer;
        // The question is itself a box, so 1 means asked and 0 not asked.
        std::size_t boxes;
        std::string label2;
        std::string label3;
        std::string written;  // jugadas.txt.ASC; empty: none
    } cases[] = {
        {"two múltiples, Yes", "3-11-19-27-38-45\r\n1 2 3 4 5 6 7\r\n10 20 30 40 45\r\n", runtime::kButtonYes,
         1, " jugadas.txt guardado como LEGAL en jugadas.txt.ASC", " 52 combinaciones en formato LEGAL",
         "031119273845\r\n" + legalLinesOf({1, 2, 3, 4, 5, 6, 7}) + legalLinesOf({10, 20, 30, 40, 45})},
        {"two múltiples, No", "3-11-19-27-38-45\r\n1 2 3 4 5 6 7\r\n10 20 30 40 45\r\n", runtime::kButtonNo,
         1, " No se ha guardado jugadas.txt.ASC: 2 líneas rechazadas",
         " Línea 2: «1 2 3 4 5 6 7»: la línea tiene 7 números: es un múltiple, que equivale a 7 "
         "combinaciones",
         ""},
        {"a múltiple and a number out of range", "1 2 3 4 5 6 7\r\n1 2 3 4 5 50\r\n", runtime::kButtonYes, 0,
         " No se ha guardado jugadas.txt.ASC: 2 líneas rechazadas",
         " Línea 1: «1 2 3 4 5 6 7»: la línea tiene 7 números: es un múltiple, que equivale a 7 "
         "combinaciones",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder own;
        FakeWindow shown;
        Session run{shown, shell, [] { return static_cast<void*>(nullptr); }, "https://example.org/"};
        writeFile("jugadas.txt", c.bytes);
        shown.chosen = "jugadas.txt";
        shown.answers = {c.answer};
        // True for No as well: a declined import is reported in the result lines, not as a
        // failure.
        EXPECT_TRUE(run.runMenuItem(FileAction::ImportAsLegal, ask()));
        ASSERT_EQ(shown.boxes.size(), c.boxes);
        if (c.boxes > 0) {
            EXPECT_EQ(
                shown.boxes[0].prompt,
                "jugadas.txt tiene 2 múltiples, líneas de 5 o de 7 a 11 números; el primero, en la línea 2, "
                "tiene 7 números y equivale a 7 combinaciones.\r\r¿Guardar como LEGAL (jugadas.txt.ASC) con "
                "todas las combinaciones de seis que representan?");
        }
        EXPECT_EQ(shown.label2, c.label2);
        EXPECT_EQ(shown.label3, c.label3);
        EXPECT_EQ(listFolder(), c.written.empty() ? "jugadas.txt\n" : "jugadas.txt\njugadas.txt.ASC\n");
        if (!c.written.empty()) {
            // Combinations follow the source's line order, each múltiple expanded in its place.
            EXPECT_EQ(readFile("jugadas.txt.ASC"), c.written);
        }
    }
}

TEST_F(MenuItemTest, AMissingFileIsSaidInABoxByBothRemedies) {
    window.chosen = "FALTA.ASC";
    // The same session runs both items, so the first failure must not keep the second from
    // reporting its own.
    for (const FileAction item : {FileAction::SaveCorrectedCopy, FileAction::ImportAsLegal}) {
        EXPECT_FALSE(session.runMenuItem(item, ask()));
    }
    ASSERT_EQ(window.boxes.size(), 2u);
    for (const auto& box : window.boxes) {
        EXPECT_EQ(box.prompt, "No se puede abrir el archivo «FALTA.ASC»: no existe.");
        EXPECT_EQ(box.style, runtime::MessageBoxStyle::kCritical);
    }
    EXPECT_EQ(listFolder(), "");
    EXPECT_EQ(window.label2, "FORMATO RECONOCIDO:");
}

}  // namespace
}  // namespace vexaro::engine

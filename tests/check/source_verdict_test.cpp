// One table of small files, each with what every place that judges it must say: the window's
// handlers (the count, the box, the conversion question), the command-line commands with their exit
// codes, and the check. They all ask the same verdict, so they never disagree.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "engine/check/source_verdict.h"
#include "engine/form_handlers.h"
#include "engine/form_state.h"
#include "engine/source_texts.h"
#include "engine/texts.h"
#include "runtime/channels.h"
#include "tests/check/check_runs.h"
#include "tests/support/fake_window.h"
#include "tests/support/files.h"

namespace vexaro::check {
namespace {

using testing::CheckRun;
using testing::runCheck;
using testing::testNameOf;
using vexaro::testing::listFolder;
using vexaro::testing::readFile;
using vexaro::testing::TemporaryFolder;
using vexaro::testing::writeFile;

struct SourceCase {
    const char* description;
    const char* name;
    std::string bytes;
    std::string label3;      // the count: as the verification always gave it for a file without faults
    std::uint64_t faults;    // 0: converts with no question
    std::string firstFault;  // "línea 3: …", as the box and the refusal name it
    std::string converted;   // the output of the conversion, when it runs
    std::string label4;      // the verdict's own line, for both outcomes
};

const SourceCase kCases[] = {
    {"prose such as a README", "LEEME.txt", "VEXARO\r\nes un programa\r\n",
     " Combinaciones de 6/49 leídas en LEEME.txt :  2, con 2 fallos", 2,
     "línea 1: la línea tiene 6 caracteres en lugar de 12 cifras, y en la columna 1 hay «V», que no es una "
     "cifra",
     "", "No apto para enviar: 2 fallos; el primero, en la línea 1."},
    {"50 and 00", "A.ASC", "010203040550\r\n000102030405\r\n",
     " Combinaciones de 6/49 leídas en A.ASC :  2, con 2 fallos", 2,
     "línea 1: el número 50 de la columna 11 está fuera de 1 a 49", "",
     "No apto para enviar: 2 fallos; el primero, en la línea 1."},
    {"a number twice", "A.ASC", "010203040501\r\n",
     " Combinaciones de 6/49 leídas en A.ASC :  1, con 1 fallo", 1,
     "línea 1: el número 01 de la columna 11 repite el de la columna 1", "",
     "No apto para enviar: 1 fallo; en la línea 1."},
    {"an empty line in LEGAL", "A.ASC", "010203040506\r\n\r\n010203040507\r\n",
     " Combinaciones de 6/49 leídas en A.ASC :  2, con 1 fallo", 1, "línea 2: línea vacía", "",
     "No apto para enviar: 1 fallo; en la línea 2."},
    {"an empty line in KORVAL", "B.LOT", "01\r\n\r\n03\r\n04\r\n05\r\n06\r\n",
     " Combinaciones de 6/49 leídas en B.LOT :  1, con 1 fallo", 1, "línea 2: línea vacía", "",
     "No apto para enviar: 1 fallo; en la línea 2."},
    {"seven KORVAL lines", "B.LOT", "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n07\r\n",
     " Combinaciones de 6/49 leídas en B.LOT :  1, con 1 fallo", 1,
     "línea 7: la última combinación solo tiene 1 de sus 6 números (línea 7)", "",
     "No apto para enviar: 1 fallo; en la línea 7."},
    {"one-digit KORVAL numbers", "B.LOT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n",
     " Combinaciones de 6/49 validadas en B.LOT :  1", 0, "", "010203040506\r\n",
     "Verificado: ningún fallo. Apto para enviar a la administración."},
    {"a repeated combination", "A.ASC", "010203040506\r\n060504030201\r\n",
     " Combinaciones de 6/49 validadas en A.ASC :  2", 0, "",
     "01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n06\r\n05\r\n04\r\n03\r\n02\r\n01\r\n",
     "Verificado: ningún fallo y 1 aviso. Apto para enviar a la administración."},
    // LEGAL is CR LF records: the administration reads the bytes.
    {"LF line ends in LEGAL", "A.ASC", "010203040506\n070809101112\n",
     " Combinaciones de 6/49 leídas en A.ASC :  2, con 1 fallo", 1,
     "línea 1: la línea termina en LF solo, no en CR LF como el formato LEGAL pide en todas las líneas", "",
     "No apto para enviar: 1 fallo; en la línea 1."},
    {"no CR LF after the last LEGAL line", "A.ASC", "010203040506\r\n070809101112",
     " Combinaciones de 6/49 leídas en A.ASC :  2, con 1 fallo", 1,
     "línea 2: la última línea no termina en CR LF, como el formato LEGAL pide en todas las líneas", "",
     "No apto para enviar: 1 fallo; en la línea 2."},
    // Notepad's "UTF-8 con BOM": the mark shifts no number and is a fault in LEGAL only.
    {"a byte order mark in LEGAL", "A.ASC",
     "\xEF\xBB\xBF"
     "031119273845\r\n",
     " Combinaciones de 6/49 leídas en A.ASC :  1, con 1 fallo", 1,
     "línea 1: el archivo empieza con la marca de orden de bytes UTF-8 (EF BB BF), que la administración lee "
     "como parte de la primera combinación: guárdelo como ANSI o como UTF-8 sin BOM",
     "", "No apto para enviar: 1 fallo; en la línea 1."},
    {"a byte order mark in KORVAL", "B.LOT",
     "\xEF\xBB\xBF"
     "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n",
     " Combinaciones de 6/49 validadas en B.LOT :  1", 0, "", "031119273845\r\n",
     "Verificado: ningún fallo y 1 aviso. Apto para enviar a la administración."},
    {"an empty first line in LEGAL", "A.ASC", "\r\n010203040506\r\n070809101112\r\n",
     " Combinaciones de 6/49 leídas en A.ASC :  2, con 1 fallo", 1, "línea 1: la línea 1 está vacía", "",
     "No apto para enviar: 1 fallo; en la línea 1."},
    {"UTF-16, Notepad's Unicode", "A.ASC",
     std::string("\xFF\xFE"
                 "0\0"
                 "1\0"
                 "0\0"
                 "2\0"
                 "0\0"
                 "3\0"
                 "0\0"
                 "4\0"
                 "0\0"
                 "5\0"
                 "0\0"
                 "6\0"
                 "\r\0\n\0",
                 28),
     // Its lines are counted as bytes: the zero byte after the last LF is a line of its own.
     " Combinaciones de 6/49 leídas en A.ASC :  2, con 1 fallo", 1,
     "línea 1: el archivo está en UTF-16 («Unicode» en el Bloc de notas), no en texto de un byte por "
     "carácter: "
     "guárdelo como ANSI o UTF-8",
     "", "No apto para enviar: 1 fallo; en la línea 1."},
    // 45 repeats, only warnings, before the one fault: the fault is still named with its line.
    {"a fault after many repeats", "A.ASC",
     [] {
         std::string bytes;
         for (int i = 0; i < 45; ++i) bytes += "010203040506\r\n";
         return bytes + "010203040550\r\n";
     }(),
     " Combinaciones de 6/49 leídas en A.ASC :  46, con 1 fallo", 1,
     "línea 46: el número 50 de la columna 11 está fuera de 1 a 49", "",
     "No apto para enviar: 1 fallo y 44 avisos; en la línea 46."},
};

// How the question before a conversion and the command-line refusal name the first fault.
std::string firstFaultPhrase(const SourceCase& c) {
    return (c.faults == 1 ? " (en la " : " (el primero, en la ") + c.firstFault + ")";
}

std::string faultsCounted(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " fallo" : " fallos");
}

std::string writtenName(const SourceCase& c) {
    const bool legal = std::string(c.name).ends_with(".ASC") || std::string(c.name).ends_with(".txt");
    return std::string(c.name) + (legal ? ".LOT" : ".ASC");
}

struct ToolRun {
    int status;
    std::string out;
    std::string errors;
};

ToolRun tool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = cli::run(arguments, out, errors);
    return {status, out.str(), errors.str()};
}

class SourceVerdictCases : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceVerdictCases, TheVerdictNamesTheFirstFault) {
    const SourceCase& c = GetParam();
    TemporaryFolder folder;
    writeFile(c.name, c.bytes);
    const SourceVerdict verdict = judgeSource(c.name);
    EXPECT_EQ(verdict.faults(), c.faults);
    if (c.faults > 0) {
        ASSERT_FALSE(verdict.firstFaults.empty());
        EXPECT_EQ(faultLine(verdict, verdict.firstFaults.front()), c.firstFault);
    } else {
        EXPECT_TRUE(verdict.firstFaults.empty());
    }
}

TEST_P(SourceVerdictCases, TheWindowCountsAsAlwaysThenAsksBeforeConvertingAFaultyFile) {
    const SourceCase& c = GetParam();
    TemporaryFolder folder;
    writeFile(c.name, c.bytes);
    engine::FormState state;
    vexaro::testing::FakeWindow window;
    runtime::ChannelTable channels;
    engine::FormHandlers handlers(state, window, channels);
    handlers.Form_Load();
    window.chosen = c.name;
    ASSERT_TRUE(handlers.runGuarded(&engine::FormHandlers::Command2_Click));
    EXPECT_EQ(window.label3, c.label3);
    EXPECT_EQ(window.label4, c.label4);

    const auto conversion = window.command1Enabled ? &engine::FormHandlers::Command1_Click
                                                   : &engine::FormHandlers::Command3_Click;
    const bool warnsAboutNames = window.command3Enabled;
    if (c.faults > 0) {
        // The fault box, then the offer of a remedy.
        ASSERT_EQ(window.boxes.size(), 2u);
        EXPECT_EQ(window.boxes[0].style, runtime::MessageBoxStyle::kExclamationYesNo);
        EXPECT_EQ(window.boxes[0].title, " VEXARO");
        EXPECT_NE(window.boxes[0].prompt.find("\r" + c.firstFault + "\r"), std::string::npos)
            << window.boxes[0].prompt;
        EXPECT_EQ(window.boxes[1].style, runtime::MessageBoxStyle::kExclamationYesNo);
        EXPECT_EQ(window.boxes[1].title, " VEXARO");
        // No to the report and to the remedy writes nothing; No to the conversion writes nothing either.
        ASSERT_TRUE(handlers.runGuarded(conversion));
        EXPECT_EQ(window.boxes.back().style, runtime::MessageBoxStyle::kExclamationYesNoDefaultNo);
        // Only a LEGAL file goes to the administration.
        EXPECT_EQ(window.boxes.back().prompt,
                  "El archivo " + std::string(c.name) + " tiene " + faultsCounted(c.faults) +
                      firstFaultPhrase(c) +
                      (warnsAboutNames ? ", que el archivo KORVAL convertido arrastrará."
                                       : " y la administración puede rechazar el archivo convertido.") +
                      " ¿Convertir de todos modos?");
        EXPECT_EQ(listFolder(), std::string(c.name) + "\n");
    } else {
        EXPECT_TRUE(window.boxes.empty());
        ASSERT_TRUE(handlers.runGuarded(conversion));
        // Only the naming warning that every LEGAL to KORVAL conversion shows.
        EXPECT_EQ(window.boxes.size(), warnsAboutNames ? 1u : 0u);
        EXPECT_EQ(readFile(writtenName(c)), c.converted);
    }
}

TEST_P(SourceVerdictCases, EveryCommandAgrees) {
    const SourceCase& c = GetParam();
    TemporaryFolder folder;
    writeFile(c.name, c.bytes);
    const std::string name = c.name;

    const ToolRun verified = tool({"verify", name});
    EXPECT_EQ(verified.status, c.faults > 0 ? 1 : 0);
    const std::string third = c.faults > 0 ? "El archivo «" + name + "» tiene " + faultsCounted(c.faults) +
                                                 firstFaultPhrase(c) + ". «vexaro-cli check " + name +
                                                 "» los muestra todos.\n"
                                           : "";
    EXPECT_TRUE(verified.out.ends_with(c.label3 + "\n" + third)) << verified.out;

    const CheckRun checked = runCheck({name});
    EXPECT_EQ(checked.status, c.faults > 0 ? 1 : 0);
    const CheckRun json = runCheck({"--json", name});
    EXPECT_NE(json.out.find("\"faultCount\":" + std::to_string(c.faults) + ","), std::string::npos)
        << json.out;

    const ToolRun converted = tool({"convert", name});
    if (c.faults > 0) {
        EXPECT_EQ(converted.status, 1);
        EXPECT_EQ(converted.out, "");
        const bool toKorval = verified.out.find("formato LEGAL") != std::string::npos;
        // After the naming warning, for a LEGAL file.
        EXPECT_TRUE(converted.errors.ends_with(
            std::string("vexaro-cli: El archivo «") + name + "» tiene " + faultsCounted(c.faults) +
            firstFaultPhrase(c) +
            (toKorval ? ", que el archivo KORVAL convertido arrastrará"
                      : " y la administración puede rechazar el archivo convertido") +
            ". «vexaro-cli check " + name +
            "» los muestra todos; con --force se convierte de todos modos. No se ha escrito ningún "
            "archivo.\n"))
            << converted.errors;
        EXPECT_EQ(listFolder(), name + "\n");
        // --force converts, and says so with the faults on standard error.
        const ToolRun forced = tool({"convert", "--force", name});
        // A last combination of fewer than 6 numbers cannot be converted at all.
        if (c.firstFault.find("la última combinación solo tiene") != std::string::npos) {
            EXPECT_EQ(forced.status, 1);
            EXPECT_EQ(listFolder(), name + "\n");
            return;
        }
        EXPECT_EQ(forced.status, 0);
        EXPECT_EQ(forced.out, writtenName(c) + "\n");
        // The faults by kind, as the box counts them (its whole text is compared above and below).
        EXPECT_TRUE(forced.errors.ends_with("vexaro-cli: aviso: el archivo «" + name + "» tiene " +
                                            faultCountsText(judgeSource(name).summary) + firstFaultPhrase(c) +
                                            "; convertido de todos modos con --force. «vexaro-cli check " +
                                            name + "» los muestra todos.\n"))
            << forced.errors;
    } else {
        EXPECT_EQ(converted.status, 0);
        EXPECT_EQ(converted.out, writtenName(c) + "\n");
        EXPECT_EQ(readFile(writtenName(c)), c.converted);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SourceVerdictCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SourceCase>& info) {
                             return testNameOf(info.param.description);
                         });

// Yes to the box saves the whole report beside the file, under a name no file pattern lists, and
// hands it to the shell; Yes to the question converts.
class RecordingOpener : public engine::DocumentOpener {
  public:
    void openDocument(const std::string& fileName) override { opened.push_back(fileName); }
    std::vector<std::string> opened;
};

TEST(SourceVerdict, YesSavesAndOpensTheReportAndYesConverts) {
    TemporaryFolder folder;
    writeFile("A.ASC", "010203040550\r\n010203040506\r\n");
    engine::FormState state;
    vexaro::testing::FakeWindow window;
    runtime::ChannelTable channels;
    engine::FormHandlers handlers(state, window, channels);
    RecordingOpener opener;
    handlers.setDocumentOpener(&opener);
    handlers.Form_Load();
    window.chosen = "A.ASC";
    // Yes to the report, No to the corrected copy, Yes to the conversion.
    window.answers = {runtime::kButtonYes, runtime::kButtonNo, runtime::kButtonYes};
    ASSERT_TRUE(handlers.runGuarded(&engine::FormHandlers::Command2_Click));
    EXPECT_EQ(window.boxes[0].prompt,
              "El archivo A.ASC tiene 1 fallo: 1 número fuera de 1 a 49.\r\r"
              "línea 1: el número 50 de la columna 11 está fuera de 1 a 49\r"
              "\r¿Guardar el informe completo en A.ASC.informe.html?");
    EXPECT_EQ(opener.opened, std::vector<std::string>{"A.ASC.informe.html"});
    const std::string report = readFile("A.ASC.informe.html");
    const CheckRun page = runCheck({"--html", "A.ASC"});
    EXPECT_EQ(page.status, 1);
    EXPECT_EQ(report, page.out);  // the window's page is check --html's, byte for byte
    ASSERT_TRUE(handlers.runGuarded(&engine::FormHandlers::Command3_Click));
    EXPECT_EQ(readFile("A.ASC.LOT"),
              "01\r\n02\r\n03\r\n04\r\n05\r\n50\r\n01\r\n02\r\n03\r\n04\r\n05\r\n06\r\n");
    EXPECT_EQ(listFolder(), "A.ASC\nA.ASC.LOT\nA.ASC.informe.html\n");
}

// The box names the faults first, each of the first ten with its line, however many warnings come
// before them in the file, and then the warnings; the verdict's line counts both.
TEST(SourceVerdict, TheBoxListsTheFaultsThenTheWarnings) {
    TemporaryFolder folder;
    std::string bytes;
    for (int i = 0; i < 45; ++i) bytes += "010203040506\r\n";
    writeFile("A.ASC", bytes + "010203040550\r\n\r\n");
    engine::FormState state;
    vexaro::testing::FakeWindow window;
    runtime::ChannelTable channels;
    engine::FormHandlers handlers(state, window, channels);
    handlers.Form_Load();
    window.chosen = "A.ASC";
    ASSERT_TRUE(handlers.runGuarded(&engine::FormHandlers::Command2_Click));
    ASSERT_EQ(window.boxes.size(), 2u);  // the fault box, then the offer of a corrected copy
    EXPECT_EQ(window.boxes[0].prompt,
              "El archivo A.ASC tiene 2 fallos: 1 línea vacía, 1 número fuera de 1 a 49.\r\r"
              "línea 46: el número 50 de la columna 11 está fuera de 1 a 49\r"
              "línea 47: línea vacía\r"
              "\rTiene además 44 avisos: 44 combinaciones repetidas.\r"
              "\r¿Guardar el informe completo en A.ASC.informe.html?");
    EXPECT_EQ(window.label3, " Combinaciones de 6/49 leídas en A.ASC :  46, con 2 fallos");
    EXPECT_EQ(window.label4, "No apto para enviar: 2 fallos y 44 avisos; el primero, en la línea 46.");
    // The refusal names the same first fault.
    const ToolRun refused = tool({"to-korval", "A.ASC"});
    EXPECT_TRUE(refused.errors.ends_with(
        "vexaro-cli: El archivo «A.ASC» tiene 2 fallos (el primero, en la línea 46: el número 50 de la "
        "columna "
        "11 está fuera de 1 a 49), que el archivo KORVAL convertido arrastrará. «vexaro-cli check A.ASC» los "
        "muestra todos; con --force se convierte de todos modos. No se ha escrito ningún archivo.\n"))
        << refused.errors;
}

TEST(SourceVerdict, AReportThatCannotBeWrittenIsToldAndChangesNothingElse) {
    TemporaryFolder folder;
    writeFile("A.ASC", "010203040550\r\n");
    // A folder where the report would go: it cannot be replaced.
    std::filesystem::create_directory("A.ASC.informe.html");
    engine::FormState state;
    vexaro::testing::FakeWindow window;
    runtime::ChannelTable channels;
    engine::FormHandlers handlers(state, window, channels);
    RecordingOpener opener;
    handlers.setDocumentOpener(&opener);
    handlers.Form_Load();
    window.chosen = "A.ASC";
    window.answers = {runtime::kButtonYes};
    EXPECT_FALSE(handlers.runGuarded(&engine::FormHandlers::Command2_Click));
    EXPECT_EQ(window.boxes.back().style, runtime::MessageBoxStyle::kCritical);
    EXPECT_NE(window.boxes.back().prompt.find("A.ASC.informe.html"), std::string::npos);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(window.label3, " Combinaciones de 6/49 leídas en A.ASC :  1, con 1 fallo");
    EXPECT_TRUE(window.command3Enabled);
    EXPECT_EQ(listFolder(), "A.ASC\nA.ASC.informe.html\n");
}

// In the window "-" is a file's name like any other, never standard input.
TEST(SourceVerdict, AFileNamedDashIsReadNotStandardInput) {
    TemporaryFolder folder;
    writeFile("-", "010203040550\r\n");
    engine::FormState state;
    vexaro::testing::FakeWindow window;
    runtime::ChannelTable channels;
    engine::FormHandlers handlers(state, window, channels);
    handlers.Form_Load();
    window.chosen = "-";
    ASSERT_TRUE(handlers.runGuarded(&engine::FormHandlers::Command2_Click));
    ASSERT_EQ(window.boxes.size(), 2u);  // the fault box and the offer of a corrected copy
    EXPECT_EQ(window.boxes[0].style, runtime::MessageBoxStyle::kExclamationYesNo);
    // On the command line "-" is standard input, as for every tool; the file is reached as "./-".
    const ToolRun refused = tool({"to-korval", "./-"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("«vexaro-cli check ./-» los muestra todos"), std::string::npos)
        << refused.errors;
}

TEST(SourceVerdict, ForceConvertsAFaultyFileAndCheckHtmlWritesItsOutputWhole) {
    TemporaryFolder folder;
    writeFile("B.LOT", "01\r\n02\r\n03\r\n04\r\n05\r\n50\r\n");
    const ToolRun forced = tool({"to-legal", "--force", "B.LOT"});
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(readFile("B.LOT.ASC"), "010203040550\r\n");
    const CheckRun toFile = runCheck({"--html", "--output", "INFORME.html", "B.LOT"});
    EXPECT_EQ(toFile.status, 1);
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(readFile("INFORME.html"), runCheck({"--html", "B.LOT"}).out);
    EXPECT_EQ(runCheck({"--output", "X.html", "B.LOT"}).status, 2);
    EXPECT_EQ(runCheck({"--html", "B.LOT", "B.LOT.ASC"}).status, 2);
}

}  // namespace
}  // namespace vexaro::check

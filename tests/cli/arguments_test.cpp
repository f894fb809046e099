// One reader of arguments for every command, from the table of options: the short and long forms,
// values after "=" or in the next argument, "--", grouped flags, each command's own help, options
// that contradict each other, and one style for every message.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_app.h"
#include "cli/commands.h"
#include "tests/cli/tool_run.h"
#include "tests/support/files.h"

namespace vexaro::cli {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

std::string usageError(const std::string& command, const std::string& sentence) {
    // An empty command, for mistakes made before any command is known, gives «vexaro-cli --help»;
    // check gives «vexaro-cli check --help». The choice of the space needs its parentheses, since
    // + binds tighter than ?:.
    return "vexaro-cli: " + sentence + "\nPruebe «vexaro-cli " + command + (command.empty() ? "" : " ") +
           "--help» para ver el uso.\n";
}

// The same combination in both layouts: one number a line here, the six joined in one line of 12
// digits in kLegal. to-legal has to turn the first into the second, byte for byte.
const std::string kKorval = "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
const std::string kLegal = "051223314049\r\n";

// Every spelling of an option does what its long form does.
TEST(Arguments, ShortLongAndJoinedFormsAreOneOption) {
    TemporaryFolder folder;
    writeFile("A.LOT", kKorval);
    // -oN.ASC carries its value in the same argument, -fo is a flag followed by an option whose
    // value is the next argument, and an option may also come after the file.
    const std::vector<std::vector<std::string>> spellings = {
        {"to-legal", "--output", "N.ASC", "A.LOT"},
        {"to-legal", "--output=N.ASC", "A.LOT"},
        {"to-legal", "-o", "N.ASC", "A.LOT"},
        {"to-legal", "-oN.ASC", "A.LOT"},
        {"to-legal", "A.LOT", "-o", "N.ASC"},
        {"to-legal", "-fo", "N.ASC", "A.LOT"},
        {"to-legal", "-f", "-o", "N.ASC", "--", "A.LOT"},
    };
    for (const auto& arguments : spellings) {
        EXPECT_EQ(runTool(arguments), (Result{0, "N.ASC\n", ""})) << arguments[1];
        EXPECT_EQ(readFile("N.ASC"), kLegal) << arguments[1];
        // The whole folder is compared, so a file written under a wrong name or left behind fails
        // too.
        EXPECT_EQ(listFolder(), "A.LOT\nN.ASC\n") << arguments[1];
        // Without this the next round could read the file of the last one and pass without having
        // written any.
        std::filesystem::remove("N.ASC");
    }
}

// Removes the files named one a line.
void removeLines(const std::string& names) {
    // An empty text removes nothing, and the final line end adds no empty name. remove returns
    // false for a missing file instead of throwing, so names may be cleared before they were ever
    // written.
    std::istringstream lines(names);
    for (std::string name; std::getline(lines, name);) std::filesystem::remove(name);
}

// The options of split, draw, stats, fix and import in each spelling: the same output, the same
// files, as their long forms give.
TEST(Arguments, EveryCommandsOptionsTakeEverySpelling) {
    TemporaryFolder folder;
    writeFile("A.ASC", kLegal + "031119273845\r\n");
    writeFile("L.TXT", "3-11-19-27-38\r\nno\r\n");
    // These are the numbers of the second line of A.ASC; the complementary 5 used with them is in
    // its first line.
    const std::string kDraw = "3,11,19,27,38,45";
    const struct {
        std::vector<std::vector<std::string>> spellings;  // the long form first
        // Empty when the command leaves no file: with stats --html, -o - must do the same as no -o
        // at all.
        std::string written;                              // the files it leaves, after A.ASC and L.TXT
    } cases[] = {
        {{{"split", "--max", "1", "A.ASC"},
          {"split", "--max=1", "A.ASC"},
          {"split", "-m", "1", "A.ASC"},
          {"split", "-m1", "--", "A.ASC"},
          {"split", "A.ASC", "-fm", "1"}},
         "A.parte01.ASC\nA.parte02.ASC\n"},
        {{{"draw", "--numbers", kDraw, "--complementary", "5", "A.ASC"},
          {"draw", "--numbers=" + kDraw, "--complementary=5", "A.ASC"},
          {"draw", "-n", kDraw, "-c", "5", "A.ASC"},
          {"draw", "A.ASC", "-n" + kDraw, "-c5"}},
         ""},
        {{{"draw", "--numbers", kDraw, "--json", "A.ASC"}, {"draw", "A.ASC", "--json", "-n" + kDraw}}, ""},
        {{{"stats", "--html", "A.ASC"},
          {"stats", "--html", "-o", "-", "A.ASC"},
          {"stats", "-o-", "--html", "A.ASC"}},
         ""},
        {{{"stats", "--html", "--output", "P.html", "A.ASC"},
          {"stats", "--html", "--output=P.html", "A.ASC"},
          {"stats", "--html", "-oP.html", "--", "A.ASC"}},
         "P.html\n"},
        {{{"fix", "--sin-repetidas", "A.ASC"}, {"fix", "A.ASC", "--sin-repetidas"}}, "A.corregido.ASC\n"},
        {{{"import", "--force", "--expand", "L.TXT"},
          {"import", "-fe", "L.TXT"},
          {"import", "-e", "-f", "--", "L.TXT"},
          {"import", "L.TXT", "-ef"}},
         "L.TXT.ASC\n"},
    };
    for (const auto& c : cases) {
        // The long form sets what is expected: its result, the folder after it and the bytes of
        // its first file. The texts themselves are not pinned here, only that the spellings agree.
        const Result longForm = runTool(c.spellings.front());
        const std::string listing = listFolder();
        // For split this is A.parte01.ASC; the second part is checked by name alone, through the
        // listing. When written is empty, find gives npos, first is empty and no file is read.
        const std::string first = c.written.substr(0, c.written.find('\n'));
        const std::string bytes = first.empty() ? "" : readFile(first);
        for (const auto& arguments : c.spellings) {
            // The files of the run before go first, so that what is read below was written by this
            // spelling.
            removeLines(c.written);
            EXPECT_EQ(runTool(arguments), longForm) << arguments[0] << " " << arguments[1];
            EXPECT_EQ(listFolder(), listing) << arguments[0] << " " << arguments[1];
            if (!first.empty()) {
                EXPECT_EQ(readFile(first), bytes) << arguments[0] << " " << arguments[1];
            }
        }
        removeLines(c.written);
    }
    // A file that a command left without its being named in written would survive removeLines and
    // show here.
    EXPECT_EQ(listFolder(), "A.ASC\nL.TXT\n");
}

TEST(Arguments, MistakesAreRefusedWithOneStyleOfMessage) {
    TemporaryFolder folder;
    writeFile("A.ASC", kLegal);
    // Contradicting options are named in a fixed order, whichever came first, and known options by
    // their long name: -m without a value is reported as --max. In the group -fx only -x is
    // reported. --max= does have a value, the empty one, so it is refused as no number, not as
    // missing.
    const struct {
        std::vector<std::string> arguments;
        // The command the hint must name; empty when none was recognised, and the hint then points
        // to the general help.
        std::string command;
        std::string sentence;
    } cases[] = {
        {{}, "", "Falta la orden."},
        {{"-x"}, "", "Opción desconocida «-x»."},
        {{"verificar", "A.ASC"}, "", "Orden desconocida «verificar»."},
        {{"check", "--json", "--json-lines", "A.ASC"},
         "check",
         "Las opciones --json y --json-lines no van juntas."},
        {{"check", "--json-lines", "A.ASC", "--json"},
         "check",
         "Las opciones --json y --json-lines no van juntas."},
        {{"check", "--html", "--json", "A.ASC"}, "check", "Las opciones --html y --json no van juntas."},
        {{"check", "--json-lines", "--html", "A.ASC"},
         "check",
         "Las opciones --html y --json-lines no van juntas."},
        {{"check", "-o", "X", "A.ASC"}, "check", "La opción --output solo vale con --html."},
        {{"check", "--html", "A.ASC", "A.ASC"},
         "check",
         "La opción --html escribe el informe de un solo archivo."},
        {{"to-legal", "--force=sí", "A.ASC"}, "to-legal", "La opción --force no lleva valor."},
        {{"to-legal", "-fx", "A.ASC"}, "to-legal", "Opción desconocida «-x»."},
        {{"to-legal", "--json", "A.ASC"}, "to-legal", "La opción --json solo vale para check, draw y stats."},
        {{"verify", "-f", "A.ASC"},
         "verify",
         "La opción --force solo vale para to-legal, to-korval, convert, split y import."},
        {{"convert", "-o"}, "convert", "Falta el valor de --output."},
        {{"convert"}, "convert", "Falta el nombre de algún archivo."},
        {{"verify", ""}, "verify", "Un nombre de archivo está vacío."},
        {{"check", "--format", "asc", "A.ASC"}, "check", "Formato desconocido «asc»: use legal o korval."},
        {{"split", "-m"}, "split", "Falta el valor de --max."},
        {{"split", "A.ASC", "--max="},
         "split",
         "La opción --max necesita un número entero de 1 en adelante, no «»."},
        {{"split", "--max", "8", "--numbers", "1", "A.ASC"},
         "split",
         "La opción --numbers solo vale para draw."},
        {{"split", "-m8", ""}, "split", "Un nombre de archivo está vacío."},
        {{"draw", "A.ASC", "-n"}, "draw", "Falta el valor de --numbers."},
        {{"draw", "-n3,11,19,27,38,45", "A.ASC", "-c"}, "draw", "Falta el valor de --complementary."},
        {{"draw", "-n3,11,19,27,38,45", "--html", "--json", "A.ASC"},
         "draw",
         "Las opciones --html y --json no van juntas."},
        {{"draw", "--numbers=3,11,19,27,38,45", "-c10", "-o", "X.html", "A.ASC"},
         "draw",
         "La opción --output solo vale con --html."},
        {{"stats", "--json", "A.ASC", "--html"}, "stats", "Las opciones --html y --json no van juntas."},
        {{"stats", "--max-faults", "3", "A.ASC"}, "stats", "La opción --max-faults solo vale para check."},
        {{"stats", "--html", "-o", "", "A.ASC"}, "stats", "El nombre de --output está vacío."},
        {{"stats", "-x", "A.ASC"}, "stats", "Opción desconocida «-x»."},
        {{"fix", "-e", "A.ASC"}, "fix", "La opción --expand solo vale para import."},
        {{"fix", "--sin-repetidas=sí", "A.ASC"}, "fix", "La opción --sin-repetidas no lleva valor."},
        {{"fix", "--sin-repetida", "A.ASC"}, "fix", "Opción desconocida «--sin-repetida»."},
        {{"import", "-fex", "A.ASC"}, "import", "Opción desconocida «-x»."},
        {{"import", "-fe"}, "import", "Falta el nombre de algún archivo."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runTool(c.arguments), (Result{2, "", usageError(c.command, c.sentence)})) << c.sentence;
    }
    // No mistaken call may get as far as writing, even where A.ASC is good input.
    EXPECT_EQ(listFolder(), "A.ASC\n");
}

const std::string kHelpEnding =
    "\n"
    "Comunique los fallos del programa a <vexaro@korval.example>.\n"
    "Página del programa: <https://korval.example/korval>.\n";

// Each command's --help is its own, in any spelling and wherever it stands before "--"; every help
// ends with where to report a fault.
TEST(Arguments, EachCommandHasItsOwnHelpEndingWithWhereToReportAFault) {
    const Result general = runTool({"--help"});
    EXPECT_EQ(general.status, 0);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(general.out.rfind("Uso: vexaro-cli ORDEN [OPCIONES] [--] ARCHIVO...\n", 0), 0u);
    EXPECT_TRUE(general.out.ends_with(kHelpEnding));
    EXPECT_EQ(runTool({"-h"}), general);
    // The loop follows the table of commands, so a command added there is held to these rules with
    // no change here.
    for (const Command& command : commands()) {
        const std::string name(command.name);
        const Result help = runTool({name, "--help"});
        // usage() comes without the ending, so it is added here. As this expected text is the
        // command's own, the checks below look at its wording: it must name its command and differ
        // from the general help.
        EXPECT_EQ(help, (Result{0, command.usage() + kHelpEnding, ""})) << name;
        EXPECT_EQ(help.status, 0) << name;
        EXPECT_TRUE(help.out.ends_with(kHelpEnding)) << name;
        EXPECT_EQ(help.out.rfind("Uso: vexaro-cli " + name + " ", 0), 0u) << name;
        EXPECT_NE(help.out, general.out) << name;
        EXPECT_EQ(runTool({name, "-h"}), help) << name;
        // The test makes no NOHAY.LOT: the help must win over a missing file, with status 0 and no
        // error.
        EXPECT_EQ(runTool({name, "NOHAY.LOT", "--help"}), help) << name;
        // Every command is listed in the general help.
        EXPECT_NE(general.out.find("\n  " + name + " "), std::string::npos) << name;
    }
    // Only the two spellings are compared; the version text is left free.
    EXPECT_EQ(runTool({"-V"}), runTool({"--version"}));
    // After "--", "--help" is a file name.
    EXPECT_EQ(runTool({"verify", "--", "--help"}).errors,
              "vexaro-cli: No se puede abrir el archivo «--help»: no existe.\n");
}

}  // namespace
}  // namespace vexaro::cli

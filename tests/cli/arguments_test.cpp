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
    return "vexaro-cli: " + sentence + "\nPruebe «vexaro-cli " + command + (command.empty() ? "" : " ") +
           "--help» para ver el uso.\n";
}

const std::string kKorval = "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
const std::string kLegal = "051223314049\r\n";

// Every spelling of an option does what its long form does.
TEST(Arguments, ShortLongAndJoinedFormsAreOneOption) {
    TemporaryFolder folder;
    writeFile("A.LOT", kKorval);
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
        EXPECT_EQ(listFolder(), "A.LOT\nN.ASC\n") << arguments[1];
        std::filesystem::remove("N.ASC");
    }
}

TEST(Arguments, MistakesAreRefusedWithOneStyleOfMessage) {
    TemporaryFolder folder;
    writeFile("A.ASC", kLegal);
    const struct {
        std::vector<std::string> arguments;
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
        {{"to-legal", "--json", "A.ASC"}, "to-legal", "La opción --json solo vale para check."},
        {{"verify", "-f", "A.ASC"},
         "verify",
         "La opción --force solo vale para to-legal, to-korval y convert."},
        {{"convert", "-o"}, "convert", "Falta el valor de --output."},
        {{"convert"}, "convert", "Falta el nombre de algún archivo."},
        {{"verify", ""}, "verify", "Un nombre de archivo está vacío."},
        {{"check", "--format", "asc", "A.ASC"}, "check", "Formato desconocido «asc»: use legal o korval."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runTool(c.arguments), (Result{2, "", usageError(c.command, c.sentence)})) << c.sentence;
    }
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
    EXPECT_EQ(general.out.rfind("Uso: vexaro-cli ORDEN [OPCIONES] [--] ARCHIVO...\n", 0), 0u);
    EXPECT_TRUE(general.out.ends_with(kHelpEnding));
    EXPECT_EQ(runTool({"-h"}), general);
    for (const Command& command : commands()) {
        const std::string name(command.name);
        const Result help = runTool({name, "--help"});
        if (command.runOwn == nullptr) {
            EXPECT_EQ(help, (Result{0, command.usage() + kHelpEnding, ""})) << name;
        }
        EXPECT_EQ(help.status, 0) << name;
        EXPECT_TRUE(help.out.ends_with(kHelpEnding)) << name;
        EXPECT_EQ(help.out.rfind("Uso: vexaro-cli " + name + " ", 0), 0u) << name;
        EXPECT_NE(help.out, general.out) << name;
        EXPECT_EQ(runTool({name, "-h"}), help) << name;
        EXPECT_EQ(runTool({name, "NOHAY.LOT", "--help"}), help) << name;
        // Every command is listed in the general help.
        EXPECT_NE(general.out.find("\n  " + name + " "), std::string::npos) << name;
    }
    EXPECT_EQ(runTool({"-V"}), runTool({"--version"}));
    // After "--", "--help" is a file name.
    EXPECT_EQ(runTool({"verify", "--", "--help"}).errors,
              "vexaro-cli: No se puede abrir el archivo «--help»: no existe.\n");
}

}  // namespace
}  // namespace vexaro::cli

/*
 * Turns the tool's arguments into one command's work and an exit status. run sets up the check on
 * the output streams, runTool decides by the first word, and runCommand parses the rest by the row
 * found in kCommands and then calls that row's function. The same table feeds the general help,
 * the lookup by name and the list of commands that accept an option, so the three stay in step.
 * Parsing errors, missing files and blank names end with the usage status before the row's
 * function is called. After it returns, run can still raise the status if output was lost.
 */
#include "cli/commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/cli_app.h"
#include "cli/conversion_commands.h"
#include "cli/draw_command.h"
#include "cli/remedy_commands.h"
#include "cli/split_command.h"
#include "generated/version.h"
#include "runtime/messages.h"
#include "runtime/text.h"

namespace vexaro::cli {

namespace {

using enum OptionId;

// The rows of kCommands hold only spans over these arrays, not copies, so the arrays must live as
// long as the table; at namespace scope they do.
constexpr OptionId kVerifyOptions[] = {Help};
// Shared by to-legal, to-korval and convert: an option added here is accepted by all three.
constexpr OptionId kConversionOptions[] = {Help, Force, Output};
constexpr OptionId kCheckOptions[] = {Help, Format, MaxFaults, Json, JsonLines, Html, Output};
// An array cannot have zero elements, so this one holds a dummy pair. Rows without conflicts take
// a span of length 0 over it, and the pair is never read.
constexpr std::pair<OptionId, OptionId> kNoConflicts[] = {{Help, Help}};
// A conflict joins two options only, so three mutually exclusive formats need all three pairings.
constexpr std::pair<OptionId, OptionId> kCheckConflicts[] = {
    {Json, JsonLines}, {Html, Json}, {Html, JsonLines}};
constexpr OptionId kSplitOptions[] = {Help, Max, Force};
constexpr OptionId kDrawOptions[] = {Help, Numbers, Complementary, Json, Html, Output};
constexpr OptionId kStatsOptions[] = {Help, Json, Html, Output};
constexpr std::pair<OptionId, OptionId> kReportConflicts[] = {{Html, Json}};
constexpr OptionId kFixOptions[] = {Help, DropRepeats};
constexpr OptionId kImportOptions[] = {Help, Force, Expand};

// clang-format off
const Command kCommands[] = {
    {"verify",
     "  verify ARCHIVO...     reconoce el formato de cada archivo y cuenta sus\n"
     "                        combinaciones; si tiene fallos, lo dice en una tercera\n"
     "                        línea\n",
     kVerifyOptions, std::span(kNoConflicts, 0), [] { return std::string(kVerifyUsage); }, runVerify, false},
    {"to-legal",
     "  to-legal ARCHIVO...   convierte cada archivo KORVAL en ARCHIVO.ASC (formato\n"
     "                        LEGAL)\n",
     kConversionOptions, std::span(kNoConflicts, 0), [] { return std::string(kToLegalUsage); }, runToLegal, false},
    {"to-korval",
     "  to-korval ARCHIVO...  convierte cada archivo LEGAL en ARCHIVO.LOT (formato\n"
     "                        KORVAL)\n",
     kConversionOptions, std::span(kNoConflicts, 0), [] { return std::string(kToKorvalUsage); }, runToKorval, false},
    {"convert",
     "  convert ARCHIVO...    verifica cada archivo y hace la conversión que le\n"
     "                        corresponde\n",
     kConversionOptions, std::span(kNoConflicts, 0), [] { return std::string(kConvertUsage); }, runConvert, false},
    {"check",
     "  check ARCHIVO...      revisa cada línea de cada archivo y lista todos sus\n"
     "                        fallos (vexaro-cli check --help para sus opciones)\n",
     kCheckOptions, kCheckConflicts, checkUsage, runCheckCommand, true},
    {"split",
     "  split --max N ARCHIVO...\n"
     "                        divide cada archivo en partes de como mucho N\n"
     "                        combinaciones\n",
     kSplitOptions, std::span(kNoConflicts, 0), splitUsage, runSplit, false},
    {"draw",
     "  draw --numbers N,N,N,N,N,N [--complementary C] ARCHIVO...\n"
     "                        comprueba cada combinación con un sorteo\n",
     kDrawOptions, kReportConflicts, drawUsage, runDraw, false},
    {"stats",
     "  stats ARCHIVO...      las veces que sale cada número, pares e impares, bajos\n"
     "                        y altos, sumas (vexaro-cli ORDEN --help para las\n"
     "                        opciones de cada una)\n",
     kStatsOptions, kReportConflicts, statsUsage, runStats, false},
    {"fix",
     "  fix ARCHIVO...        escribe la copia corregida NOMBRE.corregido.EXT de\n"
     "                        cada archivo y aparta en NOMBRE.rechazadas.txt las\n"
     "                        combinaciones con fallos (vexaro-cli fix --help)\n",
     kFixOptions, std::span(kNoConflicts, 0), fixUsage, runFix, false},
    {"import",
     "  import ARCHIVO...     guarda como LEGAL, en ARCHIVO.ASC, un texto de\n"
     "                        combinaciones escritas con separadores\n"
     "                        (vexaro-cli import --help)\n",
     kImportOptions, std::span(kNoConflicts, 0), importUsage, runImport, false},
};

// The command list that follows this heading comes from the table's rows, not from this text.
constexpr const char* kUsageHead =
    "Uso: vexaro-cli ORDEN [OPCIONES] [--] ARCHIVO...\n"
    "\n"
    "Órdenes:\n";

// Written by hand, unlike the command list: a change to the exit statuses or to how options are
// spelled has to be made here too.
constexpr const char* kUsageTail =
    "\n"
    "Opciones:\n"
    "  -f, --force           to-legal, to-korval y convert convierten el archivo\n"
    "                        aunque tenga fallos, y to-legal y to-korval aunque su\n"
    "                        primera línea indique el otro formato (sin ella se\n"
    "                        niegan y no escriben nada)\n"
    "  -o, --output ARCHIVO  la conversión de un solo archivo escribe ARCHIVO en\n"
    "                        lugar de ARCHIVO.ASC o ARCHIVO.LOT; «--output -» la\n"
    "                        escribe en la salida estándar. Una tubería o un\n"
    "                        dispositivo solo se convierte así\n"
    "  -h, --help            muestra esta ayuda; «vexaro-cli ORDEN --help», la de\n"
    "                        la orden\n"
    "  -V, --version         muestra la versión\n"
    "\n"
    "Cada archivo se abre con el nombre exacto que se da, espacios incluidos; «-»\n"
    "es la entrada estándar. Un nombre de archivo que empieza por «-» va detrás de\n"
    "«--». Una opción con valor se escribe también --output=ARCHIVO, -o ARCHIVO o\n"
    "-oARCHIVO.\n"
    "Fallos son lo que haría que la administración rechace el archivo LEGAL o que la\n"
    "conversión mueva o pierda números (vexaro-cli check --help los enumera); los\n"
    "avisos nunca impiden nada.\n"
    "Nunca se modifica el archivo leído. Estado de salida: 0 si todo ha ido bien, 1\n"
    "si algún archivo ha fallado, tiene fallos o no se ha podido escribir la salida,\n"
    "2 si la orden está mal escrita.\n";

// One line of the text a line of code.
constexpr const char* kVersion =
    "vexaro-cli (VEXARO) " VEXARO_VERSION "\n" VEXARO_LICENCE_LINES;

// Joined by the compiler from adjacent literals, so both macros must expand to string literals.
constexpr const char* kHelpEnding =
    "\n"
    "Comunique los fallos del programa a <" VEXARO_CONTACT ">.\n"
    "Página del programa: <" VEXARO_WEB_PAGE_URL ">.\n";
// clang-format on

std::string commandsAccepting(OptionId id) {
    // The views point at the literals in kCommands, so no name is copied until the text is built.
    std::vector<std::string_view> names;
    for (const Command& command : kCommands) {
        for (OptionId accepted : command.options)
            if (accepted == id) names.push_back(command.name);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined with "y", the earlier ones with commas. Html is accepted by
        // three rows and gives "check, draw y stats"; DropRepeats by one and gives "fix", with no
        // separator.
        if (i > 0) text += i + 1 == names.size() ? " y " : ", ";
        text += names[i];
    }
    return text;
}

void printGeneralUsage(std::ostream& out) {
    out << kUsageHead;
    // Rows are printed in table order, and each listing brings its own line breaks.
    for (const Command& command : kCommands) out << command.listing;
    out << kUsageTail << kHelpEnding;
}

}  // namespace

std::span<const Command> commands() {
    return kCommands;
}

// Matches the whole name, case included, with no abbreviations. The pointer leads into the
// constant table, so it stays valid and must not be freed; it is null when no row matches.
const Command* commandNamed(std::string_view name) {
    for (const Command& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

// Only words the refusal; the caller finds out that both names are the same file. The sentence
// ends by saying that no file was written, so it has to be used before any output is made.
std::string outputIsFileRead(const std::string& outputName, const std::string& fileName) {
    return "El archivo de salida " + runtime::messages::quoted(outputName) +
           " es el mismo archivo que se lee, " + runtime::messages::quoted(fileName) +
           ", que nunca se modifica: elija otro nombre con --output. No se ha escrito ningún archivo.";
}

// An empty command means that no command was recognised. The extra space is then left out, so the
// hint reads «vexaro-cli --help» and points to the general help.
int usageError(std::ostream& errors, std::string_view command, const std::string& what) {
    errors << "vexaro-cli: " << what << "\n"
           << "Pruebe «vexaro-cli " << command << (command.empty() ? "" : " ")
           << "--help» para ver el uso.\n";
    return kExitUsage;
}

std::string_view helpEnding() {
    return kHelpEnding;
}

int runCommand(const Command& command, std::span<const std::string> arguments, Streams& streams) {
    Arguments parsed;
    const ParseRules rules{command.options, command.conflicts, commandsAccepting};
    // A parsing error comes before everything else, so it is reported even if --help was also
    // given.
    if (auto wrong = parseArguments(arguments, rules, parsed))
        return usageError(streams.errors, command.name, *wrong);
    // Tested before the files are, so that "verify --help" shows the help instead of complaining
    // that a file name is missing.
    if (parsed.has(Help)) {
        streams.out << command.usage() << kHelpEnding;
        return kExitOk;
    }
    if (parsed.files.empty())
        return usageError(streams.errors, command.name, "Falta el nombre de algún archivo.");
    // All names are checked before the command starts, so a blank third name stops it before the
    // first file is handled. Trimming serves only this test: the command gets the names as given,
    // spaces included.
    for (const std::string& fileName : parsed.files) {
        if (runtime::trim(fileName).empty())
            return usageError(streams.errors, command.name, "Un nombre de archivo está vacío.");
    }
    // Catches a value that is present but blank; without --output there is nothing to check.
    if (auto output = parsed.value(Output); output && runtime::trim(*output).empty())
        return usageError(streams.errors, command.name, "El nombre de --output está vacío.");
    return command.run(parsed, streams);
}

// Before the command word: the general help, the version, or nothing else.
int runTool(const std::vector<std::string>& arguments, Streams& streams) {
    // Must come first: front() on an empty vector is undefined.
    if (arguments.empty()) return usageError(streams.errors, "", "Falta la orden.");
    const std::string& word = arguments.front();
    // These count only as the first word, and whatever follows them is ignored.
    if (word == "--help" || word == "-h") {
        printGeneralUsage(streams.out);
        return kExitOk;
    }
    if (word == "--version" || word == "-V") {
        streams.out << kVersion;
        return kExitOk;
    }
    const Command* command = commandNamed(word);
    if (!command) {
        // A lone "-" has size 1, so it is reported as an unknown command, while "-x" is an unknown
        // option. The size test also keeps front() from being called on an empty word.
        const bool option = word.size() > 1 && word.front() == '-';
        return usageError(
            streams.errors, "",
            (option ? "Opción desconocida " : "Orden desconocida ") + runtime::messages::quoted(word) + ".");
    }
    // Drops the command word. The span may then be empty, which runCommand reports as a missing
    // file name.
    return runCommand(*command, std::span(arguments).subspan(1), streams);
}

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    // Set up before anything is printed and asked only after the command has finished, so that it
    // covers the help and the error messages as well.
    WrittenStreams written(out, errors);
    Streams streams{out, errors, &written};
    const int status = runTool(arguments, streams);
    if (written.intact()) return status;
    // Where 1 says that a file has faults, output that was lost is trouble, as an unreadable file.
    const Command* command = arguments.empty() ? nullptr : commandNamed(arguments.front());
    // The maximum keeps a worse status from being lowered. With lost output, check goes from 0 or
    // 1 to 2, verify goes from 0 to 1, and a usage error stays at 2. A first word that names no
    // command, such as --help, gives at least 1.
    return std::max(status, command && command->faultsExitOne ? kExitUsage : kExitFailure);
}

}  // namespace vexaro::cli

/*
 * Runs the fix and import commands. Each run function turns the parsed options into an engine
 * options struct and handles the files one at a time, in the order given. Names of files written
 * go to standard output, one per line; refused lines, summaries and failures go to standard error.
 * A file that fails or leaves something out makes the exit status kExitFailure, but the files
 * after it are still handled.
 */
#include "cli/remedy_commands.h"

#include <functional>

#include "cli/arguments.h"
#include "cli/cli_app.h"
#include "cli/commands.h"
#include "engine/corrected_copy.h"
#include "engine/failure_guard.h"
#include "engine/loose_import.h"
#include "runtime/messages.h"
#include "runtime/printable_name.h"

namespace vexaro::cli {

namespace {

constexpr const char* kFixUsage =
    "Uso: vexaro-cli fix [--sin-repetidas] [--] ARCHIVO...\n"
    "\n"
    "Escribe junto a cada ARCHIVO su copia corregida, NOMBRE.corregido.EXT\n"
    "(SORTEO.ASC da SORTEO.corregido.ASC), en el formato del archivo y exacta:\n"
    "líneas LEGAL de 12 cifras o números KORVAL de 2 cifras, CR LF, sin marca de\n"
    "orden de bytes, sin líneas en blanco ni espacios alrededor de los números, y\n"
    "las combinaciones en su orden. Nunca adivina un número: una combinación con un\n"
    "número fuera de 1 a 49, un número dos veces o una cantidad de números que no es\n"
    "6 no se copia y queda en NOMBRE.rechazadas.txt con su línea, su texto y el\n"
    "motivo. Imprime el nombre de cada archivo escrito. El archivo leído nunca se\n"
    "modifica.\n"
    "\n"
    "Opciones:\n"
    "  --sin-repetidas   aparta también las combinaciones repetidas (sin ella se\n"
    "                    conservan: la administración las toma como apuestas\n"
    "                    distintas)\n"
    "  -h, --help        muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si se han copiado todas las combinaciones, 1 si se ha\n"
    "apartado alguna (se escriben los dos archivos) o un archivo ha fallado, 2 si la\n"
    "orden está mal escrita.\n";

constexpr const char* kImportUsage =
    "Uso: vexaro-cli import [--force] [--expand] [--] ARCHIVO...\n"
    "\n"
    "Guarda como LEGAL, en ARCHIVO.ASC, un texto con una combinación por línea\n"
    "escrita con separadores: espacios, tabuladores, «,», «;», «-», «/» o «.» entre\n"
    "números de una o dos cifras, y palabras detrás del sexto número si se quiere\n"
    "(3-11-19-27-38-45 da 031119273845). Una línea que no es seis números distintos\n"
    "de 1 a 49 se rechaza con su número y el motivo; entonces no se escribe nada.\n"
    "Imprime el nombre de cada archivo escrito.\n"
    "\n"
    "Opciones:\n"
    "  -f, --force       escribe las líneas buenas aunque se rechace alguna, y lista\n"
    "                    las rechazadas\n"
    "  -e, --expand      toma una línea de 5 o de 7 a 11 números distintos como el\n"
    "                    múltiple que es y escribe todas sus combinaciones de seis\n"
    "                    en orden ascendente (5: 44, 7: 7, 8: 28, 9: 84, 10: 210,\n"
    "                    11: 462)\n"
    "  -h, --help        muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si se han tomado todas las líneas, 1 si se ha rechazado\n"
    "alguna o un archivo ha fallado, 2 si la orden está mal escrita.\n";

// Only exactly 1 takes the singular, so zero reads as a plural: a count of 0 with "combinación
// copiada" and "combinaciones copiadas" gives "0 combinaciones copiadas".
std::string counted(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Runs body; a failure goes to standard error, after what standard output holds so far.
bool ranToItsEnd(const std::function<void()>& body, std::ostream& out, std::ostream& errors) {
    // The presence of a message is what marks a failure. Without one, body ran to its end, and the
    // result it assigned through its captured reference is ready for the caller.
    const auto failure = engine::failureMessageOf(body);
    if (!failure) return true;
    // Standard output may still hold names of files already written; flushing first keeps them
    // ahead of the error when both streams share a terminal.
    out.flush();
    errors << "vexaro-cli: " << runtime::printableName(*failure) << '\n';
    return false;
}

// Returns true only when nothing was set aside. A file with set-aside combinations still has its
// copy's name printed, yet returns false, which is how runFix arrives at exit status 1 for it.
bool fixOne(const std::string& fileName, const engine::CorrectionOptions& options, std::ostream& out,
            std::ostream& errors) {
    engine::CorrectionResult result;
    if (!ranToItsEnd([&] { result = engine::writeCorrectedCopy(fileName, options); }, out, errors))
        return false;
    // Printed before setAside is looked at, so the copy is named whether or not a second file
    // follows it.
    out << runtime::printableName(result.copyName) << '\n';
    if (result.setAside == 0) return true;
    out << runtime::printableName(result.setAsideName) << '\n';
    out.flush();
    errors << "vexaro-cli: " << runtime::printableName(fileName) << ": "
           << counted(result.setAside, "combinación apartada", "combinaciones apartadas") << " en "
           << runtime::printableName(result.setAsideName) << "; "
           << counted(result.kept, "combinación copiada", "combinaciones copiadas") << ".\n";
    return false;
}

// Returns true only when no line was refused. Writing and refusing are separate facts: a file can
// be written and still return false, so the name is printed before the refusals are looked at.
bool importOne(const std::string& fileName, const engine::ImportOptions& options, std::ostream& out,
               std::ostream& errors) {
    engine::ImportResult result;
    if (!ranToItsEnd([&] { result = engine::importLooseText(fileName, options); }, out, errors)) return false;
    if (result.written) out << runtime::printableName(result.outputName) << '\n';
    if (result.refused == 0) return true;
    out.flush();
    const std::string shown = runtime::printableName(fileName);
    // The engine hands over the first refused lines in firstRefused, while refused counts them
    // all; the lines listed here may therefore be fewer than the total.
    for (const engine::RefusedLine& line : result.firstRefused) {
        // A line whose multipleNumbers is above 0 also gets the hint about --expand, since that
        // option would take it as a multiple.
        errors << shown << ':' << line.line << ": " << line.text << ": " << line.reason
               << (line.multipleNumbers > 0 ? "; con --expand se escriben todas" : "") << '\n';
    }
    // Reports the rest as a number: with 25 refused and 20 held, it says "5 líneas rechazadas
    // más". The comparison comes first, so the subtraction yields at least 1 and the message is
    // left out when the list was complete.
    if (result.refused > result.firstRefused.size())
        errors << shown << ": "
               << counted(result.refused - result.firstRefused.size(), "línea rechazada más",
                          "líneas rechazadas más")
               << '\n';
    errors << "vexaro-cli: " << shown << ": "
           << counted(result.refused, "línea no es una combinación", "líneas no son combinaciones")
           << " de seis números distintos de 1 a 49";
    // Three endings for the summary: a file was written with the remaining combinations, nothing
    // was written despite --force, or nothing was written and --force is suggested. The suggestion
    // depends on options.force, so it is not made to someone who already gave it.
    if (result.written)
        errors << "; las demás, " << counted(result.combinations, "combinación", "combinaciones")
               << ", están en " << runtime::printableName(result.outputName) << ".\n";
    else if (options.force)
        errors << ": no se ha escrito ningún archivo.\n";
    else
        errors << ": no se ha escrito ningún archivo (con --force se escriben las demás).\n";
    return false;
}

}  // namespace

std::string fixUsage() {
    return kFixUsage;
}

std::string importUsage() {
    return kImportUsage;
}

int runFix(const Arguments& arguments, Streams& streams) {
    engine::CorrectionOptions options;
    options.dropRepeats = arguments.has(OptionId::DropRepeats);
    bool allKept = true;
    // fixOne stands to the left of && so that it runs for each file; with allKept first, one false
    // result would skip the files that follow. If the second of three files fails, the third is
    // still corrected and the status is kExitFailure.
    for (const std::string& fileName : arguments.files)
        allKept = fixOne(fileName, options, streams.out, streams.errors) && allKept;
    return allKept ? kExitOk : kExitFailure;
}

int runImport(const Arguments& arguments, Streams& streams) {
    engine::ImportOptions options;
    options.force = arguments.has(OptionId::Force);
    options.expand = arguments.has(OptionId::Expand);
    bool allTaken = true;
    // As in runFix, the call comes before && allTaken, so an earlier refusal does not keep later
    // files from being imported.
    for (const std::string& fileName : arguments.files)
        allTaken = importOne(fileName, options, streams.out, streams.errors) && allTaken;
    return allTaken ? kExitOk : kExitFailure;
}

}  // namespace vexaro::cli

#include "cli/split_command.h"

#include <optional>

#include "cli/cli_app.h"
#include "cli/command_options.h"
#include "engine/check/source_verdict.h"
#include "engine/format/recognition.h"
#include "engine/split_file.h"
#include "runtime/failure.h"
#include "runtime/messages.h"
#include "runtime/printable_name.h"

namespace vexaro::cli {

namespace {

constexpr const char* kSplitUsage =
    "Uso: vexaro-cli split --max N [--force] [--] ARCHIVO...\n"
    "\n"
    "Divide cada archivo de combinaciones en partes de como mucho N combinaciones (un boleto admite\n"
    "8 apuestas sencillas): NOMBRE.parte01.EXT, NOMBRE.parte02.EXT... junto al archivo, con tantas\n"
    "cifras como pida el número de partes. Cada parte guarda los bytes del archivo tal cual, en su\n"
    "formato, y las partes una tras otra son el archivo. Nunca se modifica el archivo leído.\n"
    "\n"
    "Opciones:\n"
    "  --max N    combinaciones por parte, de 1 en adelante\n"
    "  --force    divide el archivo aunque tenga fallos (sin ella se niega y no escribe nada)\n"
    "  --help     muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si todo ha ido bien, 1 si algún archivo ha fallado o tiene fallos, 2 si la\n"
    "orden está mal escrita.\n";

std::string faultsCounted(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " fallo" : " fallos");
}

std::string faultRefusal(const std::string& fileName, const check::SourceVerdict& verdict) {
    std::string text = "El archivo " + runtime::messages::quoted(fileName) + " tiene " +
                       faultsCounted(verdict.faults()) + " y la administración puede rechazar sus partes";
    if (!verdict.firstFaults.empty())
        text += "; el primero, en la " + check::faultLine(verdict, verdict.firstFaults.front());
    return text + ". «vexaro-cli check " + (fileName.front() == '-' ? "-- " : "") + fileName +
           "» los muestra todos; con --force se divide de todos modos. No se ha escrito ninguna parte.";
}

// Returns false when the file failed.
bool splitOne(const std::string& fileName, std::uint64_t maxPerPart, bool force, std::ostream& out,
              std::ostream& errors) {
    try {
        engine::SplitResult result;
        if (force) {
            result = engine::splitFile(fileName, engine::recogniseFormat(fileName), maxPerPart);
        } else {
            const check::SourceVerdict verdict = check::judgeSource(fileName);
            if (verdict.faulty()) {
                out.flush();
                errors << "vexaro-cli: " << runtime::printableName(faultRefusal(fileName, verdict)) << '\n';
                return false;
            }
            result = engine::splitFile(fileName, verdict.heading.format, maxPerPart,
                                       verdict.summary.combinations.read);
        }
        for (const std::string& part : result.parts) out << runtime::printableName(part) << '\n';
        return true;
    } catch (const runtime::Failure& failure) {
        out.flush();
        errors << "vexaro-cli: " << failure.what() << '\n';
        return false;
    }
}

}  // namespace

int runSplit(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    CommandLine line;
    const std::string wrong = parseCommandLine(arguments, {"--max"}, {"--force"}, line);
    if (!wrong.empty()) return commandUsageError(errors, "split", wrong);
    if (line.help) {
        out << kSplitUsage;
        return kExitOk;
    }
    const std::optional<std::string> max = optionValue(line, "--max");
    if (!max) return commandUsageError(errors, "split", "falta --max N, las combinaciones de cada parte.");
    const std::optional<std::uint64_t> maxPerPart = wholeNumber(*max);
    if (!maxPerPart || *maxPerPart == 0)
        return commandUsageError(
            errors, "split",
            "--max necesita un número entero de 1 en adelante, no " + runtime::messages::quoted(*max) + ".");
    if (line.files.empty()) return commandUsageError(errors, "split", "falta el nombre de algún archivo.");
    bool allDone = true;
    for (const std::string& fileName : line.files)
        allDone = splitOne(fileName, *maxPerPart, hasOption(line, "--force"), out, errors) && allDone;
    return allDone ? kExitOk : kExitFailure;
}

}  // namespace vexaro::cli

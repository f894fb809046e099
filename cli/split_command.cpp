/*
 * Runs the split command. The value of --max is checked before any file is touched, so a bad one
 * ends the run as a usage error; each file then goes to the engine, and the names of its parts to
 * standard output. A file can fail by a refusal returned in the result or by a thrown Failure;
 * both are reported on standard error and the next file follows.
 */
#include "cli/split_command.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "cli/arguments.h"
#include "cli/cli_app.h"
#include "cli/commands.h"
#include "engine/check/source_verdict.h"
#include "engine/source_texts.h"
#include "engine/split_file.h"
#include "runtime/failure.h"
#include "runtime/messages.h"
#include "runtime/printable_name.h"

namespace vexaro::cli {

namespace {

constexpr const char* kSplitUsage =
    "Uso: vexaro-cli split --max N [--force] [--] ARCHIVO...\n"
    "\n"
    "Divide cada archivo de combinaciones en partes de como mucho N combinaciones\n"
    "(un boleto admite 8 apuestas sencillas): NOMBRE.parte01.EXT,\n"
    "NOMBRE.parte02.EXT... junto al archivo, con tantas cifras como pida el número\n"
    "de partes. Cada parte guarda los bytes del archivo tal cual, en su formato, y\n"
    "las partes una tras otra son el archivo. Nunca se modifica el archivo leído.\n"
    "\n"
    "Opciones:\n"
    "  -m, --max N  combinaciones por parte, de 1 en adelante\n"
    "  -f, --force  divide el archivo aunque tenga fallos (sin ella se niega y no\n"
    "               escribe nada)\n"
    "  -h, --help   muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si todo ha ido bien, 1 si algún archivo ha fallado o tiene\n"
    "fallos, 2 si la orden está mal escrita.\n";

// A whole number of 0 or more, nothing else.
std::optional<std::uint64_t> wholeNumber(const std::string& text) {
    // from_chars skips no spaces and takes no plus sign, nor a minus for an unsigned type. "8"
    // gives 8; "8x" also parses 8 but stops before the end, so it is rejected;
    // 20000000000000000000 does not fit in 64 bits and comes back as an error. Zero passes here
    // and is refused by runSplit.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The suggested command puts "-- " before a name that starts with a dash, which would otherwise be
// read as an option: "-a.ASC" gives "vexaro-cli check -- -a.ASC". The name must not be empty,
// because front() reads its first character.
std::string faultRefusal(const std::string& fileName, const check::SourceVerdict& verdict) {
    return engine::texts::splitRefusal(runtime::messages::quoted(fileName), verdict) +
           ". «vexaro-cli check " + (fileName.front() == '-' ? "-- " : "") + fileName +
           "» los muestra todos; con --force se divide de todos modos. No se ha escrito ninguna parte.";
}

// Returns false when the file failed.
bool splitOne(const std::string& fileName, std::uint64_t maxPerPart, bool force, std::ostream& out,
              std::ostream& errors) {
    try {
        // The last argument is the reverse of --force: without the option the engine is asked to
        // refuse a file with faults, and that refusal arrives as a value, not as an exception.
        const engine::SplitResult result = engine::splitFile(fileName, maxPerPart, !force);
        if (result.refusal) {
            out.flush();
            errors << "vexaro-cli: " << runtime::printableName(faultRefusal(fileName, *result.refusal))
                   << '\n';
            return false;
        }
        // Reached only once splitFile has returned without a refusal, so a file that fails prints
        // no part names.
        for (const std::string& part : result.parts) out << runtime::printableName(part) << '\n';
        return true;
    } catch (const runtime::Failure& failure) {
        out.flush();
        errors << "vexaro-cli: " << failure.what() << '\n';
        return false;
    }
}

}  // namespace

std::string splitUsage() {
    return kSplitUsage;
}

int runSplit(const Arguments& arguments, Streams& streams) {
    const std::optional<std::string> max = arguments.value(OptionId::Max);
    if (!max) return usageError(streams.errors, "split", "Falta --max N, las combinaciones de cada parte.");
    const std::optional<std::uint64_t> maxPerPart = wholeNumber(*max);
    // The empty optional is tested before it is dereferenced. Zero is a well-formed number but no
    // usable part size, so it gets the same message as text that is not a number.
    if (!maxPerPart || *maxPerPart == 0)
        return usageError(streams.errors, "split",
                          "La opción --max necesita un número entero de 1 en adelante, no " +
                              runtime::messages::quoted(*max) + ".");
    const bool force = arguments.has(OptionId::Force);
    bool allDone = true;
    // splitOne is called before && allDone is evaluated, so a failed file does not stop the ones
    // after it from being split.
    for (const std::string& fileName : arguments.files)
        allDone = splitOne(fileName, *maxPerPart, force, streams.out, streams.errors) && allDone;
    return allDone ? kExitOk : kExitFailure;
}

}  // namespace vexaro::cli

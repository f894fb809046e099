#include "cli/cli_app.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cli/check_command.h"
#include "cli/cli_window.h"
#include "cli/draw_command.h"
#include "cli/remedy_commands.h"
#include "cli/split_command.h"
#include "cli/written_streams.h"
#include "engine/check/source_verdict.h"
#include "engine/failure_guard.h"
#include "engine/format/combination_format.h"
#include "engine/format/recognition.h"
#include "engine/session.h"
#include "generated/version.h"
#include "runtime/file_status.h"
#include "runtime/messages.h"
#include "runtime/printable_name.h"
#include "runtime/text.h"

namespace vexaro::cli {

namespace {

constexpr const char* kUsage =
    "Uso: vexaro-cli ORDEN [--] ARCHIVO...\n"
    "\n"
    "Órdenes:\n"
    "  verify ARCHIVO...     reconoce el formato de cada archivo y cuenta sus\n"
    "                        combinaciones; si tiene fallos, lo dice en una tercera\n"
    "                        línea\n"
    "  to-legal ARCHIVO...   convierte cada archivo KORVAL en ARCHIVO.ASC (formato\n"
    "                        LEGAL)\n"
    "  to-korval ARCHIVO...  convierte cada archivo LEGAL en ARCHIVO.LOT (formato\n"
    "                        KORVAL)\n"
    "  convert ARCHIVO...    verifica cada archivo y hace la conversión que le\n"
    "                        corresponde\n"
    "  check ARCHIVO...      revisa cada línea de cada archivo y lista todos sus\n"
    "                        fallos (vexaro-cli check --help para sus opciones)\n"
    "  split --max N ARCHIVO...\n"
    "                        divide cada archivo en partes de como mucho N\n"
    "                        combinaciones\n"
    "  draw --numbers N,N,N,N,N,N [--complementary C] ARCHIVO...\n"
    "                        comprueba cada combinación con un sorteo\n"
    "  stats ARCHIVO...      las veces que sale cada número, pares e impares, bajos\n"
    "                        y altos, sumas (vexaro-cli ORDEN --help para las\n"
    "                        opciones de cada una)\n"
    "  fix ARCHIVO...        escribe la copia corregida NOMBRE.corregido.EXT de\n"
    "                        cada archivo y aparta en NOMBRE.rechazadas.txt las\n"
    "                        combinaciones con fallos (vexaro-cli fix --help)\n"
    "  import ARCHIVO...     guarda como LEGAL, en ARCHIVO.ASC, un texto de\n"
    "                        combinaciones escritas con separadores\n"
    "                        (vexaro-cli import --help)\n"
    "\n"
    "Opciones:\n"
    "  --force               to-legal, to-korval y convert convierten el archivo\n"
    "                        aunque tenga fallos, y to-legal y to-korval aunque su\n"
    "                        primera línea indique el otro formato (sin ella se\n"
    "                        niegan y no escriben nada)\n"
    "  --output ARCHIVO      la conversión de un solo archivo escribe ARCHIVO en\n"
    "                        lugar de ARCHIVO.ASC o ARCHIVO.LOT; «--output -» la\n"
    "                        escribe en la salida estándar. Una tubería o un\n"
    "                        dispositivo solo se convierte así\n"
    "  --help                muestra esta ayuda\n"
    "  --version             muestra la versión\n"
    "\n"
    "Cada archivo se abre con el nombre exacto que se da, espacios incluidos. Un\n"
    "nombre de archivo que empieza por «-» va detrás de «--».\n"
    "Fallos son lo que haría que la administración rechace el archivo LEGAL o que la\n"
    "conversión mueva o pierda números (vexaro-cli check --help los enumera); los\n"
    "avisos nunca impiden nada.\n"
    "Nunca se modifica el archivo leído. Estado de salida: 0 si todo ha ido bien, 1\n"
    "si algún archivo ha fallado, tiene fallos o no se ha podido escribir la salida,\n"
    "2 si la orden está mal escrita.\n";

// One line of the text a line of code.
// clang-format off
constexpr const char* kVersion =
    "vexaro-cli (VEXARO) " VEXARO_VERSION "\n"
    "Copyright (C) 2026 los autores de VEXARO.\n"
    "Licencia MIT <https://opensource.org/licenses/MIT>.\n"
    "Esto es software libre: usted es libre de cambiarlo y redistribuirlo.\n"
    "No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n";
// clang-format on

enum class Operation { Verify, ToLegal, ToKorval, Convert };

// A pipe, a terminal or another device: something that exists but is neither a regular file nor a
// folder (those open, or fail with their own message, as usual).
bool readableOnlyOnce(const std::string& fileName) {
    return runtime::fileStatus(fileName).kind == runtime::FileKind::Other;
}

std::string needsOutputRefusal(const std::string& fileName) {
    return "El archivo " + runtime::messages::quoted(fileName) +
           " no es un archivo normal, sino una tubería o un dispositivo: no hay dónde escribir a su lado. "
           "Indique el archivo que se escribe con --output ARCHIVO, o --output - para la salida estándar. No "
           "se ha escrito ningún archivo.";
}

std::string sameFileRefusal(const std::string& fileName, const std::string& outputName) {
    return "El archivo de salida " + runtime::messages::quoted(outputName) +
           " es el mismo archivo que se lee, " + runtime::messages::quoted(fileName) +
           ", que nunca se modifica: elija otro nombre con --output. No se ha escrito ningún archivo.";
}

// The name Windows gives a file created as `name`: the dots and spaces that end it dropped ("." and
// ".." aside). Elsewhere the name itself.
std::string nameWindowsWrites(const std::string& name) {
#ifdef _WIN32
    const std::size_t start =
        name.find_last_of("\\/:") == std::string::npos ? 0 : name.find_last_of("\\/:") + 1;
    const std::string last = name.substr(start);
    if (last == "." || last == "..") return name;
    std::size_t end = name.size();
    while (end > start && (name[end - 1] == '.' || name[end - 1] == ' ')) --end;
    return name.substr(0, end);
#else
    return name;
#endif
}

// True when both names exist and are the same file, through links or other spellings.
bool sameFile(const std::string& one, const std::string& other) {
    return runtime::sameFileOnDisk(one, other);
}

// Why a conversion will not take a file of the other format, naming the command that converts it.
std::string refusal(const std::string& fileName, engine::CombinationFormat found) {
    const bool legal = found == engine::CombinationFormat::Legal;
    return "El archivo " + runtime::messages::quoted(fileName) + " contiene combinaciones en el formato " +
           std::string(engine::formatName(found)) + ": se convierte con «vexaro-cli " +
           (legal ? "to-korval" : "to-legal") + "» (o con «vexaro-cli " + (legal ? "to-legal" : "to-korval") +
           " --force» si de verdad es " + (legal ? "KORVAL" : "LEGAL") +
           "). No se ha escrito ningún archivo.";
}

// How to see every fault of a file.
std::string checkCommand(const std::string& fileName) {
    return "«vexaro-cli check " + std::string(fileName.front() == '-' ? "-- " : "") + fileName + "»";
}

std::string faultsCounted(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " fallo" : " fallos");
}

// " (el primero, en la línea 3: ...)": a count of faults never goes without its first one.
std::string firstFault(const check::SourceVerdict& verdict) {
    if (verdict.firstFaults.empty()) return {};
    return (verdict.faults() == 1 ? " (en la " : " (el primero, en la ") +
           check::faultLine(verdict, verdict.firstFaults.front()) + ")";
}

// verify's third line, for a file with faults.
std::string faultsLine(const std::string& fileName, const check::SourceVerdict& verdict) {
    return "El archivo " + runtime::messages::quoted(fileName) + " tiene " + faultsCounted(verdict.faults()) +
           firstFault(verdict) + ". " + checkCommand(fileName) + " los muestra todos.";
}

// What the faults mean for the file a conversion writes: only a LEGAL file goes to the
// administration.
std::string faultConsequence(engine::Event conversion) {
    return conversion == engine::Event::Command1_Click
               ? " y la administración puede rechazar el archivo convertido"
               : ", que el archivo KORVAL convertido arrastrará";
}

// Why a conversion will not take a file with faults.
std::string faultRefusal(const std::string& fileName, const check::SourceVerdict& verdict,
                         engine::Event conversion) {
    return "El archivo " + runtime::messages::quoted(fileName) + " tiene " + faultsCounted(verdict.faults()) +
           firstFault(verdict) + faultConsequence(conversion) + ". " + checkCommand(fileName) +
           " los muestra todos; con --force se convierte de todos modos. No se ha escrito ningún archivo.";
}

// The same when the conversion went to standard output, which cannot wait for the check.
std::string faultsAfterOutput(const std::string& fileName, const check::SourceVerdict& verdict,
                              engine::Event conversion) {
    return "El archivo " + runtime::messages::quoted(fileName) + " tiene " + faultsCounted(verdict.faults()) +
           firstFault(verdict) + faultConsequence(conversion) + ". " + checkCommand(fileName) +
           " los muestra todos. La conversión ya se ha escrito en la salida estándar.";
}

// What --force converted all the same: said on standard error, never in silence.
std::string forcedNotice(const std::string& fileName, const check::SourceVerdict& verdict) {
    return "aviso: el archivo " + runtime::messages::quoted(fileName) + " tiene " +
           check::faultCountsText(verdict.summary) + firstFault(verdict) +
           "; convertido de todos modos con --force. " + checkCommand(fileName) + " los muestra todos.";
}

// The files of one command, worked one after another through the window's session. The session's
// link to the web page is never clicked here; its shell is never bound.
class Batch {
  public:
    Batch(std::ostream& out, std::ostream& errors, bool force, std::optional<std::string> output)
        : out_(out),
          errors_(errors),
          force_(force),
          output_(std::move(output)),
          window_(errors),
          session_(
              window_, shell_, [] { return static_cast<void*>(nullptr); }, std::string()) {
        window_.convertFaulty(force);
        session_.raise(engine::Event::Form_Load);
        if (output_) session_.setOutputTarget({*output_ == "-" ? std::string() : *output_, *output_ == "-"});
    }

    // Returns false when the file failed.
    bool process(Operation operation, const std::string& fileName) {
        switch (operation) {
            case Operation::Verify:
                return verify(fileName, true);
            case Operation::ToLegal:
                return convert(fileName, engine::CombinationFormat::Korval, engine::Event::Command1_Click);
            case Operation::ToKorval:
                return convert(fileName, engine::CombinationFormat::Legal, engine::Event::Command3_Click);
            case Operation::Convert:
                // A pipe or a device: the verification refuses it, in its words.
                if (readableOnlyOnce(fileName)) return verify(fileName, false);
                session_.state().selectedFile = fileName;
                return convertRecognised();
        }
        return false;
    }

  private:
    bool verify(const std::string& fileName, bool print) {
        window_.choose(fileName);
        if (!session_.raise(engine::Event::Command2_Click)) return false;
        if (!print) return true;
        // The lines name the file: its control characters go out escaped.
        out_ << runtime::printableName(window_.label2()) << '\n'
             << runtime::printableName(window_.label3()) << '\n';
        const auto& verdict = session_.lastVerdict();
        if (!verdict || !verdict->faulty()) return true;
        out_ << runtime::printableName(faultsLine(fileName, *verdict)) << '\n';
        return false;
    }

    // Converts a file of the format the conversion reads, or any file when forced; the conversion
    // recognises it on its own read, so a pipe is read once and checked all the same.
    bool convert(const std::string& fileName, engine::CombinationFormat reads, engine::Event conversion) {
        // Nothing may be written beside a pipe or a device (/dev/stdin.ASC in /dev).
        if (!output_ && readableOnlyOnce(fileName)) return refuse(needsOutputRefusal(fileName));
        session_.state().selectedFile = fileName;
        return convertVerified(conversion, reads);
    }

    bool refuse(const std::string& why) {
        out_.flush();
        errors_ << "vexaro-cli: " << why << '\n';
        return false;
    }

    // `reads`: the format the conversion takes; any, with --force.
    bool convertVerified(engine::Event conversion, engine::CombinationFormat reads) {
        if (const std::optional<bool> done =
                tryConversion(conversion, force_ ? std::nullopt : std::optional(reads)))
            return *done;
        return refuse(refusal(session_.state().selectedFile, *session_.wrongFormat()));
    }

    // convert: the conversion the first line asks for, on the one read that conversion makes. The
    // conversion from KORVAL looks at the first line first; a LEGAL file goes to the other one.
    bool convertRecognised() {
        if (const std::optional<bool> done =
                tryConversion(engine::Event::Command1_Click, engine::CombinationFormat::Korval))
            return *done;
        if (const std::optional<bool> done =
                tryConversion(engine::Event::Command3_Click, engine::CombinationFormat::Legal))
            return *done;
        // Made KORVAL again between the two looks.
        return refuse(refusal(session_.state().selectedFile, *session_.wrongFormat()));
    }

    // Runs the conversion on a file of that format (any when none is given); nothing when the file
    // is of the other format and nothing was written, else whether the file was converted.
    std::optional<bool> tryConversion(engine::Event conversion,
                                      std::optional<engine::CombinationFormat> reads) {
        const bool toStandardOutput = output_ == "-";
        const std::string& selected = session_.state().selectedFile;
        if (output_ && !toStandardOutput && sameFile(selected, *output_))
            return refuse(sameFileRefusal(selected, *output_));
        // The conversion writes to standard output past this stream's buffer.
        if (toStandardOutput) out_.flush();
        session_.requireFormat(reads);
        if (!session_.raise(conversion)) return false;
        if (session_.wrongFormat()) return std::nullopt;
        const auto& verdict = session_.lastVerdict();
        if (session_.conversionDeclined()) {
            const std::string why = toStandardOutput ? faultsAfterOutput(selected, *verdict, conversion)
                                                     : faultRefusal(selected, *verdict, conversion);
            return refuse(runtime::printableName(why));
        }
        if (verdict && verdict->faulty()) {
            out_.flush();
            errors_ << "vexaro-cli: " << runtime::printableName(forcedNotice(selected, *verdict)) << '\n';
        }
        if (!toStandardOutput) out_ << runtime::printableName(session_.state().outputFile) << '\n';
        return true;
    }

    std::ostream& out_;
    std::ostream& errors_;
    const bool force_;
    const std::optional<std::string> output_;  // --output: a file name, or "-"
    CliWindow window_;
    runtime::ShellLayer shell_;
    engine::Session session_;
};

bool operationNamed(const std::string& name, Operation& operation) {
    if (name == "verify")
        operation = Operation::Verify;
    else if (name == "to-legal")
        operation = Operation::ToLegal;
    else if (name == "to-korval")
        operation = Operation::ToKorval;
    else if (name == "convert")
        operation = Operation::Convert;
    else
        return false;
    return true;
}

int usageError(std::ostream& errors, const std::string& what) {
    errors << "vexaro-cli: " << what << "\n"
           << "Pruebe «vexaro-cli --help» para ver el uso.\n";
    return kExitUsage;
}

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors,
               WrittenStreams& streams) {
    if (arguments.empty()) return usageError(errors, "falta la orden.");
    const std::string& command = arguments.front();
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return kExitOk;
    }
    if (command == "--version") {
        out << kVersion;
        return kExitOk;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (command == "check") return runCheck(rest, out, errors);
    if (command == "split") return runSplit(rest, out, errors);
    if (command == "draw") return runDraw(rest, out, errors);
    if (command == "stats") return runStats(rest, out, errors);
    if (command == "fix") return runFix(rest, out, errors);
    if (command == "import") return runImport(rest, out, errors);

    Operation operation{};
    if (!operationNamed(command, operation))
        return usageError(errors, "orden desconocida " + runtime::messages::quoted(command) + ".");
    // Options before "--": only --help; after it, every argument is a file name, even "-x".
    std::vector<std::string> fileNames;
    bool force = false;
    std::optional<std::string> output;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const std::string& argument = rest[i];
        if (!optionsEnded && (argument == "--output" || argument.rfind("--output=", 0) == 0)) {
            if (operation == Operation::Verify)
                return usageError(errors, "la opción --output solo vale para to-legal, to-korval y convert.");
            if (argument == "--output" && i + 1 == rest.size())
                return usageError(errors, "falta el valor de --output.");
            output = argument == "--output" ? rest[++i] : argument.substr(std::string("--output=").size());
            if (runtime::trim(*output).empty())
                return usageError(errors, "el nombre de --output está vacío.");
            if (const std::string stripped = nameWindowsWrites(*output); stripped != *output)
                return usageError(errors,
                                  "el nombre de --output " + runtime::messages::quoted(*output) +
                                      " termina en punto o espacio, que Windows quita: se escribiría " +
                                      runtime::messages::quoted(stripped) + ". Elija otro nombre.");
        } else if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            out << kUsage;
            return kExitOk;
        } else if (!optionsEnded && argument == "--force") {
            if (operation == Operation::Verify)
                return usageError(errors, "la opción --force solo vale para to-legal, to-korval y convert.");
            force = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            return usageError(errors, "opción desconocida " + runtime::messages::quoted(argument) + ".");
        } else if (runtime::trim(argument).empty()) {
            return usageError(errors, "un nombre de archivo está vacío.");
        } else {
            fileNames.push_back(argument);
        }
    }
    if (fileNames.empty()) return usageError(errors, "falta el nombre de algún archivo.");
    if (output && fileNames.size() > 1)
        return usageError(errors, "la opción --output solo vale para convertir un solo archivo.");
    Batch batch(out, errors, force, std::move(output));
    bool allDone = true;
    for (const std::string& fileName : fileNames) {
        allDone = batch.process(operation, fileName) && allDone;
        // Nobody would see what the next files give: stop, as GNU tools do.
        if (!streams.intact()) return kExitFailure;
    }
    return allDone ? kExitOk : kExitFailure;
}

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    WrittenStreams streams(out, errors);
    const int status = runCommand(arguments, out, errors, streams);
    if (streams.intact()) return status;
    // For check, 1 says that a file has faults; output that was lost is trouble, as an unreadable file.
    const bool check = !arguments.empty() && arguments.front() == "check";
    return std::max(status, check ? kExitUsage : kExitFailure);
}

}  // namespace vexaro::cli

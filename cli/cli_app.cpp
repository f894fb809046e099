#include "cli/conversion_commands.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "cli/cli_app.h"
#include "cli/cli_window.h"
#include "cli/commands.h"
#include "cli/written_streams.h"
#include "engine/check/source_verdict.h"
#include "engine/failure_guard.h"
#include "engine/format/combination_format.h"
#include "engine/format/recognition.h"
#include "engine/session.h"
#include "engine/source_texts.h"
#include "engine/texts.h"
#include "runtime/file_status.h"
#include "runtime/messages.h"
#include "runtime/printable_name.h"
#include "runtime/standard_input.h"
#include "runtime/text.h"

namespace vexaro::cli {

namespace {

#define VEXARO_CONVERSION_OPTIONS                                                          \
    "Opciones:\n"                                                                          \
    "  -f, --force           convierte el archivo aunque tenga fallos o su primera\n"      \
    "                        línea indique el otro formato (sin ella se niega y no\n"     \
    "                        escribe nada)\n"                                              \
    "  -o, --output ARCHIVO  escribe la conversión de un solo archivo en ARCHIVO;\n"      \
    "                        «-o -» la escribe en la salida estándar. Una tubería o\n" \
    "                        un dispositivo, y «-» (la entrada estándar), solo se\n"    \
    "                        convierten así\n"                                            \
    "  -h, --help            muestra esta ayuda\n"                                         \
    "\n"                                                                                   \
    "Nunca se modifica el archivo leído; un fallo no deja ningún archivo a medio\n"      \
    "escribir. Estado de salida: 0 si todo ha ido bien, 1 si algún archivo ha\n"          \
    "fallado, tiene fallos o no se ha podido escribir la salida, 2 si la orden está\n"    \
    "mal escrita.\n"

}  // namespace

// clang-format off
const char kVerifyUsage[] =
    "Uso: vexaro-cli verify [--] ARCHIVO...\n"
    "\n"
    "Reconoce el formato de cada archivo por su primera línea y cuenta sus\n"
    "combinaciones, como el botón de verificar de la ventana, y escribe sus dos\n"
    "líneas de resultado; si el archivo tiene fallos, una tercera lo dice\n"
    "(vexaro-cli check los muestra todos). Toma solo archivos normales.\n"
    "\n"
    "Opciones:\n"
    "  -h, --help            muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si todo ha ido bien, 1 si algún archivo ha fallado, tiene\n"
    "fallos o no se ha podido escribir la salida, 2 si la orden está mal escrita.\n";

const char kToLegalUsage[] =
    "Uso: vexaro-cli to-legal [OPCIONES] [--] ARCHIVO...\n"
    "\n"
    "Convierte cada archivo KORVAL en un archivo LEGAL, ARCHIVO.ASC, y escribe su\n"
    "nombre.\n"
    "\n" VEXARO_CONVERSION_OPTIONS;

const char kToKorvalUsage[] =
    "Uso: vexaro-cli to-korval [OPCIONES] [--] ARCHIVO...\n"
    "\n"
    "Convierte cada archivo LEGAL en un archivo KORVAL, ARCHIVO.LOT, y escribe su\n"
    "nombre; antes de la primera conversión recuerda en la salida de errores los\n"
    "nombres que acepta KORVAL.\n"
    "\n" VEXARO_CONVERSION_OPTIONS;

const char kConvertUsage[] =
    "Uso: vexaro-cli convert [OPCIONES] [--] ARCHIVO...\n"
    "\n"
    "Verifica cada archivo y hace la conversión que le corresponde: ARCHIVO.ASC de\n"
    "un archivo KORVAL, ARCHIVO.LOT de uno LEGAL. Toma solo archivos normales.\n"
    "\n" VEXARO_CONVERSION_OPTIONS;
// clang-format on

namespace {

// What "-" opens: the tool's standard input, by the name that opens it on every system.
std::string openedName(const std::string& given) {
    return given == "-" ? runtime::kStandardInputPath : given;
}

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

// Standard input given a file (< A.LOT) is no file of a folder either: /dev/stdin.ASC would land in /dev.
std::string standardInputNeedsOutput(const std::string& fileName) {
    return "El archivo " + runtime::messages::quoted(fileName) +
           " es la entrada estándar, que no está en ninguna carpeta: no hay dónde escribir a su lado. "
           "Indique el archivo que se escribe con --output ARCHIVO, o --output - para la salida estándar. No "
           "se ha escrito ningún archivo.";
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
    // The words of the window's format label.
    const std::string_view contains =
        legal ? engine::texts::kLegalFormatAfter : engine::texts::kKorvalFormatAfter;
    return "El archivo " + runtime::messages::quoted(fileName) + std::string(contains) +
           ": se convierte con «vexaro-cli " + (legal ? "to-korval" : "to-legal") + "» (o con «vexaro-cli " +
           (legal ? "to-legal" : "to-korval") + " --force» si de verdad es " +
           std::string(engine::formatName(legal ? engine::CombinationFormat::Korval
                                                : engine::CombinationFormat::Legal)) +
           "). No se ha escrito ningún archivo.";
}

// How to see every fault of a file.
std::string checkCommand(const std::string& fileName) {
    // "-" would be standard input there, and any other name starting with "-" an option.
    if (fileName == "-") return "«vexaro-cli check ./-»";
    return "«vexaro-cli check " + std::string(fileName.front() == '-' ? "-- " : "") + fileName + "»";
}

// verify's third line, for a file with faults.
std::string faultsLine(const std::string& fileName, const check::SourceVerdict& verdict) {
    return engine::texts::fileFaults(runtime::messages::quoted(fileName), verdict) + ". " +
           checkCommand(fileName) + " los muestra todos.";
}

// What the faults mean for the file a conversion writes.
std::string faultConsequence(engine::Event conversion) {
    return std::string(engine::texts::faultConsequence(conversion == engine::Event::Command1_Click
                                                           ? engine::CombinationFormat::Legal
                                                           : engine::CombinationFormat::Korval));
}

// Why a conversion will not take a file with faults.
std::string faultRefusal(const std::string& fileName, const check::SourceVerdict& verdict,
                         engine::Event conversion) {
    return engine::texts::fileFaults(runtime::messages::quoted(fileName), verdict) +
           faultConsequence(conversion) + ". " + checkCommand(fileName) +
           " los muestra todos; con --force se convierte de todos modos. No se ha escrito ningún archivo.";
}

// The same when the conversion went to standard output, which cannot wait for the check.
std::string faultsAfterOutput(const std::string& fileName, const check::SourceVerdict& verdict,
                              engine::Event conversion) {
    return engine::texts::fileFaults(runtime::messages::quoted(fileName), verdict) +
           faultConsequence(conversion) + ". " + checkCommand(fileName) +
           " los muestra todos. La conversión ya se ha escrito en la salida estándar.";
}

// What --force converted all the same: said on standard error, never in silence.
std::string forcedNotice(const std::string& fileName, const check::SourceVerdict& verdict) {
    return "aviso: el archivo " + runtime::messages::quoted(fileName) + " tiene " +
           check::faultCountsText(verdict.summary) + engine::texts::firstFaultAside(verdict) +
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
        // Its boxes are answered No: no report is saved from a verification.
        session_.keepReportOfVerification(false);
        if (output_) session_.setOutputTarget({*output_ == "-" ? std::string() : *output_, *output_ == "-"});
    }

    // Returns false when the file failed. "-" is standard input, as it is for check.
    bool process(Operation operation, const std::string& given) {
        const std::string fileName = openedName(given);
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
                if (!output_ && runtime::namesStandardInput(fileName))
                    return refuse(standardInputNeedsOutput(fileName));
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
        if (!output_ && runtime::namesStandardInput(fileName))
            return refuse(standardInputNeedsOutput(fileName));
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
            return refuse(outputIsFileRead(*output_, selected));
        // The conversion writes to standard output past this stream's buffer.
        if (toStandardOutput) out_.flush();
        session_.requireFormat(reads);
        if (!session_.raise(conversion)) {
            window_.dropNamingWarning();
            return false;
        }
        if (session_.wrongFormat()) {
            window_.dropNamingWarning();
            return std::nullopt;
        }
        const auto& verdict = session_.lastVerdict();
        if (session_.conversionDeclined()) {
            window_.dropNamingWarning();
            const std::string why = toStandardOutput ? faultsAfterOutput(selected, *verdict, conversion)
                                                     : faultRefusal(selected, *verdict, conversion);
            return refuse(runtime::printableName(why));
        }
        // The naming reminder, once the conversion it is about has been made.
        window_.showNamingWarning();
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

std::string_view commandName(Operation operation) {
    switch (operation) {
        case Operation::Verify:
            return "verify";
        case Operation::ToLegal:
            return "to-legal";
        case Operation::ToKorval:
            return "to-korval";
        case Operation::Convert:
            break;
    }
    return "convert";
}

int runBatch(Operation operation, const Arguments& arguments, Streams& streams) {
    const std::optional<std::string> output = arguments.value(OptionId::Output);
    if (output && arguments.files.size() > 1)
        return usageError(streams.errors, commandName(operation),
                          "La opción --output solo vale para convertir un solo archivo.");
    if (output) {
        if (const std::string stripped = nameWindowsWrites(*output); stripped != *output)
            return usageError(streams.errors, commandName(operation),
                              "El nombre de --output " + runtime::messages::quoted(*output) +
                                  " termina en punto o espacio, que Windows quita: se escribiría " +
                                  runtime::messages::quoted(stripped) + ". Elija otro nombre.");
    }
    Batch batch(streams.out, streams.errors, arguments.has(OptionId::Force), output);
    bool allDone = true;
    for (const std::string& fileName : arguments.files) {
        allDone = batch.process(operation, fileName) && allDone;
        // Nobody would see what the next files give: stop, as GNU tools do.
        if (streams.written && !streams.written->intact()) return kExitFailure;
    }
    return allDone ? kExitOk : kExitFailure;
}

}  // namespace

int runVerify(const Arguments& arguments, Streams& streams) {
    return runBatch(Operation::Verify, arguments, streams);
}

int runToLegal(const Arguments& arguments, Streams& streams) {
    return runBatch(Operation::ToLegal, arguments, streams);
}

int runToKorval(const Arguments& arguments, Streams& streams) {
    return runBatch(Operation::ToKorval, arguments, streams);
}

int runConvert(const Arguments& arguments, Streams& streams) {
    return runBatch(Operation::Convert, arguments, streams);
}

}  // namespace vexaro::cli

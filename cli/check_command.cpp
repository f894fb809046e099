#include "cli/check_command.h"

#include <charconv>
#include <memory>
#include <optional>

#include <sstream>
#include "cli/cli_app.h"

#include "engine/check/check_file.h"
#include "engine/check/check_texts.h"
#include "engine/check/html_report.h"
#include "engine/check/json_report.h"
#include "engine/check/text_report.h"
#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/messages.h"
#include "runtime/output_file.h"
#include "runtime/text.h"

namespace vexaro::cli {

namespace {

constexpr const char* kCheckUsageStart =
    "Uso: vexaro-cli check [OPCIONES] ARCHIVO...\n"
    "\n"
    "Revisa cada línea de cada archivo de combinaciones de 6/49 y lista todos sus\n"
    "fallos, uno por línea, en la forma ARCHIVO:LÍNEA: mensaje. Nunca modifica el\n"
    "archivo. Un ARCHIVO «-» (o una tubería como /dev/stdin) es la entrada estándar,\n"
    "que se lee una sola vez y se nombra «(entrada estándar)».\n"
    "\n";
// Between the two: the kinds of faults and warnings, from the check's one table.
constexpr const char* kCheckUsage =
    "\n"
    "Opciones:\n"
    "  --format legal|korval  lee los archivos en ese formato; si no se indica, como\n"
    "                         la verificación: LEGAL si la primera línea con\n"
    "                         caracteres tiene más de 3\n"
    "  --max-faults N         lista como mucho N fallos por archivo (100 si no se\n"
    "                         indica); el resumen los cuenta todos\n"
    "  --json                 escribe un solo documento JSON, {\"files\":[...]}, con\n"
    "                         un objeto por archivo\n"
    "  --json-lines           escribe un objeto JSON por archivo, cada uno en una\n"
    "                         línea\n"
    "  --html                 escribe el informe del archivo como una página HTML,\n"
    "                         la misma que guarda la ventana (lista hasta 10000\n"
    "                         fallos y avisos si no se indica --max-faults); un solo\n"
    "                         ARCHIVO\n"
    "  --output ARCHIVO       con --html, escribe la página en ARCHIVO en lugar de\n"
    "                         la salida estándar\n"
    "  --help                 muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si ningún archivo tiene fallos (los avisos no cuentan), 1\n"
    "si alguno los tiene, 2 si la orden está mal escrita, algún archivo no se puede\n"
    "leer o no se ha podido escribir la salida.\n";

struct CheckRequest {
    check::CheckOptions options;
    std::optional<check::JsonLayout> json;
    bool html = false;
    bool maxFaultsGiven = false;
    std::string output;  // --output: where the page goes instead of standard output
    bool help = false;
    std::vector<std::string> files;
};

int usageError(std::ostream& errors, const std::string& what) {
    errors << "vexaro-cli: " << what << "\n"
           << "Pruebe «vexaro-cli check --help» para ver el uso.\n";
    return kExitUsage;
}

std::optional<check::FileFormat> formatNamed(const std::string& name) {
    if (name == "legal" || name == "LEGAL") return check::FileFormat::Legal;
    if (name == "korval" || name == "KORVAL") return check::FileFormat::Korval;
    return std::nullopt;
}

std::optional<std::uint64_t> countNamed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Reads the options and file names; returns an empty string or what is wrong with them.
std::string parse(const std::vector<std::string>& arguments, CheckRequest& request) {
    bool filesOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (filesOnly || argument.size() < 2 || argument[0] != '-') {
            request.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            filesOnly = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            request.help = true;
            continue;
        }
        if (argument == "--json" || argument == "--json-lines") {
            request.json = argument == "--json" ? check::JsonLayout::Document : check::JsonLayout::Lines;
            continue;
        }
        if (argument == "--html") {
            request.html = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (name != "--format" && name != "--max-faults" && name != "--output")
            return "opción desconocida " + runtime::messages::quoted(argument) + ".";
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return "falta el valor de " + name + ".";
        }
        if (name == "--output") {
            if (value.empty()) return "--output necesita un nombre de archivo.";
            request.output = value;
        } else if (name == "--format") {
            request.options.format = formatNamed(value);
            if (!request.options.format)
                return "formato desconocido " + runtime::messages::quoted(value) + ": use legal o korval.";
        } else {
            const std::optional<std::uint64_t> count = countNamed(value);
            if (!count)
                return "--max-faults necesita un número entero de 0 en adelante, no " +
                       runtime::messages::quoted(value) + ".";
            request.options.maxFaults = *count;
            request.maxFaultsGiven = true;
        }
    }
    if (request.html && request.json) return "--html y --json no van juntas.";
    if (!request.output.empty() && !request.html) return "--output solo vale con --html.";
    if (request.html && request.files.size() > 1) return "--html escribe el informe de un solo archivo.";
    if (request.html && !request.maxFaultsGiven) request.options.maxFaults = check::kHtmlListed;
    return {};
}

// The page for one file, to standard output or, whole and only once complete, to --output.
int runHtml(const CheckRequest& request, std::ostream& out, std::ostream& errors) {
    const std::string& fileName = request.files.front();
    try {
        std::ostringstream page;
        std::ostream& target = request.output.empty() ? out : page;
        // Made before the file is read, so that it knows the file it must never replace.
        std::optional<runtime::OutputFile> file;
        if (!request.output.empty()) file.emplace(request.output);
        check::HtmlReport report(target, fileName == "-" ? check::FileFacts{} : check::factsOf(fileName));
        const check::CheckSummary summary = check::checkFile(fileName, request.options, report);
        if (file) {
            file->write(page.view());
            file->commit();
        }
        return summary.rejectingCount() > 0 ? kExitFailure : kExitOk;
    } catch (const runtime::Failure& failure) {
        out.flush();
        errors << "vexaro-cli: " << failure.what() << '\n';
        return kExitUsage;
    }
}

}  // namespace

int runCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    CheckRequest request;
    const std::string wrong = parse(arguments, request);
    if (!wrong.empty()) return usageError(errors, wrong);
    if (request.help) {
        out << kCheckUsageStart << check::texts::kindsHelp(79) << kCheckUsage;
        return kExitOk;
    }
    if (request.files.empty()) return usageError(errors, "falta el nombre de algún archivo.");
    for (const std::string& fileName : request.files) {
        if (runtime::trim(fileName).empty()) return usageError(errors, "un nombre de archivo está vacío.");
    }

    if (request.html) return runHtml(request, out, errors);

    std::unique_ptr<check::Report> report;
    if (request.json) {
        report = std::make_unique<check::JsonReport>(out, *request.json);
    } else {
        report = std::make_unique<check::TextReport>(out);
    }
    bool anyFault = false;
    bool anyUnreadable = false;
    for (const std::string& fileName : request.files) {
        try {
            anyFault = check::checkFile(fileName, request.options, *report).rejectingCount() > 0 || anyFault;
        } catch (const runtime::Failure& failure) {
            out.flush();
            errors << "vexaro-cli: " << failure.what() << '\n';
            report->fail(fileName == "-" ? runtime::InputFile::kStandardInputName : fileName, failure.what());
            anyUnreadable = true;
        }
    }
    report->finish();
    if (anyUnreadable) return kExitUsage;
    return anyFault ? kExitFailure : kExitOk;
}

}  // namespace vexaro::cli

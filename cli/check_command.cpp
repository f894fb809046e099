/*
 * Runs the check command: turns parsed arguments into a request, runs the strict check on each
 * file and maps the outcome to an exit status. The request is validated in full before any file is
 * opened, so a wrong option produces no partial report. After that there are two paths: an HTML
 * page for a single file, or a text or JSON report shared by all the files. On both, a
 * runtime::Failure is caught here and becomes a message on the error stream and the usage status,
 * which outranks the status for faults.
 */
#include "cli/check_command.h"

#include <charconv>
#include <memory>
#include <optional>

#include <sstream>

#include "cli/cli_app.h"
#include "cli/commands.h"

#include "engine/check/check_file.h"
#include "engine/check/check_texts.h"
#include "engine/check/html_report.h"
#include "engine/check/json_report.h"
#include "engine/check/text_report.h"
#include "engine/statistics_section.h"
#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/messages.h"
#include "runtime/output_file.h"
#include "runtime/text.h"

namespace vexaro::cli {

namespace {

// Ends with a blank line, and the second half starts with one, so the table of kinds that
// checkUsage puts between them stands as its own paragraph.
constexpr const char* kCheckUsageStart =
    "Uso: vexaro-cli check [OPCIONES] ARCHIVO...\n"
    "\n"
    "Revisa cada línea de cada archivo de combinaciones de 6/49 y lista todos sus\n"
    "fallos, uno por línea, en la forma ARCHIVO:LÍNEA: mensaje. Nunca modifica el\n"
    "archivo. Un ARCHIVO «-» (o una tubería como /dev/stdin) es la entrada estándar,\n"
    "que se lee una sola vez y se nombra «(entrada estándar)».\n"
    "\n";
// Between the two: the kinds of faults and warnings, from the check's one table.
constexpr const char* kCheckUsageEnd =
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
    "  -o, --output ARCHIVO   con --html, escribe la página en ARCHIVO en lugar de\n"
    "                         la salida estándar («-o -»: en la salida estándar)\n"
    "  -h, --help             muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si ningún archivo tiene fallos (los avisos no cuentan), 1\n"
    "si alguno los tiene, 2 si la orden está mal escrita, algún archivo no se puede\n"
    "leer o no se ha podido escribir la salida.\n";

}  // namespace

std::string checkUsage() {
    return kCheckUsageStart + check::texts::kindsHelp(79) + kCheckUsageEnd;
}

namespace {

// An empty json means the text report. When html is set, runHtml takes over and json is not looked
// at.
struct CheckRequest {
    check::CheckOptions options;
    std::optional<check::JsonLayout> json;
    bool html = false;
    std::string output;  // --output: where the page goes instead of standard output ("-": there)
    std::vector<std::string> files;
};

// Takes a name all in lower case or all in capitals; a mixed spelling such as "Legal" gives
// nothing, which requestOf reports as an unknown format.
std::optional<check::FileFormat> formatNamed(const std::string& name) {
    if (name == "legal" || name == "LEGAL") return check::FileFormat::Legal;
    if (name == "korval" || name == "KORVAL") return check::FileFormat::Korval;
    return std::nullopt;
}

// The whole text must be one unsigned decimal number that fits 64 bits. "0" gives 0; "12x" stops
// before the end, "-1" and "" have no digits to start with, and 18446744073709551616 is out of
// range, so all four give nothing.
std::optional<std::uint64_t> countNamed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The request the options make; returns an empty string or what is wrong with them.
std::string requestOf(const Arguments& arguments, CheckRequest& request) {
    request.files = arguments.files;
    if (arguments.has(OptionId::Json)) request.json = check::JsonLayout::Document;
    if (arguments.has(OptionId::JsonLines)) request.json = check::JsonLayout::Lines;
    request.html = arguments.has(OptionId::Html);
    if (const auto format = arguments.value(OptionId::Format)) {
        request.options.format = formatNamed(*format);
        // An empty format normally leaves the choice to the first line of the file, so an unknown
        // name has to be refused here or it would pass for no option at all.
        if (!request.options.format)
            return "Formato desconocido " + runtime::messages::quoted(*format) + ": use legal o korval.";
    }
    // Kept until the HTML default below, which must tell a limit the user gave from one left out:
    // --html --max-faults 100 stays at 100.
    const auto maxFaults = arguments.value(OptionId::MaxFaults);
    if (maxFaults) {
        const std::optional<std::uint64_t> count = countNamed(*maxFaults);
        if (!count)
            return "La opción --max-faults necesita un número entero de 0 en adelante, no " +
                   runtime::messages::quoted(*maxFaults) + ".";
        request.options.maxFaults = *count;
    }
    request.output = arguments.value(OptionId::Output).value_or("");
    // Tests for the option itself, not for its value, so an empty --output without --html is
    // refused too.
    if (arguments.has(OptionId::Output) && !request.html) return "La opción --output solo vale con --html.";
    if (request.html && request.files.size() > 1)
        return "La opción --html escribe el informe de un solo archivo.";
    if (request.html && !maxFaults) request.options.maxFaults = check::kHtmlListed;
    return {};
}

// The page for one file, to standard output or, whole and only once complete, to --output.
int runHtml(const CheckRequest& request, std::ostream& out, std::ostream& errors) {
    // Needs at least one file name in the request; requestOf has already refused more than one.
    const std::string& fileName = request.files.front();
    try {
        std::ostringstream page;
        // Only a page bound for a file is held in memory. On standard output it is written as it
        // is made, so a failure midway can leave part of it there.
        const bool toFile = !request.output.empty() && request.output != "-";
        std::ostream& target = toFile ? page : out;
        // Made before the file is read, so that it knows the file it must never replace.
        std::optional<runtime::OutputFile> file;
        if (toFile) file.emplace(request.output);
        check::HtmlReport html(target, fileName == "-" ? check::FileFacts{} : check::factsOf(fileName));
        // The page ends with the file's statistics, from the check's own read.
        engine::StatisticsSection report(html);
        // A copy, because the request is const and the tap points at a local object that ends with
        // this block.
        check::CheckOptions options = request.options;
        options.tap = &report;
        const check::CheckSummary summary = check::checkFile(fileName, options, report);
        // A Failure thrown by checkFile skips both calls, so an incomplete page is never written
        // or committed.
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

// Goes through the table of commands, so these arguments are parsed by the same rules as those of
// the other commands. The null leaves out the watch on whether output was written.
int runCheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    Streams streams{out, errors, nullptr};
    return runCommand(*commandNamed("check"), arguments, streams);
}

int runCheckCommand(const Arguments& arguments, Streams& streams) {
    std::ostream& out = streams.out;
    std::ostream& errors = streams.errors;
    CheckRequest request;
    const std::string wrong = requestOf(arguments, request);
    if (!wrong.empty()) return usageError(errors, "check", wrong);

    if (request.html) return runHtml(request, out, errors);

    // One report serves every file, which is what lets --json put them all in a single document;
    // finish is therefore called once, after the loop.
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
            // checkFile must stay on the left of ||: with anyFault first, the first faulty file
            // would short-circuit the rest and they would never be checked.
            anyFault = check::checkFile(fileName, request.options, *report).rejectingCount() > 0 || anyFault;
        } catch (const runtime::Failure& failure) {
            // Flushed first so that, on a shared terminal, the message comes after the results
            // already written.
            out.flush();
            errors << "vexaro-cli: " << failure.what() << '\n';
            // The failure goes to the report as well as to the error stream, with "-" replaced by
            // its display name, and the loop moves on to the next file.
            report->fail(fileName == "-" ? runtime::InputFile::kStandardInputName : fileName, failure.what());
            anyUnreadable = true;
        }
    }
    report->finish();
    // Tested before the faults: with one faulty file and one that cannot be read, the status is 2,
    // not 1.
    if (anyUnreadable) return kExitUsage;
    return anyFault ? kExitFailure : kExitOk;
}

}  // namespace vexaro::cli

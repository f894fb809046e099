#include "cli/draw_command.h"

#include <functional>
#include <optional>
#include <sstream>

#include "cli/arguments.h"
#include "cli/cli_app.h"
#include "cli/commands.h"
#include "engine/draw_report.h"
#include "engine/statistics_report.h"
#include "runtime/failure.h"
#include "runtime/file_status.h"
#include "runtime/messages.h"
#include "runtime/output_file.h"
#include "runtime/printable_name.h"

namespace vexaro::cli {

namespace {

constexpr const char* kDrawUsage =
    "Uso: vexaro-cli draw --numbers N,N,N,N,N,N [--complementary C] [OPCIONES]\n"
    "       [--] ARCHIVO...\n"
    "\n"
    "Comprueba cada combinación de cada archivo con un sorteo: cuenta las que tienen\n"
    "6 aciertos, 5 y el complementario, 5, 4 y 3, y lista las líneas de 3 aciertos o\n"
    "más (línea, combinación, aciertos). El sorteo son seis números distintos de 1 a\n"
    "49; el complementario, otro distinto. Las combinaciones que no son válidas se\n"
    "pasan por alto y se cuentan aparte.\n"
    "\n"
    "Opciones:\n"
    "  -n, --numbers N,N,N,N,N,N  los seis números del sorteo, separados por comas\n"
    "                             (o, sin ninguna, por guiones, barras, puntos y\n"
    "                             comas o espacios: \"3-11-19-27-38-45\")\n"
    "  -c, --complementary C      el complementario\n"
    "  --json                     escribe un solo documento JSON, {\"files\":[...]}\n"
    "  --html                     escribe una página HTML para imprimir; un solo\n"
    "                             ARCHIVO\n"
    "  -o, --output ARCHIVO       con --html, escribe la página en ARCHIVO («-o -»:\n"
    "                             en la salida estándar)\n"
    "  -h, --help                 muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si todo ha ido bien, 1 si algún archivo no se ha podido\n"
    "leer o tiene combinaciones que no son válidas, 2 si la orden o el sorteo están\n"
    "mal escritos.\n";

constexpr const char* kStatsUsage =
    "Uso: vexaro-cli stats [OPCIONES] [--] ARCHIVO...\n"
    "\n"
    "Muestra las estadísticas de cada archivo de combinaciones: las veces que sale\n"
    "cada número de 1 a 49, los que no salen nunca, cuántas combinaciones tienen\n"
    "cada reparto de pares e impares y de bajos (1 a 24) y altos (25 a 49), y el\n"
    "intervalo y el reparto de las sumas. Las combinaciones que no son válidas se\n"
    "pasan por alto y se cuentan aparte.\n"
    "\n"
    "Opciones:\n"
    "  --json                escribe un solo documento JSON, {\"files\":[...]}\n"
    "  --html                escribe una página HTML para imprimir; un solo ARCHIVO\n"
    "  -o, --output ARCHIVO  con --html, escribe la página en ARCHIVO («-o -»: en la\n"
    "                        salida estándar)\n"
    "  -h, --help            muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si todo ha ido bien, 1 si algún archivo no se ha podido\n"
    "leer o tiene combinaciones que no son válidas, 2 si la orden está mal escrita.\n";

// True when both names exist and are the same file, through links or other spellings. The output
// writer refuses the file being read by itself where the system numbers its files; this asks the
// system by name, which Windows answers too.
bool sameFile(const std::string& one, const std::string& other) {
    return runtime::sameFileOnDisk(one, other);
}

// Why the page will not be written over a file it is about; empty when it may be written.
std::string pageOverSource(const Arguments& arguments, const std::string& output) {
    for (const std::string& fileName : arguments.files) {
        if (!output.empty() && sameFile(fileName, output)) return outputIsFileRead(output, fileName);
    }
    return {};
}

struct Request {
    engine::ReportStyle style = engine::ReportStyle::Text;
    std::string output;
};

// The style and the page's target ("-o -": standard output); what is wrong with them, or an empty
// string. --json with --html is refused by the reader.
std::string requestOf(const Arguments& arguments, Request& request) {
    const bool html = arguments.has(OptionId::Html);
    request.style = arguments.has(OptionId::Json) ? engine::ReportStyle::Json
                    : html                        ? engine::ReportStyle::Html
                                                  : engine::ReportStyle::Text;
    request.output = arguments.value(OptionId::Output).value_or("");
    if (arguments.has(OptionId::Output) && !html) return "La opción --output solo vale con --html.";
    if (request.output == "-") request.output.clear();
    if (html && arguments.files.size() > 1) return "La opción --html escribe la página de un solo archivo.";
    return {};
}

// Runs body for each file with the stream its output goes to; the page for --output is written
// whole, and only when complete. body returns false when the file had combinations that are not
// valid; a runtime::Failure it throws is reported, through fail, and the next file follows.
int eachFile(const Arguments& arguments, const Request& request, std::ostream& out, std::ostream& errors,
             const std::function<bool(const std::string&, std::ostream&)>& body,
             const std::function<void(const std::string&, const std::string&)>& fail) {
    bool allGood = true;
    for (const std::string& fileName : arguments.files) {
        try {
            std::ostringstream page;
            std::ostream& target = request.output.empty() ? out : page;
            // Made before the file is read, so that it knows the file it must never replace.
            std::optional<runtime::OutputFile> file;
            if (!request.output.empty()) file.emplace(request.output);
            allGood = body(fileName, target) && allGood;
            if (file) {
                file->write(page.view());
                file->commit();
            }
        } catch (const runtime::Failure& failure) {
            out.flush();
            errors << "vexaro-cli: " << failure.what() << '\n';
            fail(fileName, failure.what());
            allGood = false;
        }
    }
    return allGood ? kExitOk : kExitFailure;
}

}  // namespace

std::string drawUsage() {
    return kDrawUsage;
}

std::string statsUsage() {
    return kStatsUsage;
}

int runDraw(const Arguments& arguments, Streams& streams) {
    std::ostream& out = streams.out;
    std::ostream& errors = streams.errors;
    const std::optional<std::string> numbers = arguments.value(OptionId::Numbers);
    if (!numbers) return usageError(errors, "draw", "Falta --numbers con los seis números del sorteo.");
    engine::Draw draw;
    if (const auto problem =
            engine::drawProblem(*numbers, arguments.value(OptionId::Complementary).value_or(""), draw))
        return usageError(errors, "draw", runtime::printableName(*problem));
    Request request;
    if (const std::string wrong = requestOf(arguments, request); !wrong.empty())
        return usageError(errors, "draw", wrong);

    if (const std::string refused = pageOverSource(arguments, request.output); !refused.empty()) {
        errors << "vexaro-cli: " << refused << '\n';
        return kExitFailure;
    }
    // --output: the page is written whole at the end, through a file made before the one file is
    // read, so that it knows the file it must never replace.
    std::ostringstream page;
    std::optional<runtime::OutputFile> file;
    if (!request.output.empty()) {
        try {
            file.emplace(request.output);
        } catch (const runtime::Failure& failure) {
            errors << "vexaro-cli: " << failure.what() << '\n';
            return kExitFailure;
        }
    }
    const std::unique_ptr<engine::DrawReport> report =
        engine::makeDrawReport(request.style, file ? static_cast<std::ostream&>(page) : out);
    bool allGood = true;
    for (const std::string& fileName : arguments.files) {
        try {
            report->begin(fileName, draw);
            const engine::DrawTally tally = engine::checkDraw(
                fileName, draw, [&report](const engine::DrawHit& hit) { report->hit(hit); });
            report->end(tally);
            allGood = tally.facts.tally.invalid == 0 && allGood;
        } catch (const runtime::Failure& failure) {
            // The hits found before the failure go out first, under their file.
            report->fail(fileName, failure.what());
            out.flush();
            errors << "vexaro-cli: " << failure.what() << '\n';
            allGood = false;
        }
    }
    report->finish();
    if (file) {
        try {
            file->write(page.view());
            file->commit();
        } catch (const runtime::Failure& failure) {
            errors << "vexaro-cli: " << failure.what() << '\n';
            return kExitFailure;
        }
    }
    return allGood ? kExitOk : kExitFailure;
}

int runStats(const Arguments& arguments, Streams& streams) {
    std::ostream& out = streams.out;
    std::ostream& errors = streams.errors;
    Request request;
    if (const std::string wrong = requestOf(arguments, request); !wrong.empty())
        return usageError(errors, "stats", wrong);
    if (const std::string refused = pageOverSource(arguments, request.output); !refused.empty()) {
        errors << "vexaro-cli: " << refused << '\n';
        return kExitFailure;
    }
    const bool json = request.style == engine::ReportStyle::Json;
    if (json) engine::beginStatisticsJson(out);
    bool first = true;
    const int status = eachFile(
        arguments, request, out, errors,
        [&](const std::string& fileName, std::ostream& target) {
            const engine::Statistics statistics = engine::statisticsOf(fileName);
            if (json && !first) target << ',';
            first = false;
            engine::writeStatistics(request.style, target, fileName, statistics);
            return statistics.facts.tally.invalid == 0;
        },
        [&](const std::string& fileName, const std::string& message) {
            if (json) engine::statisticsJsonFailure(out, fileName, message, first);
            first = false;
        });
    if (json) engine::endStatisticsJson(out);
    return status;
}

}  // namespace vexaro::cli

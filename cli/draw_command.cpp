#include "cli/draw_command.h"

#include <functional>
#include <optional>
#include <sstream>

#include "cli/cli_app.h"
#include "cli/command_options.h"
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
    "Uso: vexaro-cli draw --numbers N,N,N,N,N,N [--complementary C] [OPCIONES] ARCHIVO...\n"
    "\n"
    "Comprueba cada combinación de cada archivo con un sorteo: cuenta las que tienen 6 aciertos,\n"
    "5 y el complementario, 5, 4 y 3, y lista las líneas de 3 aciertos o más (línea, combinación,\n"
    "aciertos). El sorteo son seis números distintos de 1 a 49; el complementario, otro distinto.\n"
    "Las combinaciones que no son válidas se pasan por alto y se cuentan aparte.\n"
    "\n"
    "Opciones:\n"
    "  --numbers N,N,N,N,N,N   los seis números del sorteo, separados por comas\n"
    "  --complementary C       el complementario\n"
    "  --json                  escribe un solo documento JSON, {\"files\":[...]}\n"
    "  --html                  escribe una página HTML para imprimir; un solo ARCHIVO\n"
    "  --output ARCHIVO        con --html, escribe la página en ARCHIVO\n"
    "  --help                  muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si todo ha ido bien, 1 si algún archivo no se ha podido leer o tiene\n"
    "combinaciones que no son válidas, 2 si la orden o el sorteo están mal escritos.\n";

constexpr const char* kStatsUsage =
    "Uso: vexaro-cli stats [OPCIONES] ARCHIVO...\n"
    "\n"
    "Muestra las estadísticas de cada archivo de combinaciones: las veces que sale cada número de\n"
    "1 a 49, los que no salen nunca, cuántas combinaciones tienen cada reparto de pares e impares y\n"
    "de bajos (1 a 24) y altos (25 a 49), y el intervalo y el reparto de las sumas. Las\n"
    "combinaciones que no son válidas se pasan por alto y se cuentan aparte.\n"
    "\n"
    "Opciones:\n"
    "  --json            escribe un solo documento JSON, {\"files\":[...]}\n"
    "  --html            escribe una página HTML para imprimir; un solo ARCHIVO\n"
    "  --output ARCHIVO  con --html, escribe la página en ARCHIVO\n"
    "  --help            muestra esta ayuda\n"
    "\n"
    "Estado de salida: 0 si todo ha ido bien, 1 si algún archivo no se ha podido leer o tiene\n"
    "combinaciones que no son válidas, 2 si la orden está mal escrita.\n";

// True when both names exist and are the same file, through links or other spellings. The output
// writer refuses the file being read by itself where the system numbers its files; this asks the
// system by name, which Windows answers too.
bool sameFile(const std::string& one, const std::string& other) {
    return runtime::sameFileOnDisk(one, other);
}

// Why the page will not be written over a file it is about; empty when it may be written.
std::string pageOverSource(const CommandLine& line, const std::string& output) {
    for (const std::string& fileName : line.files) {
        if (!output.empty() && sameFile(fileName, output))
            return "El archivo de salida " + runtime::messages::quoted(output) +
                   " es el mismo archivo que se lee, " + runtime::messages::quoted(fileName) +
                   ", que nunca se modifica: elija otro nombre con --output. No se ha escrito ningún "
                   "archivo.";
    }
    return {};
}

struct Request {
    engine::ReportStyle style = engine::ReportStyle::Text;
    std::string output;
};

// The style and the page's target; what is wrong with them, or an empty string.
std::string requestOf(const CommandLine& line, Request& request) {
    const bool json = hasOption(line, "--json");
    const bool html = hasOption(line, "--html");
    if (json && html) return "--html y --json no van juntas.";
    request.style = json   ? engine::ReportStyle::Json
                    : html ? engine::ReportStyle::Html
                           : engine::ReportStyle::Text;
    request.output = optionValue(line, "--output").value_or("");
    if (hasOption(line, "--output") && request.output.empty())
        return "--output necesita un nombre de archivo.";
    if (!request.output.empty() && !html) return "--output solo vale con --html.";
    if (html && line.files.size() > 1) return "--html escribe la página de un solo archivo.";
    if (line.files.empty()) return "falta el nombre de algún archivo.";
    return {};
}

// Runs body for each file with the stream its output goes to; the page for --output is written
// whole, and only when complete. body returns false when the file had combinations that are not
// valid; a runtime::Failure it throws is reported, through fail, and the next file follows.
int eachFile(const CommandLine& line, const Request& request, std::ostream& out, std::ostream& errors,
             const std::function<bool(const std::string&, std::ostream&)>& body,
             const std::function<void(const std::string&, const std::string&)>& fail) {
    bool allGood = true;
    for (const std::string& fileName : line.files) {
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

int runDraw(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    CommandLine line;
    std::string wrong =
        parseCommandLine(arguments, {"--numbers", "--complementary", "--output"}, {"--json", "--html"}, line);
    if (!wrong.empty()) return commandUsageError(errors, "draw", wrong);
    if (line.help) {
        out << kDrawUsage;
        return kExitOk;
    }
    const std::optional<std::string> numbers = optionValue(line, "--numbers");
    if (!numbers)
        return commandUsageError(errors, "draw", "falta --numbers con los seis números del sorteo.");
    engine::Draw draw;
    if (const auto problem =
            engine::drawProblem(*numbers, optionValue(line, "--complementary").value_or(""), draw))
        return commandUsageError(errors, "draw", runtime::printableName(*problem));
    Request request;
    wrong = requestOf(line, request);
    if (!wrong.empty()) return commandUsageError(errors, "draw", wrong);

    if (const std::string refused = pageOverSource(line, request.output); !refused.empty()) {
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
    for (const std::string& fileName : line.files) {
        try {
            report->begin(fileName, draw);
            const engine::DrawTally tally = engine::checkDraw(
                fileName, draw, [&report](const engine::DrawHit& hit) { report->hit(hit); });
            report->end(tally);
            allGood = tally.facts.tally.invalid == 0 && allGood;
        } catch (const runtime::Failure& failure) {
            out.flush();
            errors << "vexaro-cli: " << failure.what() << '\n';
            report->fail(fileName, failure.what());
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

int runStats(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    CommandLine line;
    std::string wrong = parseCommandLine(arguments, {"--output"}, {"--json", "--html"}, line);
    if (!wrong.empty()) return commandUsageError(errors, "stats", wrong);
    if (line.help) {
        out << kStatsUsage;
        return kExitOk;
    }
    Request request;
    wrong = requestOf(line, request);
    if (!wrong.empty()) return commandUsageError(errors, "stats", wrong);
    if (const std::string refused = pageOverSource(line, request.output); !refused.empty()) {
        errors << "vexaro-cli: " << refused << '\n';
        return kExitFailure;
    }
    const bool json = request.style == engine::ReportStyle::Json;
    if (json) engine::beginStatisticsJson(out);
    bool first = true;
    const int status = eachFile(
        line, request, out, errors,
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

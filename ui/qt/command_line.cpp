/*
 * Turns the arguments into a text to print, a refusal, or at most one place to open. Both scans
 * stop at the first "--", so a name behind it is not taken for an option; the refusal then checks
 * what placeArguments leaves. The answer must be asked for first, because the refusal would report
 * --help as an unknown option.
 */
#include "ui/qt/command_line.h"

#include <cerrno>
#include <system_error>

#include "generated/version.h"
#include "runtime/file_status.h"
#include "runtime/messages.h"

namespace vexaro::ui {

namespace {

constexpr const char* kUsage =
    "Uso: vexaro [--] [ARCHIVO | CARPETA]\n"
    "\n"
    "Abre la ventana de VEXARO, que verifica los archivos de combinaciones de 6/49 y los convierte\n"
    "entre los formatos KORVAL (.LOT) y LEGAL (.ASC).\n"
    "\n"
    "  ARCHIVO    abre la ventana en la carpeta del archivo, con el archivo elegido en la lista\n"
    "  CARPETA    abre la ventana en esa carpeta\n"
    "             sin ninguno de los dos, en la carpeta actual\n"
    "\n"
    "Opciones:\n"
    "  --help     muestra esta ayuda\n"
    "  --version  muestra la versión\n"
    "\n"
    "Un nombre que empieza por «-» va detrás de «--». La orden vexaro-cli hace lo mismo desde la\n"
    "terminal (man vexaro-cli).\n";

// The pieces join at compile time, so both macros must be string literals.
constexpr const char* kVersion = "vexaro (VEXARO) " VEXARO_VERSION "\n" VEXARO_LICENCE_LINES;

constexpr const char* kTryHelp = "\nPruebe «vexaro --help» para ver el uso.\n";

}  // namespace

std::optional<std::string> answerForCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        // The first match wins: "--version --help" prints the version.
        if (argument == "--help" || argument == "-h") return kUsage;
        if (argument == "--version") return kVersion;
    }
    return std::nullopt;
}

std::vector<std::string> placeArguments(const std::vector<std::string>& arguments) {
    // Only one leading "--" goes: {"--", "-a.LOT"} gives {"-a.LOT"}, while a second "--" stays as
    // a name.
    if (!arguments.empty() && arguments.front() == "--") return {arguments.begin() + 1, arguments.end()};
    return arguments;
}

std::string refusalForCommandLine(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        // The size test keeps front() off an empty string and lets a lone "-" through as a name.
        if (argument.size() > 1 && argument.front() == '-')
            return "vexaro: opción desconocida " + runtime::messages::quoted(argument) + "." + kTryHelp;
    }
    const std::vector<std::string> places = placeArguments(arguments);
    if (places.size() > 1)
        return "vexaro: la ventana se abre con un solo archivo o carpeta, no con " +
               std::to_string(places.size()) + "." + kTryHelp;
    if (places.empty()) return {};
    const std::string& place = places.front();
    if (place.empty())
        return std::string("vexaro: el nombre del archivo o la carpeta está vacío.") + kTryHelp;
    const runtime::FileStatus status = runtime::fileStatus(place);
    // Only Missing is refused here; any other kind passes as a place to open.
    if (status.kind == runtime::FileKind::Missing)
        return "vexaro: no se puede abrir " + runtime::messages::quoted(place) + ": " +
               runtime::messages::reasonFor(status.error) + ".\n";
    return {};
}

}  // namespace vexaro::ui

#include "cli/cli_app.h"
#include "cli/terminal.h"
#include "cli/windows_command_line.h"
#include "runtime/signal_cleanup.h"

namespace {

// What a double-click in Explorer shows: no command was given, and the console closes as the
// program ends.
constexpr const char* kStartedAlone =
    "vexaro-cli es la herramienta de línea de órdenes de VEXARO: reconoce, revisa y\n"
    "convierte archivos de combinaciones de 6/49, KORVAL (.LOT) y LEGAL (.ASC).\n"
    "\n"
    "No se usa con un doble clic, sino escribiendo órdenes en una ventana de «Símbolo\n"
    "del sistema» o de PowerShell abierta en la carpeta de los archivos, por ejemplo:\n"
    "\n"
    "  vexaro-cli verify \"Año nuevo.LOT\"\n"
    "  vexaro-cli convert *.LOT\n"
    "  vexaro-cli --help\n"
    "\n"
    "La última muestra todas las órdenes y opciones. Para trabajar con una ventana,\n"
    "abra vexaro.exe.\n"
    "\n"
    "Pulse una tecla para cerrar esta ventana.\n";

}  // namespace

int main(int argc, char** argv) {
    vexaro::cli::Terminal terminal(argc, argv);
    if (terminal.arguments().empty() && terminal.unmatchedPatterns().empty() &&
        terminal.hasConsoleOfItsOwn()) {
        terminal.out() << kStartedAlone;
        terminal.waitForKey();
        return vexaro::cli::kExitOk;
    }
    // Ctrl+C, kill or a closed terminal during a conversion leave no temporary file behind.
    vexaro::runtime::removeTemporaryFilesOnSignals();
    // A pattern that matches nothing stops the run before any file is touched: a mistyped pattern
    // never leaves half of the work done.
    for (const std::string& pattern : terminal.unmatchedPatterns())
        terminal.errors() << "vexaro-cli: " << vexaro::cli::noMatchMessage(pattern) << '\n';
    if (!terminal.unmatchedPatterns().empty()) return vexaro::cli::kExitFailure;
    return vexaro::cli::run(terminal.arguments(), terminal.out(), terminal.errors());
}

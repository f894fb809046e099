#include "cli/cli_app.h"

#include "cli/check_command.h"
#include "cli/cli_window.h"
#include "engine/form_handlers.h"
#include "engine/form_state.h"
#include "runtime/channels.h"
#include "runtime/printable_name.h"
#include "runtime/text.h"

namespace vexaro::cli {

namespace {

constexpr const char* kUsage =
    "Uso: vexaro-cli ORDEN [--] ARCHIVO...\n"
    "\n"
    "Órdenes:\n"
    "  verify ARCHIVO...     reconoce el formato de cada archivo y cuenta sus combinaciones\n"
    "  to-legal ARCHIVO...   convierte cada archivo KORVAL en ARCHIVO.ASC (formato LEGAL)\n"
    "  to-korval ARCHIVO...  convierte cada archivo LEGAL en ARCHIVO.LOT (formato KORVAL)\n"
    "  convert ARCHIVO...    verifica cada archivo y hace la conversión que le corresponde\n"
    "  check ARCHIVO...      revisa cada línea de cada archivo y lista todos sus fallos\n"
    "                        (vexaro-cli check --help para sus opciones)\n"
    "\n"
    "Opciones:\n"
    "  --help                muestra esta ayuda\n"
    "  --version             muestra la versión\n"
    "\n"
    "Un nombre de archivo que empieza por «-» va detrás de «--».\n"
    "Nunca se modifica el archivo leído. Estado de salida: 0 si todo ha ido bien, 1 si algún\n"
    "archivo ha fallado, 2 si la orden está mal escrita.\n";

constexpr const char* kVersion = "vexaro-cli 1.00\n";

enum class Operation { Verify, ToLegal, ToKorval, Convert };

class Session {
  public:
    Session(std::ostream& out, std::ostream& errors)
        : out_(out), window_(errors), handlers_(state_, window_, channels_) {
        handlers_.Form_Load();
    }

    // Returns false when the file failed.
    bool process(Operation operation, const std::string& fileName) {
        switch (operation) {
            case Operation::Verify:
                return verify(fileName, true);
            case Operation::ToLegal:
                return convert(fileName, &engine::FormHandlers::Command1_Click);
            case Operation::ToKorval:
                return convert(fileName, &engine::FormHandlers::Command3_Click);
            case Operation::Convert:
                if (!verify(fileName, false)) return false;
                return convertVerified(window_.command1Enabled() ? &engine::FormHandlers::Command1_Click
                                                                 : &engine::FormHandlers::Command3_Click);
        }
        return false;
    }

  private:
    bool verify(const std::string& fileName, bool print) {
        window_.choose(fileName);
        if (!handlers_.runGuarded(&engine::FormHandlers::Command2_Click)) return false;
        // The lines name the file: its control characters go out escaped.
        if (print)
            out_ << runtime::printableName(window_.label2()) << '\n'
                 << runtime::printableName(window_.label3()) << '\n';
        return true;
    }

    bool convert(const std::string& fileName, void (engine::FormHandlers::*handler)()) {
        state_.selectedFile = fileName;
        return convertVerified(handler);
    }

    bool convertVerified(void (engine::FormHandlers::*handler)()) {
        if (!handlers_.runGuarded(handler)) return false;
        out_ << runtime::printableName(state_.outputFile) << '\n';
        return true;
    }

    std::ostream& out_;
    CliWindow window_;
    engine::FormState state_;
    runtime::ChannelTable channels_;
    engine::FormHandlers handlers_;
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

}  // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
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

    Operation operation{};
    if (!operationNamed(command, operation))
        return usageError(errors, "orden desconocida «" + command + "».");
    // Options before "--": only --help; after it, every argument is a file name, even "-x".
    std::vector<std::string> fileNames;
    bool optionsEnded = false;
    for (const std::string& argument : rest) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            out << kUsage;
            return kExitOk;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            return usageError(errors, "opción desconocida «" + argument + "».");
        } else if (runtime::trim(argument).empty()) {
            return usageError(errors, "un nombre de archivo está vacío.");
        } else {
            fileNames.push_back(argument);
        }
    }
    if (fileNames.empty()) return usageError(errors, "falta el nombre de algún archivo.");
    Session session(out, errors);
    bool allDone = true;
    for (const std::string& fileName : fileNames) allDone = session.process(operation, fileName) && allDone;
    return allDone ? kExitOk : kExitFailure;
}

}  // namespace vexaro::cli

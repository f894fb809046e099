/*
 * Splits a command's arguments into options, file names and a help mark, then answers questions
 * about the result. parseCommandLine appends to a CommandLine in the order given and stops at the
 * first mistake, returning it as text that commandUsageError can print. Repeated options all stay
 * in the list, so which one counts is settled later, in optionValue.
 */
#include "cli/command_options.h"

#include <algorithm>
#include <charconv>

#include "cli/cli_app.h"
#include "runtime/messages.h"
#include "runtime/text.h"

namespace vexaro::cli {

std::string parseCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& valued, const std::vector<std::string>& flags,
                             CommandLine& line) {
    bool filesOnly = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is too short to be an option and counts as a file name; after "--" even
        // "--help" does.
        if (filesOnly || argument.size() < 2 || argument[0] != '-') {
            if (runtime::trim(argument).empty()) return "un nombre de archivo está vacío.";
            line.files.push_back(argument);
        } else if (argument == "--") {
            filesOnly = true;
        } else if (argument == "--help" || argument == "-h") {
            line.help = true;
        } else if (std::find(flags.begin(), flags.end(), argument) != flags.end()) {
            line.options.emplace_back(argument, std::string());
        } else {
            const std::size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            // Flags matched whole above, so a flag written with "=value" ends here as unknown.
            if (std::find(valued.begin(), valued.end(), name) == valued.end())
                return "opción desconocida " + runtime::messages::quoted(argument) + ".";
            // "--max=5" gives "5" and "--max=" an empty value; without "=", the next argument is
            // consumed whatever it looks like, even "--".
            if (equals != std::string::npos)
                line.options.emplace_back(name, argument.substr(equals + 1));
            else if (i + 1 < arguments.size())
                line.options.emplace_back(name, arguments[++i]);
            else
                return "falta el valor de " + name + ".";
        }
    }
    return {};
}

std::optional<std::string> optionValue(const CommandLine& line, const std::string& name) {
    std::optional<std::string> value;
    for (const auto& [option, given] : line.options) {
        if (option == name) value = given;
    }
    return value;
}

bool hasOption(const CommandLine& line, const std::string& name) {
    return optionValue(line, name).has_value();
}

std::optional<std::uint64_t> wholeNumber(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reports overflow as an error and stops at the first non-digit, so "12x", "-1" and
    // " 5" give nothing.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int commandUsageError(std::ostream& errors, const std::string& command, const std::string& what) {
    errors << "vexaro-cli: " << what << "\n"
           << "Pruebe «vexaro-cli " << command << " --help» para ver el uso.\n";
    return kExitUsage;
}

}  // namespace vexaro::cli

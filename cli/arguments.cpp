/*
 * Turns the words after a command into an options map and a list of file names, in one pass from
 * left to right. parseArguments builds a Reader over the caller's rules and Arguments; each option
 * is looked up in kOptions, checked against what the command accepts, then stored. The position
 * next_ is shared by the methods, because an option may also take the word after it. The first
 * mistake comes back as a sentence and ends the pass, leaving in the result what was stored before
 * it.
 */
#include "cli/arguments.h"

#include <algorithm>

#include "runtime/messages.h"

namespace vexaro::cli {

namespace {

// The name must match a row in full: "--out" is not taken for "--output". The pointer leads into
// the constant table, or is null when no row matches.
const OptionRow* longOption(std::string_view name) {
    for (const OptionRow& option : kOptions)
        if (option.longName == name) return &option;
    return nullptr;
}

const OptionRow* shortOption(char name) {
    // Rows without a short form hold '\0' and are skipped, or a '\0' character in an argument
    // would match --format, the first of them.
    for (const OptionRow& option : kOptions)
        if (option.shortName != '\0' && option.shortName == name) return &option;
    return nullptr;
}

std::string unknown(std::string_view argument) {
    return "Opción desconocida " + runtime::messages::quoted(argument) + ".";
}

class Reader {
  public:
    Reader(std::span<const std::string> arguments, const ParseRules& rules, Arguments& parsed)
        : arguments_(arguments), rules_(rules), parsed_(parsed) {}

    std::optional<std::string> read() {
        bool optionsEnded = false;
        for (next_ = 0; next_ < arguments_.size();) {
            // The position moves on before the argument is handled, so takeNextAsValue finds the
            // following word at next_.
            const std::string& argument = arguments_[next_++];
            std::optional<std::string> wrong;
            // This test comes first so that after "--" even "-f" is a file name; a lone "-" and an
            // empty argument are file names too.
            if (optionsEnded || argument == "-" || argument.empty() || argument.front() != '-') {
                parsed_.files.push_back(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (argument.starts_with("--")) {
                wrong = readLong(argument);
            } else {
                wrong = readShorts(argument);
            }
            // Help ends the reading at once: later arguments are not looked at and conflicts are
            // not checked. A mistake before it has already been returned.
            if (parsed_.has(OptionId::Help)) return std::nullopt;
            if (wrong) return wrong;
        }
        // Checked only once everything is read, as the two options of a pair may come in either
        // order.
        for (const auto& [one, other] : rules_.conflicts) {
            if (parsed_.has(one) && parsed_.has(other))
                return "Las opciones " + optionName(one) + " y " + optionName(other) + " no van juntas.";
        }
        return std::nullopt;
    }

  private:
    std::optional<std::string> readLong(const std::string& argument) {
        const std::size_t equals = argument.find('=');
        // For "--output=NEW" the '=' is at 8, so 8 - 2 = 6 characters from position 2 give
        // "output". Without '=', npos as the count takes the rest.
        const OptionRow* option = longOption(
            std::string_view(argument).substr(2, equals == std::string::npos ? equals : equals - 2));
        if (!option) return unknown(argument);
        if (auto wrong = acceptedHere(*option)) return wrong;
        if (!option->takesValue) {
            if (equals != std::string::npos)
                return "La opción " + optionName(option->id) + " no lleva valor.";
            // Indexing creates the entry, which is what has() looks for; clearing leaves it empty,
            // as a flag's value is.
            parsed_.options[option->id].clear();
            return std::nullopt;
        }
        // With '=' the value is what follows it, even nothing: "--output=" stores an empty value
        // and leaves the next word alone.
        if (equals != std::string::npos) {
            parsed_.options[option->id] = argument.substr(equals + 1);
            return std::nullopt;
        }
        return takeNextAsValue(*option);
    }

    // "-fh", "-oNEW", "-o NEW".
    std::optional<std::string> readShorts(const std::string& argument) {
        for (std::size_t at = 1; at < argument.size(); ++at) {
            const OptionRow* option = shortOption(argument[at]);
            if (!option) return unknown(argument.size() == 2 ? argument : std::string{'-', argument[at]});
            if (auto wrong = acceptedHere(*option)) return wrong;
            if (!option->takesValue) {
                parsed_.options[option->id].clear();
                if (option->id == OptionId::Help) return std::nullopt;
                continue;
            }
            // The rest of the word is the value, so "-foNEW" sets the flag f and gives o the value
            // "NEW"; "-o=NEW" would keep the '='.
            if (at + 1 < argument.size()) {
                parsed_.options[option->id] = argument.substr(at + 1);
                return std::nullopt;
            }
            return takeNextAsValue(*option);
        }
        return std::nullopt;
    }

    // The next word is taken whatever it looks like: "-o --force" stores "--force" as the value.
    std::optional<std::string> takeNextAsValue(const OptionRow& option) {
        if (next_ == arguments_.size()) return "Falta el valor de " + optionName(option.id) + ".";
        parsed_.options[option.id] = arguments_[next_++];
        return std::nullopt;
    }

    std::optional<std::string> acceptedHere(const OptionRow& option) const {
        if (std::find(rules_.accepted.begin(), rules_.accepted.end(), option.id) != rules_.accepted.end())
            return std::nullopt;
        return "La opción " + optionName(option.id) + " solo vale para " +
               rules_.commandsAccepting(option.id) + ".";
    }

    std::span<const std::string> arguments_;
    const ParseRules& rules_;
    Arguments& parsed_;
    std::size_t next_ = 0;
};

}  // namespace

const OptionRow& optionRow(OptionId id) {
    for (const OptionRow& option : kOptions)
        if (option.id == id) return option;
    // An id without a row gets the first one, so the reference is valid in any case.
    return kOptions[0];
}

std::string optionName(OptionId id) {
    return "--" + std::string(optionRow(id).longName);
}

std::optional<std::string> Arguments::value(OptionId id) const {
    const auto found = options.find(id);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

std::optional<std::string> parseArguments(std::span<const std::string> arguments, const ParseRules& rules,
                                          Arguments& parsed) {
    return Reader(arguments, rules, parsed).read();
}

}  // namespace vexaro::cli

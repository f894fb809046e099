#include "cli/arguments.h"

#include <algorithm>

#include "runtime/messages.h"

namespace vexaro::cli {

namespace {

const OptionSpec* longOption(std::string_view name) {
    for (const OptionSpec& spec : kOptions)
        if (spec.longName == name) return &spec;
    return nullptr;
}

const OptionSpec* shortOption(char name) {
    for (const OptionSpec& spec : kOptions)
        if (spec.shortName != '\0' && spec.shortName == name) return &spec;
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
            const std::string& argument = arguments_[next_++];
            std::optional<std::string> wrong;
            if (optionsEnded || argument == "-" || argument.empty() || argument.front() != '-') {
                parsed_.files.push_back(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (argument.starts_with("--")) {
                wrong = readLong(argument);
            } else {
                wrong = readShorts(argument);
            }
            if (parsed_.has(OptionId::Help)) return std::nullopt;
            if (wrong) return wrong;
        }
        for (const auto& [one, other] : rules_.conflicts) {
            if (parsed_.has(one) && parsed_.has(other))
                return "Las opciones " + optionName(one) + " y " + optionName(other) + " no van juntas.";
        }
        return std::nullopt;
    }

  private:
    std::optional<std::string> readLong(const std::string& argument) {
        const std::size_t equals = argument.find('=');
        const OptionSpec* spec = longOption(
            std::string_view(argument).substr(2, equals == std::string::npos ? equals : equals - 2));
        if (!spec) return unknown(argument);
        if (auto wrong = acceptedHere(*spec)) return wrong;
        if (!spec->takesValue) {
            if (equals != std::string::npos) return "La opción " + optionName(spec->id) + " no lleva valor.";
            parsed_.options[spec->id].clear();
            return std::nullopt;
        }
        if (equals != std::string::npos) {
            parsed_.options[spec->id] = argument.substr(equals + 1);
            return std::nullopt;
        }
        return takeNextAsValue(*spec);
    }

    // "-fh", "-oNEW", "-o NEW".
    std::optional<std::string> readShorts(const std::string& argument) {
        for (std::size_t at = 1; at < argument.size(); ++at) {
            const OptionSpec* spec = shortOption(argument[at]);
            if (!spec) return unknown(argument.size() == 2 ? argument : std::string{'-', argument[at]});
            if (auto wrong = acceptedHere(*spec)) return wrong;
            if (!spec->takesValue) {
                parsed_.options[spec->id].clear();
                if (spec->id == OptionId::Help) return std::nullopt;
                continue;
            }
            if (at + 1 < argument.size()) {
                parsed_.options[spec->id] = argument.substr(at + 1);
                return std::nullopt;
            }
            return takeNextAsValue(*spec);
        }
        return std::nullopt;
    }

    std::optional<std::string> takeNextAsValue(const OptionSpec& spec) {
        if (next_ == arguments_.size()) return "Falta el valor de " + optionName(spec.id) + ".";
        parsed_.options[spec.id] = arguments_[next_++];
        return std::nullopt;
    }

    std::optional<std::string> acceptedHere(const OptionSpec& spec) const {
        if (std::find(rules_.accepted.begin(), rules_.accepted.end(), spec.id) != rules_.accepted.end())
            return std::nullopt;
        return "La opción " + optionName(spec.id) + " solo vale para " + rules_.commandsAccepting(spec.id) +
               ".";
    }

    std::span<const std::string> arguments_;
    const ParseRules& rules_;
    Arguments& parsed_;
    std::size_t next_ = 0;
};

}  // namespace

const OptionSpec& optionSpec(OptionId id) {
    for (const OptionSpec& spec : kOptions)
        if (spec.id == id) return spec;
    return kOptions[0];
}

std::string optionName(OptionId id) {
    return "--" + std::string(optionSpec(id).longName);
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

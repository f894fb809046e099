// The one reader of vexaro-cli's arguments, driven by the table of options: short and long forms
// (-o NEW, -oNEW, --output NEW, --output=NEW), flags grouped (-fh), "--" ending the options, and
// "-" a file name (standard input or output). Options and file names may come in any order.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexaro::cli {

enum class OptionId {
    Help,
    Version,
    Force,
    Output,
    Format,
    MaxFaults,
    Json,
    JsonLines,
    Html,
    Max,
    Numbers,
    Complementary,
    DropRepeats,
    Expand,
};

struct OptionRow {
    OptionId id;
    char shortName;             // '\0' when the option has no short form
    std::string_view longName;  // without the leading "--"
    bool takesValue;
};

// Every option any command takes. A command lists which of them it accepts.
inline constexpr OptionRow kOptions[] = {
    {OptionId::Help, 'h', "help", false},
    {OptionId::Version, 'V', "version", false},
    {OptionId::Force, 'f', "force", false},
    {OptionId::Output, 'o', "output", true},
    {OptionId::Format, '\0', "format", true},
    {OptionId::MaxFaults, '\0', "max-faults", true},
    {OptionId::Json, '\0', "json", false},
    {OptionId::JsonLines, '\0', "json-lines", false},
    {OptionId::Html, '\0', "html", false},
    {OptionId::Max, 'm', "max", true},
    {OptionId::Numbers, 'n', "numbers", true},
    {OptionId::Complementary, 'c', "complementary", true},
    {OptionId::DropRepeats, '\0', "sin-repetidas", false},
    {OptionId::Expand, 'e', "expand", false},
};

const OptionRow& optionRow(OptionId id);
// "--output", as messages name an option.
std::string optionName(OptionId id);

// What a command line gave: the options (a value given twice: the last one) and the file names.
struct Arguments {
    std::map<OptionId, std::string> options;  // a flag holds an empty value
    std::vector<std::string> files;

    bool has(OptionId id) const { return options.count(id) > 0; }
    std::optional<std::string> value(OptionId id) const;
};

// What the reader needs to know of a command: its name, the options it accepts, the pairs of them
// that contradict each other, and the other commands (for "only for ..." messages).
struct ParseRules {
    std::span<const OptionId> accepted;
    std::span<const std::pair<OptionId, OptionId>> conflicts;
    // The names of the commands that accept an option, for the message that refuses it here.
    std::string (*commandsAccepting)(OptionId id);
};

// Reads the arguments after the command word. Returns what is wrong, as a sentence, or nothing.
// --help, once met, wins over what follows it.
std::optional<std::string> parseArguments(std::span<const std::string> arguments, const ParseRules& rules,
                                          Arguments& parsed);

}  // namespace vexaro::cli

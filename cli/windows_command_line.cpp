#include "cli/windows_command_line.h"

#include <algorithm>
#include <string_view>

#include "cli/arguments.h"

#include "runtime/messages.h"

namespace vexaro::cli {

namespace {

bool isBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// The program's name ends at the first blank outside quotes; backslashes are plain there, as
// Windows' own paths hold them.
std::size_t afterProgramName(std::wstring_view line) {
    std::size_t at = 0;
    bool inQuotes = false;
    for (; at < line.size(); ++at) {
        if (line[at] == L'"')
            inQuotes = !inQuotes;
        else if (!inQuotes && isBlank(line[at]))
            break;
    }
    return at;
}

}  // namespace

std::vector<CommandLineArgument> splitCommandLine(std::wstring_view line) {
    std::vector<CommandLineArgument> arguments;
    std::size_t at = afterProgramName(line);
    while (true) {
        while (at < line.size() && isBlank(line[at])) ++at;
        if (at >= line.size()) break;
        CommandLineArgument argument;
        bool inQuotes = false;
        while (at < line.size() && (inQuotes || !isBlank(line[at]))) {
            if (line[at] == L'\\') {
                std::size_t backslashes = 0;
                while (at < line.size() && line[at] == L'\\') ++backslashes, ++at;
                if (at < line.size() && line[at] == L'"') {
                    argument.text.append(backslashes / 2, L'\\');
                    if (backslashes % 2 == 1) {
                        argument.text += L'"';
                        ++at;
                    }
                } else {
                    argument.text.append(backslashes, L'\\');
                }
                continue;
            }
            if (line[at] == L'"') {
                argument.quoted = true;
                if (inQuotes && at + 1 < line.size() && line[at + 1] == L'"') {
                    argument.text += L'"';
                    at += 2;
                    continue;
                }
                inQuotes = !inQuotes;
                ++at;
                continue;
            }
            argument.text += line[at++];
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

bool isWildcardPattern(const CommandLineArgument& argument) {
    return !argument.quoted && argument.text.find_first_of(L"*?") != std::wstring::npos;
}

namespace {

const OptionRow* shortOptionNamed(wchar_t name) {
    for (const OptionRow& option : kOptions)
        if (option.shortName != '\0' && static_cast<wchar_t>(option.shortName) == name) return &option;
    return nullptr;
}

// Whether an option argument takes the next argument as its value, as the table of options says:
// "--output", or grouped short options ending in one that takes a value ("-o", "-fo").
bool takesNextArgument(const std::wstring& text) {
    if (text.size() < 2 || text.front() != L'-') return false;
    if (text[1] == L'-') {
        const std::wstring_view name = std::wstring_view(text).substr(2);
        // The options' names are ASCII: a letter is the same in both widths.
        const auto sameLetter = [](wchar_t wide, char narrow) {
            return narrow >= 0 && wide == static_cast<wchar_t>(narrow);
        };
        for (const OptionRow& option : kOptions) {
            if (option.takesValue && name.size() == option.longName.size() &&
                std::equal(name.begin(), name.end(), option.longName.begin(), sameLetter))
                return true;
        }
        return false;
    }
    for (std::size_t at = 1; at < text.size(); ++at) {
        const OptionRow* option = shortOptionNamed(text[at]);
        if (option == nullptr) return false;
        // A value joined to it ("-oK.ASC") is in this argument.
        if (option->takesValue) return at + 1 == text.size();
    }
    return false;
}

}  // namespace

std::vector<bool> patternsToExpand(const std::vector<CommandLineArgument>& arguments) {
    std::vector<bool> expand(arguments.size(), false);
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& text = arguments[i].text;
        // Quoted or not, the tool reads an option as such: its value is taken as written all the same.
        if (!optionsEnded) {
            if (text == L"--") {
                optionsEnded = true;
                continue;
            }
            if (takesNextArgument(text)) {
                ++i;  // its value
                continue;
            }
            if (text.size() > 1 && text.front() == L'-') continue;
        }
        expand[i] = isWildcardPattern(arguments[i]);
    }
    return expand;
}

std::string noMatchMessage(std::string_view pattern) {
    return "Ningún archivo coincide con " + runtime::messages::quoted(pattern) + ".";
}

}  // namespace vexaro::cli

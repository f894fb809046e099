// What split, draw and stats share of their command lines: options with values, "--" before file
// names that start with "-", and the usage error.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vexaro::cli {

struct CommandLine {
    std::vector<std::pair<std::string, std::string>> options;  // name and value ("" for flags)
    std::vector<std::string> files;
    bool help = false;
};

// Reads the arguments after the command's name. valued names the options that take a value,
// flags the others. Returns what is wrong, or an empty string.
std::string parseCommandLine(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& valued, const std::vector<std::string>& flags,
                             CommandLine& line);

// The last value given for the option, or nothing.
std::optional<std::string> optionValue(const CommandLine& line, const std::string& name);
bool hasOption(const CommandLine& line, const std::string& name);

// A whole number of 0 or more, nothing else.
std::optional<std::uint64_t> wholeNumber(const std::string& text);

// Prints the usage error for the command and returns the usage exit status.
int commandUsageError(std::ostream& errors, const std::string& command, const std::string& what);

}  // namespace vexaro::cli

// How a Windows program reads its own command line: Windows hands it one line of UTF-16 text and
// the program splits it into arguments, then expands the wildcards * and ? of each argument that
// has them outside quotes into the names of the files they match. Here: the splitting, by the rules
// of Microsoft's C runtime, remembering which arguments had quotes. The expansion asks the file
// system (cli/platform/win32_terminal.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexaro::cli {

struct CommandLineArgument {
    std::wstring text;    // without its quotes and escapes
    bool quoted = false;  // some of it stood in quotes: taken literally, never expanded
};

// The arguments after the program's name. Spaces and tabs separate them, except in double quotes;
// 2n backslashes before a quote give n backslashes and the quote opens or closes, 2n+1 give n and
// a literal quote; "" inside quotes is a literal quote; other backslashes stay as they are.
std::vector<CommandLineArgument> splitCommandLine(std::wstring_view commandLine);

// An argument the program expands: a * or ? and no quotes.
bool isWildcardPattern(const CommandLineArgument& argument);

// For each argument (the command first), whether it is a pattern to expand: only file names are.
// Before "--", an option ("--output=K*.ASC") and the value of an option that takes one ("--output
// K*.ASC", "-o K*.ASC", "--format", "--max-faults": the table of options says which) are taken as written: a
// value that matched files would become one of them, and "--output K*.ASC" would overwrite the first.
std::vector<bool> patternsToExpand(const std::vector<CommandLineArgument>& arguments);

// What the tool says of a pattern that matched no file: Ningún archivo coincide con «*.LOT».
std::string noMatchMessage(std::string_view pattern);

}  // namespace vexaro::cli

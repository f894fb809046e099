// The table of vexaro-cli's commands: each row gives a command's name, its line in the general help,
// the options it accepts, those that contradict each other, its own help and what runs it. Adding a
// command is adding a row (cli/commands.cpp): its new options go into kOptions (cli/arguments.h),
// and its run takes the Arguments read for it (files and option values), never the raw argv.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/arguments.h"
#include "cli/written_streams.h"

namespace vexaro::cli {

struct Streams {
    std::ostream& out;
    std::ostream& errors;
    WrittenStreams* written;  // null when a test runs a command alone
};

struct Command {
    std::string_view name;
    std::string_view listing;  // its lines under "Órdenes:" in the general help
    std::span<const OptionId> options;
    std::span<const std::pair<OptionId, OptionId>> conflicts;
    std::string (*usage)();  // its own --help, before the closing lines every help ends with
    int (*run)(const Arguments& arguments, Streams& streams);
    // 1 means that a file has faults for this command; output that was lost is then exit status 2.
    bool faultsExitOne;
};

std::span<const Command> commands();
const Command* commandNamed(std::string_view name);

// Reads a command's arguments by its row and runs it: its --help, its usage errors (exit status 2,
// "Pruebe «vexaro-cli ORDEN --help»..."), or what its run gives.
int runCommand(const Command& command, std::span<const std::string> arguments, Streams& streams);

// Reports a mistake in the command: the sentence, then how to see the command's help; returns 2.
int usageError(std::ostream& errors, std::string_view command, const std::string& what);

// Why --output is refused when it names a file being read, which is never modified.
std::string outputIsFileRead(const std::string& outputName, const std::string& fileName);

// The lines every help ends with: where to report a fault and where the program lives.
std::string_view helpEnding();

}  // namespace vexaro::cli

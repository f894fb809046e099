// vexaro-cli draw and stats: a file against a draw, and a file's statistics.
#pragma once

#include <string>

namespace vexaro::cli {

struct Arguments;
struct Streams;

std::string drawUsage();
std::string statsUsage();
// Each runs its command on the arguments read by its row of the table of commands; returns the
// exit status.
int runDraw(const Arguments& arguments, Streams& streams);
int runStats(const Arguments& arguments, Streams& streams);

}  // namespace vexaro::cli

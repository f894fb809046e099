// vexaro-cli split: a combination file in parts of at most N combinations.
#pragma once

#include <string>

namespace vexaro::cli {

struct Arguments;
struct Streams;

std::string splitUsage();
// Runs "split" on the arguments read by its row of the table of commands; returns the exit status.
int runSplit(const Arguments& arguments, Streams& streams);

}  // namespace vexaro::cli

// vexaro-cli verify, to-legal, to-korval and convert: the window's operations on each file given,
// through the window's session.
#pragma once

#include "cli/arguments.h"

namespace vexaro::cli {

struct Streams;

extern const char kVerifyUsage[];
extern const char kToLegalUsage[];
extern const char kToKorvalUsage[];
extern const char kConvertUsage[];

int runVerify(const Arguments& arguments, Streams& streams);
int runToLegal(const Arguments& arguments, Streams& streams);
int runToKorval(const Arguments& arguments, Streams& streams);
int runConvert(const Arguments& arguments, Streams& streams);

}  // namespace vexaro::cli

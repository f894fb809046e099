// Where the results of checking one file go: its heading, each listed fault in line order, then
// its notes and summary; or the failure that stopped it.
#pragma once

#include <string>

#include "engine/check/findings.h"

namespace vexaro::check {

class Report {
  public:
    virtual ~Report() = default;
    virtual void begin(const FileHeading& heading) = 0;
    virtual void finding(const Finding& finding) = 0;
    virtual void end(const CheckSummary& summary) = 0;
    // The file could not be opened or read to its end, before or after begin.
    virtual void fail(const std::string& fileName, const std::string& message) = 0;
    // After the last file: whatever closes the whole report.
    virtual void finish() {}
};

}  // namespace vexaro::check

// The findings as text, one per line, in the form "FILE:LINE: message" that editors can jump to.
#pragma once

#include <ostream>
#include <string>

#include "engine/check/report.h"

namespace vexaro::check {

class TextReport : public Report {
  public:
    explicit TextReport(std::ostream& out) : out_(out) {}

    void begin(const FileHeading& heading) override;
    void finding(const Finding& finding) override;
    void end(const CheckSummary& summary) override;
    // Nothing more on this stream: the failure's sentence goes to the error stream.
    void fail(const std::string&, const std::string&) override {}

  private:
    std::ostream& out_;
    FileHeading heading_;
    std::string name_;  // the file name as printed: control characters escaped
};

}  // namespace vexaro::check

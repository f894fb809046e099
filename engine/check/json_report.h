// The findings as one JSON document per file, each on a line of its own, for scripts. The document
// is written as the check goes, so listing many faults takes no memory.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/check/report.h"

namespace vexaro::check {

// A JSON string literal, quotes included. Bytes that are not valid UTF-8 are taken as Latin-1,
// the character set of the files' home system.
std::string jsonString(std::string_view text);

class JsonReport : public Report {
  public:
    explicit JsonReport(std::ostream& out) : out_(out) {}

    void begin(const FileHeading& heading) override;
    void finding(const Finding& finding) override;
    void end(const CheckSummary& summary) override;
    void fail(const std::string& fileName, const std::string& message) override;

  private:
    std::ostream& out_;
    FileHeading heading_;
    bool open_ = false;  // a document has begun and is not yet closed
    bool firstFinding_ = true;
};

}  // namespace vexaro::check

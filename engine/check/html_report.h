// The check as one self-contained, printable HTML page in UTF-8, for a player to keep or print:
// the file's name, size and date, its format, every listed fault and warning with its line, the
// notes and the counts by kind. Written as the check goes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/check/report.h"

namespace vexaro::check {

// Faults and warnings the page lists one by one; beyond, it says how many more there are.
inline constexpr std::uint64_t kHtmlListed = 10000;

// What the page says about the file itself, taken before the check reads it.
struct FileFacts {
    bool sized = false;  // false for standard input, whose size is not known beforehand
    std::uint64_t size = 0;
    std::string modified;  // "2026-12-21 15:04"; empty when unknown
};

// The file's size and last change, as the page shows them; neither when unknown.
FileFacts factsOf(const std::string& fileName);

// Text made safe inside HTML, bytes that are not valid UTF-8 taken as Latin-1.
std::string htmlText(std::string_view text);

class HtmlReport : public Report {
  public:
    HtmlReport(std::ostream& out, FileFacts facts) : out_(out), facts_(std::move(facts)) {}

    void begin(const FileHeading& heading) override;
    void finding(const Finding& finding) override;
    void end(const CheckSummary& summary) override;
    // The page is closed with the failure's sentence in it.
    void fail(const std::string& fileName, const std::string& message) override;

  private:
    void closeFindings();

    std::ostream& out_;
    FileFacts facts_;
    FileHeading heading_;
    bool open_ = false;          // the page has begun and is not yet closed
    bool findingsOpen_ = false;  // the table of findings has begun
};

}  // namespace vexaro::check

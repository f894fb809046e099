// The check as one self-contained, printable HTML page in UTF-8, for a player to keep or print:
// the verdict in one sentence, the file's name, size and date, its format, the listed faults and
// then the warnings, each with its line, the line's text and what to do, the notes and the counts
// by kind. The page's head is written as the check begins, the rest once the verdict is known.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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
    // A section written at the end of the next page, after the summary; before end().
    void addSection(std::function<void(std::ostream&)> section) { section_ = std::move(section); }

  private:
    void row(std::ostream& out, const Finding& finding) const;

    std::ostream& out_;
    FileFacts facts_;
    FileHeading heading_;
    bool open_ = false;  // the page has begun and is not yet closed
    // The listed findings until the end: at most as many as listed (kHtmlListed by default).
    std::ostringstream faults_;
    std::vector<Finding> warnings_;
    std::uint64_t listedFaults_ = 0;
    std::function<void(std::ostream&)> section_;
};

}  // namespace vexaro::check

// The check's HTML page with the file's statistics as its last section, worked out on the check's
// own read of the file: give it to the check as its report and as CheckOptions::tap.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/check/html_report.h"
#include "engine/statistics.h"

namespace vexaro::engine {

class StatisticsSection : public check::Report, public runtime::ByteTap {
  public:
    explicit StatisticsSection(check::HtmlReport& page) : page_(page) {}
    // With the statistics already worked out on an earlier read of the same bytes: no tap needed.
    StatisticsSection(check::HtmlReport& page, const Statistics& known) : page_(page), known_(known) {}

    void begin(const check::FileHeading& heading) override;
    void finding(const check::Finding& finding) override { page_.finding(finding); }
    void end(const check::CheckSummary& summary) override;
    void fail(const std::string& fileName, const std::string& message) override;
    void finish() override { page_.finish(); }
    void take(std::string_view bytes) override;

  private:
    check::HtmlReport& page_;
    std::optional<StatisticsFeed> feed_;  // from the page's beginning to its end
    std::optional<Statistics> known_;
};

}  // namespace vexaro::engine

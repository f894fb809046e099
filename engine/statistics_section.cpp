#include "engine/statistics_section.h"

#include "engine/statistics_report.h"

namespace vexaro::engine {

void StatisticsSection::begin(const check::FileHeading& heading) {
    feed_.emplace(heading.fileName, heading.format);
    page_.begin(heading);
}

void StatisticsSection::end(const check::CheckSummary& summary) {
    if (feed_) {
        const Statistics statistics = feed_->finish();
        feed_.reset();
        page_.addSection([statistics](std::ostream& out) { writeStatisticsSection(out, statistics); });
    }
    page_.end(summary);
}

void StatisticsSection::fail(const std::string& fileName, const std::string& message) {
    feed_.reset();
    page_.fail(fileName, message);
}

void StatisticsSection::take(std::string_view bytes) {
    if (feed_) feed_->take(bytes);
}

}  // namespace vexaro::engine

/*
 * Passes the check's events on to the page while feeding the bytes to the statistics, then adds
 * their section just before the page ends.
 */
#include "engine/statistics_section.h"

#include "engine/statistics_report.h"

namespace vexaro::engine {

void StatisticsSection::begin(const check::FileHeading& heading) {
    if (!known_) feed_.emplace(heading.fileName, heading.format);
    page_.begin(heading);
}

void StatisticsSection::end(const check::CheckSummary& summary) {
    if (feed_) known_ = feed_->finish();
    feed_.reset();
    if (known_) {
        // The section's function holds its own copy, so it does not depend on this object when
        // called.
        const Statistics statistics = *known_;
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

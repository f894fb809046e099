// The draw check's findings as text lines, as one JSON document or as a printable HTML page in the
// style of the check's report. Text and JSON are written as the file is read; the page, which puts
// the counts first, keeps the lines it lists (at most kDrawPageListed) until the end.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/draw_check.h"

namespace vexaro::engine {

// Lines of 3 hits or more that the page lists one by one; beyond, it says how many more there are.
inline constexpr std::size_t kDrawPageListed = 10000;

enum class ReportStyle { Text, Json, Html };

class DrawReport {
  public:
    virtual ~DrawReport() = default;
    // Before the file is read; fileName as given.
    virtual void begin(const std::string& fileName, const Draw& draw) = 0;
    virtual void hit(const DrawHit& hit) = 0;
    virtual void end(const DrawTally& tally) = 0;
    // The file could not be read: the message says why.
    virtual void fail(const std::string& fileName, const std::string& message) = 0;
    // After the last file.
    virtual void finish() {}
};

std::unique_ptr<DrawReport> makeDrawReport(ReportStyle style, std::ostream& out);

// The sentence about combinations passed over for not being valid, naming the first; empty when
// there are none. The same in every report.
std::string invalidSentence(const std::string& fileName, const ReadTally& tally);

}  // namespace vexaro::engine

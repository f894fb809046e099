// A small model of the strict check: every line of the file in a string, every rule of its format
// (KORVAL numbers, LEGAL lines) applied in turn to each, every fault listed in line order. The fuzz
// target compares the check's findings, counts and notes with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/check/findings.h"

namespace vexaro::fuzz::model {

struct CheckExpectation {
    bool ok = false;
    std::string failure;
    check::FileHeading heading;
    std::vector<check::Finding> findings;  // every fault, not only the listed ones
    check::CheckSummary summary;
};

CheckExpectation check(const std::string& name, std::string_view bytes,
                       std::optional<check::FileFormat> format, std::uint64_t maxFaults);

}  // namespace vexaro::fuzz::model

// A small, slow model of the strict check, kept apart from its code: every line of the file in a
// string, every rule applied in turn, every fault listed in line order. The fuzz target compares
// the check's findings, counts and notes with it.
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

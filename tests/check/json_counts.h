// The "faults" and "warnings" members of a check's JSON document, with the counts a case is about
// and a zero for every other kind of the table: a test states what its file holds, and a kind added
// to the table changes no test but the one that holds the document's shape (json_report_test.cpp).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/check/fault_kinds.h"

namespace vexaro::check::testing {

inline std::string jsonKindCounts(
    const std::vector<std::pair<std::string_view, std::uint64_t>>& counted = {}) {
    for (const auto& given : counted) {
        const bool known = std::any_of(std::begin(kFaultKinds), std::end(kFaultKinds),
                                       [&](const FaultKindRow& row) { return row.key == given.first; });
        if (!known) ADD_FAILURE() << "no kind of the table has the key " << given.first;
    }
    std::string text;
    for (const Severity severity : {Severity::Fault, Severity::Warning}) {
        text += severity == Severity::Fault ? "\"faults\":{" : ",\"warnings\":{";
        const char* comma = "";
        for (const FaultKindRow& row : kFaultKinds) {
            if (row.severity != severity) continue;
            std::uint64_t count = 0;
            for (const auto& [key, given] : counted) {
                if (key == row.key) count = given;
            }
            text.append(comma).append("\"").append(row.key).append("\":").append(std::to_string(count));
            comma = ",";
        }
        text += "}";
    }
    return text;
}

}  // namespace vexaro::check::testing

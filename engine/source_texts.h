// What the window says about a file with faults: the box after the verification, the question
// before a conversion, and the name of the report kept beside the file.
#pragma once

#include <string>
#include <string_view>

#include "engine/check/source_verdict.h"

namespace vexaro::engine::texts {

inline constexpr std::string_view kFaultTitle = " VEXARO";
// Appended to the whole file name; no pattern of the file list shows such a name.
inline constexpr std::string_view kReportSuffix = ".informe.html";

std::string reportName(std::string_view fileName);

// The faults by kind, the first ones as the check words them, and whether to save the report.
std::string faultBoxPrompt(std::string_view fileName, const check::SourceVerdict& verdict);

// Asked before converting a file with faults.
std::string faultyConversionQuestion(std::string_view fileName, const check::SourceVerdict& verdict);

}  // namespace vexaro::engine::texts

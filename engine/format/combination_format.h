// The two layouts a combination file can hold, shared by the verification, the conversions and
// the check.
#pragma once

namespace vexaro::engine {

enum class CombinationFormat { Legal, Korval };

}  // namespace vexaro::engine

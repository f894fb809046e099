// vexaro-cli run in this process on a list of arguments: its exit status and what it wrote.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

namespace vexaro::cli {

struct Result {
    int status;
    std::string out;
    std::string errors;
    bool operator==(const Result&) const = default;
};

inline std::ostream& operator<<(std::ostream& stream, const Result& result) {
    return stream << "status " << result.status << ", out «" << result.out << "», errors «" << result.errors
                  << "»";
}

inline Result runTool(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream errors;
    const int status = run(arguments, out, errors);
    return {status, out.str(), errors.str()};
}

}  // namespace vexaro::cli

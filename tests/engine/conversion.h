// Runs one of the conversions on bytes, through real files in the current folder.
#pragma once

#include <string>

#include "runtime/input_file.h"
#include "runtime/output_file.h"
#include "tests/support/files.h"

namespace vexaro::engine {

template <typename Convert>
std::string convertBytes(const std::string& bytes, Convert convert) {
    testing::writeFile("IN", bytes);
    {
        runtime::InputFile input("IN");
        runtime::OutputFile output("OUT");
        convert(input, output);
        output.commit();
    }
    return testing::readFile("OUT");
}

}  // namespace vexaro::engine

// The shared state of the window's event handlers. It belongs to the window and lives as long as
// it; nothing in it is saved between runs.
#pragma once

#include <cstdint>
#include <string>

#include "engine/general_value.h"

namespace vexaro::engine {

struct FormState {
    // 1 when the last verification recognised a LEGAL file, 0 for a KORVAL file.
    std::int16_t legalFlag = 0;
    // The combination being converted; after a conversion, the last one it handled.
    GeneralValue num1;
    GeneralValue num2;
    GeneralValue num3;
    GeneralValue num4;
    GeneralValue num5;
    std::string num6;
    // Number of the input channel; the output channel is fileNumber + 1.
    int fileNumber = 0;
    // The count of combinations the last verification reported. 64 bits, so that a file of
    // billions of lines cannot overflow it.
    std::int64_t comboCount = 0;
    // Name of the file the last conversion wrote.
    std::string outputFile;
    // Name chosen in the file list at the last verification, exactly as listed; no folder.
    std::string selectedFile;
    // The last line read by the verification or the LEGAL reader: its first characters only,
    // so that a huge line is never held whole.
    std::string lineBuffer;

    int inputChannel() const { return fileNumber; }
    int outputChannel() const { return fileNumber + 1; }
};

}  // namespace vexaro::engine

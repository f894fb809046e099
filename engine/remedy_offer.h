// The remedies the window offers once Verificar has found faults: a file whose lines write six
// numbers with separators can be saved as LEGAL; any other file, as its corrected copy.
#pragma once

#include <string>

#include "engine/window_port.h"

namespace vexaro::engine {

// Asks whether to save the remedy that fits fileName; on Yes writes it, says what was written and
// refreshes the file list. Throws runtime::Failure when the remedy cannot be written.
void offerRemedy(const std::string& fileName, WindowPort& window);

namespace texts {
std::string correctedCopyQuestion(const std::string& fileName);
std::string importQuestion(const std::string& fileName);
}  // namespace texts

}  // namespace vexaro::engine

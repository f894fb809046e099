// The remedies the window offers once Verificar has found faults: a file whose lines write six
// numbers with separators can be saved as LEGAL; any other file, as its corrected copy.
#pragma once

#include <string>
#include <string_view>

#include "engine/loose_import.h"
#include "engine/window_port.h"

namespace vexaro::engine {

// Asks whether to save the remedy that fits fileName; on Yes writes it, says what was written and
// refreshes the file list. Throws runtime::Failure when the remedy cannot be written.
void offerRemedy(const std::string& fileName, WindowPort& window);

// The import as the window makes it: when the only lines refused are múltiples that would be taken
// whole, a box titled `title` asks whether they stand for all their combinations, and on Yes the
// file is imported so. Throws runtime::Failure as importLooseText does.
ImportResult importForWindow(const std::string& fileName, WindowPort& window, std::string_view title);

namespace texts {
std::string correctedCopyQuestion(const std::string& fileName);
std::string importQuestion(const std::string& fileName);
std::string multiplesQuestion(const std::string& fileName, const ImportResult& refused);
}  // namespace texts

}  // namespace vexaro::engine

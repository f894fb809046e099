// What the file list's menu does with the file chosen in it, the same in both windows: save its
// corrected copy, import it as LEGAL, split it, check it against a draw, show its statistics. Each
// shows its result in the two result lines or opens the page it wrote beside the file, and reads
// the file list again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/document_opener.h"
#include "engine/draw_check.h"
#include "engine/window_port.h"

namespace vexaro::engine {

// The menu's items; the window's table gives each its text and its accessible name.
enum class FileAction { SaveCorrectedCopy, ImportAsLegal, Split, DrawCheck, Statistics };

class FileActions {
  public:
    FileActions(WindowPort& window, DocumentOpener* opener) : window_(window), opener_(opener) {}

    // Each acts on window.chosenFileName() and throws runtime::Failure when a file cannot be read or
    // written. The corrected copy is written for any file, its faulty combinations set aside; the
    // import writes nothing when a line is refused; a split writes nothing for a file with faults
    // (a message box says why).
    void saveCorrectedCopy();
    void importAsLegal();
    void split(std::uint64_t maxPerPart);
    void checkDraw(const Draw& draw);
    void statistics();

  private:
    // The chosen name, or a message box asking for one and an empty string.
    std::string chosen();
    void openPage(const std::string& pageName);

    WindowPort& window_;
    DocumentOpener* opener_;
};

// What a window asks before an item acts, in its own dialogs; nothing when the user cancels. The
// work runs inside whileBusy, which shows the window's busy pointer meanwhile.
struct MenuQuestions {
    std::function<std::optional<std::uint64_t>()> partSize;
    std::function<std::optional<Draw>()> draw;
    std::function<void(const std::function<void()>& work)> whileBusy;
};

// The pages written beside the file: APUESTA.LOT gives APUESTA.LOT.sorteo.html and
// APUESTA.LOT.estadisticas.html.
std::string drawPageName(const std::string& fileName);
std::string statisticsPageName(const std::string& fileName);

}  // namespace vexaro::engine

/*
 * Carries window events and menu choices to the code that handles them, and reduces each to true
 * or false. Handler events go through runGuarded; list refreshes and file actions go through
 * failureMessageOf, whose message is shown in a critical box. A menu choice first collects its
 * answers, then runs its action through act inside whileBusy.
 */
#include "engine/session.h"

#include <optional>

#include "engine/failure_guard.h"
#include "engine/texts.h"
#include "runtime/message_box.h"

namespace vexaro::engine {

bool Session::raise(Event event) {
    switch (event) {
        case Event::Form_Load:
            return handlers_.runGuarded(&FormHandlers::Form_Load);
        case Event::File1_Click:
            return handlers_.runGuarded(&FormHandlers::File1_Click);
        case Event::Command2_Click:
            return handlers_.runGuarded(&FormHandlers::Command2_Click);
        case Event::Command1_Click:
            return handlers_.runGuarded(&FormHandlers::Command1_Click);
        case Event::Command3_Click:
            return handlers_.runGuarded(&FormHandlers::Command3_Click);
        case Event::Command4_Click:
            return handlers_.runGuarded(&FormHandlers::Command4_Click);
        case Event::Image2_Click:
            return webLink_.runGuarded(&WebLink::Image2_Click);
        case Event::Label1_Click:
            return webLink_.runGuarded(&WebLink::Label1_Click);
        case Event::Drive1_Change:
        case Event::Dir1_Change: {
            // A list that cannot be read again is shown as a failing handler is; the window goes on.
            const std::optional<std::string> failure =
                failureMessageOf([this] { window_.refreshFileList(); });
            if (!failure) return true;
            window_.messageBox().show(*failure, runtime::MessageBoxStyle::kCritical, texts::kFailureTitle);
            return false;
        }
    }
    // Every case above returns, so only a value without a case gets here; nothing ran, and it
    // counts as failed.
    return false;
}

bool Session::act(const std::function<void(FileActions&)>& action) {
    // An empty result means the action ended without failure; otherwise it holds the text to show.
    const std::optional<std::string> failure = failureMessageOf([&] { action(fileActions_); });
    if (!failure) return true;
    window_.messageBox().show(*failure, runtime::MessageBoxStyle::kCritical, texts::kFailureTitle);
    return false;
}

bool Session::runMenuItem(FileAction item, const MenuQuestions& ask) {
    // Starts true because a cancelled question never reaches busy, and cancelling is not a
    // failure.
    bool done = true;
    // The callback given to whileBusy returns nothing, so act's result comes out through done. It
    // must run before whileBusy returns, since done is read right after. A failure's message box
    // is shown by act, still inside the busy callback.
    const auto busy = [&](const std::function<void(FileActions&)>& action) {
        ask.whileBusy([&] { done = act(action); });
    };
    switch (item) {
        case FileAction::SaveCorrectedCopy:
            busy([](FileActions& actions) { actions.saveCorrectedCopy(); });
            return done;
        case FileAction::ImportAsLegal:
            busy([](FileActions& actions) { actions.importAsLegal(); });
            return done;
        case FileAction::Split: {
            // Asked before busy starts, so the window is not marked busy while the user answers;
            // no value means cancelled.
            const std::optional<std::uint64_t> size = ask.partSize();
            if (size) busy([&](FileActions& actions) { actions.split(*size); });
            return done;
        }
        case FileAction::DrawCheck: {
            const std::optional<Draw> draw = ask.draw();
            if (draw) busy([&](FileActions& actions) { actions.checkDraw(*draw); });
            return done;
        }
        case FileAction::Statistics:
            busy([](FileActions& actions) { actions.statistics(); });
            return done;
    }
    return false;
}

}  // namespace vexaro::engine

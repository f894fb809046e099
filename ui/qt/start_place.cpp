#include "ui/qt/start_place.h"

#include <system_error>

#include "runtime/failure.h"
#include "runtime/messages.h"

namespace vexaro::ui {

StartPlace startPlaceFor(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) return {};
    const std::filesystem::path given(arguments.front());
    std::error_code error;
    if (std::filesystem::is_directory(given, error)) return {given, {}};
    // A file, or a name that is not there (yet): its folder, with the name chosen if it is listed.
    return {given.parent_path(), given.filename().string()};
}

std::string enterStartPlace(const StartPlace& place) {
    if (place.folder.empty()) return place.chosenFile;
    std::error_code error;
    std::filesystem::current_path(place.folder, error);
    if (error)
        throw runtime::Failure(runtime::messages::cannotEnterFolder(place.folder.string(), error.value()));
    return place.chosenFile;
}

}  // namespace vexaro::ui

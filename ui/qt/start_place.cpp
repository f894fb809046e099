#include "ui/qt/start_place.h"

#include "runtime/failure.h"
#include "runtime/file_status.h"
#include "runtime/messages.h"

namespace vexaro::ui {

StartPlace startPlaceFor(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments.front().empty()) return {};
    const std::string& given = arguments.front();
    if (runtime::fileStatus(given).kind == runtime::FileKind::Folder) return {given, {}};
    // A file, or a name that is not there (yet): its folder, with the name chosen if it is listed.
    // The root keeps its slash.
    const std::size_t cut = given.rfind('/');
    if (cut == std::string::npos) return {{}, given};
    return {given.substr(0, cut == 0 ? 1 : cut), given.substr(cut + 1)};
}

std::string enterStartPlace(const StartPlace& place) {
    if (place.folder.empty()) return place.chosenFile;
    const int error = runtime::enterFolder(place.folder);
    if (error != 0) throw runtime::Failure(runtime::messages::cannotEnterFolder(place.folder, error));
    return place.chosenFile;
}

}  // namespace vexaro::ui

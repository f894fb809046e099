/*
 * Lets files being read and outputs being written learn of each other, whichever starts first. A
 * ReadingMark enters its file with every live writer and in the open table; a new writer copies
 * that table before joining the list. Both happen under tableMutex, so no file slips between the
 * two steps.
 */
#include "runtime/files_read.h"

#include <algorithm>
#include <map>

namespace vexaro::runtime {

namespace {

// Outputs may be made on one thread and files read on another (a test's helper thread): one lock.
std::mutex tableMutex;
std::map<unsigned long long, FileRead> openFiles;
std::vector<FilesReadWhileWriting*> writers;
unsigned long long lastId = 0;

}  // namespace

ReadingMark::ReadingMark(const struct stat& opened, std::string fileName) {
    FileRead read{opened.st_dev, opened.st_ino, std::move(fileName)};
    const std::lock_guard<std::mutex> lock(tableMutex);
    for (FilesReadWhileWriting* writer : writers) writer->add(read);
    // Ids start at 1, leaving 0 to a default-made mark, whose destructor then does nothing.
    id_ = ++lastId;
    openFiles.emplace(id_, std::move(read));
}

ReadingMark::~ReadingMark() {
    if (id_ == 0) return;
    const std::lock_guard<std::mutex> lock(tableMutex);
    // Writers keep their own copies, so they still know the file after it closes.
    openFiles.erase(id_);
}

FilesReadWhileWriting::FilesReadWhileWriting() {
    const std::lock_guard<std::mutex> lock(tableMutex);
    for (const auto& [id, read] : openFiles) add(read);
    writers.push_back(this);
}

FilesReadWhileWriting::~FilesReadWhileWriting() {
    const std::lock_guard<std::mutex> lock(tableMutex);
    writers.erase(std::remove(writers.begin(), writers.end(), this), writers.end());
}

void FilesReadWhileWriting::add(const FileRead& read) {
    // Taken after tableMutex when called from this file; keep that order to avoid deadlock.
    const std::lock_guard<std::mutex> lock(mutex_);
    // A file read again (the check's second pass) is kept once.
    const bool known = std::any_of(files_.begin(), files_.end(), [&](const FileRead& kept) {
        return kept.device == read.device && kept.inode == read.inode && kept.fileName == read.fileName;
    });
    if (!known) files_.push_back(read);
}

std::vector<FileRead> FilesReadWhileWriting::files() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return files_;
}

}  // namespace vexaro::runtime

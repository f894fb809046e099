// The findings in JSON, for scripts: one document {"files":[...]} holding an object per file, or
// one object per file on a line of its own for streaming. Written as the check goes, so listing
// many faults takes no memory.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/check/report.h"

namespace vexaro::check {

// A JSON string literal, quotes included. Bytes that are not valid UTF-8 are taken as Latin-1,
// the character set of the files' home system.
std::string jsonString(std::string_view text);

// True when every byte of text belongs to a valid UTF-8 sequence.
bool isValidUtf8(std::string_view text);

enum class JsonLayout { Document, Lines };

class JsonReport : public Report {
  public:
    JsonReport(std::ostream& out, JsonLayout layout) : out_(out), layout_(layout) {}

    void begin(const FileHeading& heading) override;
    void finding(const Finding& finding) override;
    void end(const CheckSummary& summary) override;
    void fail(const std::string& fileName, const std::string& message) override;
    void finish() override;

  private:
    // The start of a file's object: "file", and its exact bytes when the name is not UTF-8.
    void openFile(const std::string& fileName);
    void closeFile();

    std::ostream& out_;
    const JsonLayout layout_;
    std::size_t files_ = 0;
    FileHeading heading_;
    bool open_ = false;  // a document has begun and is not yet closed
    bool firstFinding_ = true;
};

}  // namespace vexaro::check

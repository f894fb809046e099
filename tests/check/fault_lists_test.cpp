// Every document that lists the kinds of faults and warnings lists the table's, word for word:
// check --help (made from the table), the manual page, LEEME.txt of the Windows download and
// docs/VERIFICATION.md. A kind added to the table without its line in them fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "engine/check/fault_kinds.h"

namespace vexaro::check {
namespace {

std::string readSource(const std::string& path) {
    std::ifstream in(std::string(VEXARO_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The running text of a document: roff requests dropped, lines joined, blanks and list marks
// made single spaces, so that a kind wrapped over two lines still reads as one.
std::string runningText(const std::string& document) {
    std::string joined;
    std::istringstream lines(document);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with(".")) continue;
        joined += line + " ";
    }
    std::string text;
    for (const char c : joined) {
        if (c == ' ' || c == '\t') {
            if (!text.empty() && text.back() != ' ') text += ' ';
        } else {
            text += c;
        }
    }
    return text;
}

// The kinds a document lists: every fault, and unless faultsOnly the warnings and the notes.
std::vector<std::string_view> kindsListed(bool faultsOnly) {
    std::vector<std::string_view> kinds;
    for (const FaultKindRow& row : kFaultKinds) {
        if (!faultsOnly || row.severity == Severity::Fault) kinds.push_back(row.what);
    }
    if (!faultsOnly) kinds.push_back(kNotesWhat);
    return kinds;
}

TEST(FaultLists, EveryDocumentListsEveryKindOfTheTable) {
    std::ostringstream out;
    std::ostringstream errors;
    ASSERT_EQ(cli::run({"check", "--help"}, out, errors), 0);
    const struct {
        const char* name;
        std::string text;
    } documents[] = {
        {"check --help", out.str()},
        {"packaging/man/vexaro-cli.1", readSource("packaging/man/vexaro-cli.1")},
        {"packaging/windows/LEEME.txt", readSource("packaging/windows/LEEME.txt")},
        {"docs/VERIFICATION.md", readSource("docs/VERIFICATION.md")},
    };
    for (const auto& document : documents) {
        ASSERT_FALSE(document.text.empty()) << document.name;
        const std::string text = runningText(document.text);
        // LEEME.txt is for the window, which names faults only.
        const bool faultsOnly = std::string(document.name).ends_with("LEEME.txt");
        for (const std::string_view kind : kindsListed(faultsOnly)) {
            EXPECT_NE(text.find(kind), std::string::npos) << document.name << " lacks: " << kind;
        }
    }
}

}  // namespace
}  // namespace vexaro::check

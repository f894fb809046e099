// Every document that lists the kinds of faults and warnings lists the table's, whole, in its order and word
// for word: check --help (made from the table), the manual page, LEEME.txt of the Windows download and
// docs/VERIFICATION.md. A kind added to the table without its line in them fails here.
#include <gtest/gtest.h>

#include <algorithm>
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

// The bulleted lists of a document, each item's text on one line with single spaces: a manual
// page's ".IP \(bu" items up to the next request, and the "- " items of the others with their
// deeper-indented continuation lines. A list ends at anything else, or at a bullet of another depth.
std::vector<std::vector<std::string>> listsOf(const std::string& document) {
    std::vector<std::vector<std::string>> lists;
    std::istringstream lines(document);
    std::string line;
    bool inItem = false;
    std::size_t depth = 0;
    const auto append = [&](std::string_view words) {
        std::string& item = lists.back().back();
        for (const char c : words) {
            if (c == ' ' || c == '\t') {
                if (!item.empty() && item.back() != ' ') item += ' ';
            } else {
                item += c;
            }
        }
        if (!item.empty() && item.back() != ' ') item += ' ';
    };
    const auto startItem = [&](std::size_t itemDepth) {
        if (!inItem || itemDepth != depth) lists.emplace_back();
        lists.back().emplace_back();
        inItem = true;
        depth = itemDepth;
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Any other request of a manual page ends an item, as a line that is not indented does.
        const std::size_t indent = line.starts_with(".") ? std::string::npos : line.find_first_not_of(' ');
        if (line.starts_with(".IP \\(bu")) {
            startItem(0);
        } else if (indent != std::string::npos && line.compare(indent, 2, "- ") == 0) {
            startItem(indent + 1);
            append(std::string_view(line).substr(indent + 2));
        } else if (inItem && indent != std::string::npos && (depth == 0 || indent >= depth)) {
            append(line);
        } else {
            inItem = false;
        }
    }
    for (auto& list : lists) {
        for (std::string& item : list) {
            if (!item.empty() && item.back() == ' ') item.pop_back();
        }
    }
    return lists;
}

// The lists a document holds of the table: the faults, and unless faultsOnly the warnings and the
// notes, each whole and in the table's order.
std::vector<std::vector<std::string>> listsOfTheTable(bool faultsOnly) {
    std::vector<std::vector<std::string>> lists(faultsOnly ? 1 : 3);
    for (const FaultKindRow& row : kFaultKinds) {
        if (row.severity == Severity::Fault)
            lists[0].emplace_back(row.what);
        else if (!faultsOnly)
            lists[1].emplace_back(row.what);
    }
    if (!faultsOnly) lists[2].emplace_back(kNotesWhat);
    return lists;
}

TEST(FaultLists, EveryDocumentListsTheKindsOfTheTable) {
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
        const std::vector<std::vector<std::string>> lists = listsOf(document.text);
        // LEEME.txt is for the window, which names faults only.
        const bool faultsOnly = std::string(document.name).ends_with("LEEME.txt");
        for (const std::vector<std::string>& list : listsOfTheTable(faultsOnly)) {
            const bool listed = std::find(lists.begin(), lists.end(), list) != lists.end();
            std::string wanted;
            for (const std::string& item : list) wanted += "\n  - " + item;
            EXPECT_TRUE(listed) << document.name << " lacks this list, whole and in this order:" << wanted;
        }
    }
}

// A list that lacks a kind, holds one more, or has them in another order is told apart.
TEST(FaultLists, ListsAreReadWholeFromEachLayout) {
    const struct {
        const char* layout;
        std::string document;
        std::vector<std::vector<std::string>> lists;
    } cases[] = {
        {"help",
         "Fallos:\n  - una línea\n    larga\n  - otra\nAvisos:\n  - un aviso\n",
         {{"una línea larga", "otra"}, {"un aviso"}}},
        {"manual",
         ".RS\n.IP \\(bu 2\nuna línea\n.IP \\(bu 2\notra\n.RE\nUn\n.RS\n.IP \\(bu 2\nun aviso\n.RE\n",
         {{"una línea", "otra"}, {"un aviso"}}},
        {"markdown",
         "- **Faults**:\n  - una línea\n  - otra\n- **Warnings**:\n  - un aviso\n\nText.\n",
         {{"**Faults**:"}, {"una línea", "otra"}, {"**Warnings**:"}, {"un aviso"}}},
        {"text", "Son fallos:\r\n  - una línea\r\n    larga\r\nSi encuentra\r\n", {{"una línea larga"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(listsOf(c.document), c.lists) << c.layout;
}

}  // namespace
}  // namespace vexaro::check

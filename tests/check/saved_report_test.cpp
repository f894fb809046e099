// The report the window saves after Yes is check --html's page, byte for byte, made from the
// verification's own read when that read kept all the page lists; a repeated combination among
// them (its first line is not known in one pass) or a file written meanwhile reads the file again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/document_opener.h"
#include "engine/form_handlers.h"
#include "engine/form_state.h"
#include "runtime/channels.h"
#include "tests/check/check_runs.h"
#include "tests/support/failing_calls.h"
#include "tests/support/fake_window.h"
#include "tests/support/files.h"

namespace vexaro::check {
namespace {

using testing::runCheck;
using vexaro::testing::FailingCalls;
using vexaro::testing::readFile;
using vexaro::testing::TemporaryFolder;
using vexaro::testing::writeFile;

// Notes how many reads had been made at each box, and runs atFirstBox at the first.
class CountingWindow : public vexaro::testing::FakeWindow {
  public:
    explicit CountingWindow(const FailingCalls& calls) : calls_(calls) {}
    int show(std::string_view prompt, int style, std::string_view title) override {
        readsAtBox.push_back(calls_.reads);
        if (readsAtBox.size() == 1 && atFirstBox) atFirstBox();
        return FakeWindow::show(prompt, style, title);
    }
    std::vector<int> readsAtBox;
    std::function<void()> atFirstBox;

  private:
    const FailingCalls& calls_;
};

// Notes how many reads had been made when the saved page is handed over to be opened.
class CountingOpener : public engine::DocumentOpener {
  public:
    explicit CountingOpener(const FailingCalls& calls) : calls_(calls) {}
    void openDocument(const std::string&) override { readsAtOpen = calls_.reads; }
    int readsAtOpen = -1;

  private:
    const FailingCalls& calls_;
};

std::string repeated(const std::string& line, int times) {
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += line;
    return bytes;
}

struct SavedReportCase {
    const char* description;
    const char* name;
    std::string bytes;
    bool readsAgain;
};

const SavedReportCase kSavedReportCases[] = {
    {"one fault", "A.ASC", "010203040550\r\n010203040506\r\n", false},
    {"faults and warnings in KORVAL", "B.LOT",
     "\xEF\xBB\xBF"
     "01\r\n02\r\n03\r\n04\r\n05\r\n50\r\n\r\n07\r\n08\r\n09\r\n10\r\n11\r\n",
     false},
    {"a repeat after the fault", "A.ASC", "010203040550\r\n010203040506\r\n060504030201\r\n", true},
    {"a repeat before the fault", "A.ASC", "010203040506\r\n060504030201\r\n010203040550\r\n", true},
    {"more faults than the check's first pass keeps", "A.ASC", repeated("010203040550\r\n", 5000), false},
    {"more faults than the page lists", "A.ASC", repeated("010203040550\r\n", 10001), false},
};

TEST(SavedReport, IsCheckHtmlsPageReadOnceUnlessARepeatIsListed) {
    for (const SavedReportCase& c : kSavedReportCases) {
        TemporaryFolder folder;
        writeFile(c.name, c.bytes);
        FailingCalls calls;
        std::string page;
        int readsAfterBox = 0;
        {
            const runtime::ScopedSystemCalls installed(calls);
            engine::FormState state;
            CountingWindow window(calls);
            runtime::ChannelTable channels;
            engine::FormHandlers handlers(state, window, channels);
            CountingOpener opener(calls);
            handlers.setDocumentOpener(&opener);
            handlers.Form_Load();
            window.chosen = c.name;
            window.answers = {runtime::kButtonYes};  // the report; No to the corrected copy
            ASSERT_TRUE(handlers.runGuarded(&engine::FormHandlers::Command2_Click)) << c.description;
            // From the Yes to the report's box until the page is saved.
            ASSERT_FALSE(window.readsAtBox.empty()) << c.description;
            readsAfterBox = opener.readsAtOpen - window.readsAtBox[0];
        }
        page = readFile(std::string(c.name) + ".informe.html");
        const std::string expected = runCheck({"--html", c.name}).out;
        // Whole pages compared; a diff of megabytes would not be read.
        EXPECT_TRUE(page == expected)
            << c.description << ": " << page.size() << " bytes, not " << expected.size();
        EXPECT_EQ(readsAfterBox > 0, c.readsAgain) << c.description << ": " << readsAfterBox << " reads";
    }
}

// Written while the box asks: the page tells what the file holds now, not what was verified.
TEST(SavedReport, AFileWrittenSinceTheVerificationIsReadAgain) {
    TemporaryFolder folder;
    writeFile("A.ASC", "010203040550\r\n");
    FailingCalls calls;
    engine::FormState state;
    CountingWindow window(calls);
    window.atFirstBox = [] { writeFile("A.ASC", "010203040551\r\n000203040506\r\n"); };
    runtime::ChannelTable channels;
    engine::FormHandlers handlers(state, window, channels);
    handlers.Form_Load();
    window.chosen = "A.ASC";
    window.answers = {runtime::kButtonYes};
    ASSERT_TRUE(handlers.runGuarded(&engine::FormHandlers::Command2_Click));
    EXPECT_EQ(readFile("A.ASC.informe.html"), runCheck({"--html", "A.ASC"}).out);
}

}  // namespace
}  // namespace vexaro::check

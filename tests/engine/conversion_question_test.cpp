// The fault question comes once the file is checked and converted into the temporary output, and
// before that output is put in place. What the user sees and what is left on disk must be as if
// the question had come first: No writes nothing and shows nothing else, whatever the conversion
// met; Yes shows the conversion's failure, if any; a target already there stays as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/form_handlers.h"
#include "engine/form_state.h"
#include "runtime/channels.h"
#include "runtime/message_box.h"
#include "runtime/system_calls.h"
#include "tests/support/failing_calls.h"
#include "tests/support/fake_window.h"
#include "tests/support/files.h"

namespace vexaro::engine {
namespace {

using vexaro::testing::FailingCalls;
using vexaro::testing::listFolder;
using vexaro::testing::readFile;
using vexaro::testing::TemporaryFolder;
using vexaro::testing::writeFile;

constexpr int kQuestion = runtime::MessageBoxStyle::kExclamationYesNoDefaultNo;
constexpr int kFailure = runtime::MessageBoxStyle::kCritical;

enum class Target { OldFile, Folder };

struct QuestionCase {
    const char* what;
    std::string source;      // A.ASC, converted by Command3 into A.ASC.LOT
    Target target;           // what is at A.ASC.LOT before
    int writeError;          // the output's writes fail with it (0: they do not)
    int answer;              // to the fault question
    bool succeeds;           // what runGuarded returns
    std::vector<int> boxes;  // the styles shown after the naming warning
    std::string after;       // A.ASC.LOT afterwards, when it is a file
};

const std::string kFaulty = "010203040550\r\n";  // 50 is out of range
const std::string kClean = "010203040506\r\n";
const std::string kOld = "VIEJO\r\n";
const std::string kFaultyConverted = "01\r\n02\r\n03\r\n04\r\n05\r\n50\r\n";

const QuestionCase kCases[] = {
    {"No keeps the old target", kFaulty, Target::OldFile, 0, runtime::kButtonNo, true, {kQuestion}, kOld},
    {"Yes replaces it",
     kFaulty,
     Target::OldFile,
     0,
     runtime::kButtonYes,
     true,
     {kQuestion},
     kFaultyConverted},
    {"No to a write that fails shows only the question",
     kFaulty,
     Target::OldFile,
     ENOSPC,
     runtime::kButtonNo,
     true,
     {kQuestion},
     kOld},
    {"Yes to a write that fails shows the question, then the failure",
     kFaulty,
     Target::OldFile,
     ENOSPC,
     runtime::kButtonYes,
     false,
     {kQuestion, kFailure},
     kOld},
    {"a clean file whose write fails shows the failure alone",
     kClean,
     Target::OldFile,
     ENOSPC,
     runtime::kButtonYes,
     false,
     {kFailure},
     kOld},
    {"No to an output that cannot be opened shows only the question",
     kFaulty,
     Target::Folder,
     0,
     runtime::kButtonNo,
     true,
     {kQuestion},
     ""},
    {"Yes to an output that cannot be opened shows the question, then the failure",
     kFaulty,
     Target::Folder,
     0,
     runtime::kButtonYes,
     false,
     {kQuestion, kFailure},
     ""},
};

TEST(ConversionQuestion, WhatIsShownAndLeftIsAsIfTheQuestionCameFirst) {
    for (const QuestionCase& c : kCases) {
        TemporaryFolder folder;
        writeFile("A.ASC", c.source);
        if (c.target == Target::OldFile)
            writeFile("A.ASC.LOT", kOld);
        else
            std::filesystem::create_directory("A.ASC.LOT");
        FormState state;
        vexaro::testing::FakeWindow window;
        runtime::ChannelTable channels;
        FormHandlers handlers(state, window, channels);
        handlers.Form_Load();
        state.selectedFile = "A.ASC";
        window.answers = {c.answer};

        FailingCalls calls;
        calls.writeError = c.writeError;
        bool succeeded = false;
        {
            runtime::ScopedSystemCalls scoped(calls);
            succeeded = handlers.runGuarded(&FormHandlers::Command3_Click);
        }
        EXPECT_EQ(succeeded, c.succeeds) << c.what;
        std::vector<int> styles;
        for (std::size_t i = 1; i < window.boxes.size(); ++i) styles.push_back(window.boxes[i].style);
        EXPECT_EQ(styles, c.boxes) << c.what;
        EXPECT_EQ(handlers.conversionDeclined(), c.answer == runtime::kButtonNo && c.source == kFaulty)
            << c.what;
        // Nothing else in the folder: no temporary left behind.
        EXPECT_EQ(listFolder(), "A.ASC\nA.ASC.LOT\n") << c.what;
        if (c.target == Target::OldFile) {
            EXPECT_EQ(readFile("A.ASC.LOT"), c.after) << c.what;
        }
    }
}

}  // namespace
}  // namespace vexaro::engine

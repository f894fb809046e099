// The window's handlers in one long session: 10,000 verifications and 10,000 conversions (kOperations), some
// of them failing, must leave as many descriptors open as before and memory where it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/form_handlers.h"
#include "engine/form_state.h"
#include "runtime/channels.h"
#include "runtime/system_calls.h"
#include "tests/load/load_support.h"
#include "tests/support/fake_window.h"
#include "tests/support/files.h"

namespace vexaro::load {
namespace {

using engine::FormHandlers;
using vexaro::testing::readFile;
using vexaro::testing::writeFile;

constexpr int kRounds = kOperations;
constexpr int kWarmUpRounds = 200;
constexpr std::uint64_t kMemorySlack = 2u << 20;

const std::string kKorval = "03\r\n11\r\n19\r\n27\r\n38\r\n45\r\n5\r\n12\r\n23\r\n31\r\n40\r\n49\r\n";
const std::string kLegal = "031119273845\r\n051223314049\r\n";

class Session {
  public:
    Session() { handlers_.Form_Load(); }

    // One verification and the conversion it enables. Every 50th round converts a file that ends
    // inside a combination, and every 70th verifies a file that is not there: both fail.
    void round(int i) {
        const char* name = i % 50 == 0 ? "INCOMPLETA.LOT" : i % 2 == 0 ? "APUESTA.LOT" : "SORTEO.ASC";
        if (i % 70 == 0) name = "NO-ESTA.LOT";
        window_.chosen = name;
        // The cut file has a fault: no report is saved, no corrected copy, and it is converted all
        // the same.
        window_.answers = {runtime::kButtonNo, runtime::kButtonNo, runtime::kButtonYes};
        const bool verified = handlers_.runGuarded(&FormHandlers::Command2_Click);
        ASSERT_EQ(verified, i % 70 != 0) << name << " at round " << i;
        if (verified) {
            const bool converted = handlers_.runGuarded(
                window_.command1Enabled ? &FormHandlers::Command1_Click : &FormHandlers::Command3_Click);
            ASSERT_EQ(converted, i % 50 != 0) << name << " at round " << i;
        }
        // The fake window keeps every box it was shown; the real one shows it and forgets it.
        window_.boxes.clear();
    }

  private:
    engine::FormState state_;
    vexaro::testing::FakeWindow window_;
    runtime::ChannelTable channels_;
    FormHandlers handlers_{state_, window_, channels_};
};

TEST(HandlersLoad, ThousandsOfVerificationsAndConversionsKeepDescriptorsAndMemoryFlat) {
    QuickFolder folder;
    writeFile("APUESTA.LOT", kKorval);
    writeFile("SORTEO.ASC", kLegal);
    writeFile("INCOMPLETA.LOT", kKorval + "07\r\n");
    QuickSyncCalls calls;
    runtime::ScopedSystemCalls installed(calls);
    Session session;
    for (int i = 1; i <= kWarmUpRounds; ++i) ASSERT_NO_FATAL_FAILURE(session.round(i));
    const std::size_t descriptors = openDescriptors();
    const std::uint64_t memory = residentBytes();
    for (int i = 1; i <= kRounds; ++i) ASSERT_NO_FATAL_FAILURE(session.round(i));
    const std::uint64_t memoryAfter = residentBytes();

    EXPECT_EQ(openDescriptors(), descriptors);
    std::printf(
        "[ figures  ] %d rounds: %zu descriptors before and after, resident memory %.2f MiB -> %.2f MiB\n",
        kRounds, descriptors, static_cast<double>(memory) / 1048576.0,
        static_cast<double>(memoryAfter) / 1048576.0);
    if (kMemoryGrowsByDesign) {
        std::printf("[ note     ] memory not compared: the sanitizer keeps freed memory in quarantine\n");
    } else {
        EXPECT_LE(memoryAfter, memory + kMemorySlack);
    }
    EXPECT_EQ(readFile("APUESTA.LOT.ASC"), "031119273845\r\n051223314049\r\n");
    EXPECT_EQ(readFile("SORTEO.ASC.LOT"), kKorval.substr(0, 24) + "05\r\n12\r\n23\r\n31\r\n40\r\n49\r\n");
    EXPECT_EQ(vexaro::testing::listFolder(),
              "APUESTA.LOT\nAPUESTA.LOT.ASC\nINCOMPLETA.LOT\nSORTEO.ASC\nSORTEO.ASC.LOT\n");
}

}  // namespace
}  // namespace vexaro::load

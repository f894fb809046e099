/*
 * Checks ChannelTable with real files in a temporary folder: which number it offers next, which
 * calls throw Failure, and what closing or abandoning does to a file being written. Each test
 * builds its own table, so numbering starts at 1 again.
 */
#include "runtime/channels.h"

#include <gtest/gtest.h>

#include "runtime/failure.h"
#include "tests/support/files.h"

namespace vexaro::runtime {
namespace {

using testing::listFolder;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

TEST(ChannelTable, FirstFreeIsTheLowestClosedNumber) {
    TemporaryFolder folder;
    writeFile("A.LOT", "05\r\n");
    ChannelTable channels;
    EXPECT_EQ(channels.firstFree(), 1);
    channels.openInput(1, "A.LOT");
    channels.openInput(2, "A.LOT");
    EXPECT_EQ(channels.firstFree(), 3);
    // Channel 2 stays open, so the lowest gap, 1, must come back rather than 3.
    channels.close(1);
    EXPECT_EQ(channels.firstFree(), 1);
    channels.close(2);
    EXPECT_FALSE(channels.isOpen(2));
}

TEST(ChannelTable, ClosingAChannelThatIsNotOpenIsIgnored) {
    ChannelTable channels;
    EXPECT_NO_THROW(channels.close(1));
    EXPECT_NO_THROW(channels.close(0));
    EXPECT_NO_THROW(channels.close(9999));
    EXPECT_EQ(channels.firstFree(), 1);
}

TEST(ChannelTable, AnOpenChannelCannotBeOpenedAgain) {
    TemporaryFolder folder;
    writeFile("A.LOT", "05\r\n");
    ChannelTable channels;
    channels.openInput(1, "A.LOT");
    EXPECT_THROW(channels.openOutput(1, "B.ASC"), Failure);
    // Channel 1 is open for input, so asking for its output fails, just as asking for the input of
    // channel 2, which was never opened.
    EXPECT_THROW(channels.output(1), Failure);
    EXPECT_THROW(channels.input(2), Failure);
}

TEST(ChannelTable, CloseCommitsOutputAndAbandonAllDiscardsIt) {
    TemporaryFolder folder;
    writeFile("A.LOT", "05\r\n");
    ChannelTable channels;
    channels.openInput(1, "A.LOT");
    channels.openOutput(2, "A.LOT.ASC");
    channels.output(2).write("x\r\n");
    channels.close(1);
    channels.close(2);
    EXPECT_EQ(readFile("A.LOT.ASC"), "x\r\n");

    // The second round writes to the name committed above: abandoning must leave the old x in
    // place, and the listing proves that no partial file stays behind.
    channels.openInput(1, "A.LOT");
    channels.openOutput(2, "A.LOT.ASC");
    channels.output(2).write("y\r\n");
    channels.abandonAll();
    EXPECT_FALSE(channels.isOpen(1));
    EXPECT_FALSE(channels.isOpen(2));
    EXPECT_EQ(readFile("A.LOT.ASC"), "x\r\n");
    EXPECT_EQ(listFolder(), "A.LOT\nA.LOT.ASC\n");
}

}  // namespace
}  // namespace vexaro::runtime

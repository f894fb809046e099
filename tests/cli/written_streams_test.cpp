/*
 * Drives WrittenStreams over pairs of in-memory streams, each time in an inner scope, so that its
 * destructor has run before the results are compared. One test sends a large text and checks that
 * every byte arrives and that the output stream has its own buffer back. The other puts a buffer
 * that fills up behind one of the two streams, and checks that intact() turns false and that the
 * cause reaches the error stream once, however often intact() is called.
 */
#include "cli/written_streams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>

namespace vexaro::cli {
namespace {

// Takes the first `room` bytes, then fails every write with the given error, as a full disk does.
class FillingBuffer : public std::stringbuf {
  public:
    FillingBuffer(std::size_t room, int errorNumber) : room_(room), errorNumber_(errorNumber) {}

  protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        // With room for 3, a write of 14 bytes takes 3 and leaves room_ at 0, so later writes take
        // nothing. The minimum also keeps the unsigned subtraction below from wrapping.
        const std::streamsize taken = std::min<std::streamsize>(size, static_cast<std::streamsize>(room_));
        room_ -= static_cast<std::size_t>(taken);
        std::stringbuf::xsputn(data, taken);
        // Set after the base call, so that nothing in between can overwrite it. The short count
        // returned is what tells the stream that the write failed.
        if (taken < size) errno = errorNumber_;
        return taken;
    }

  private:
    std::size_t room_;
    int errorNumber_;
};

TEST(WrittenStreams, EveryByteReachesTheStreamsAndTheirBuffersComeBack) {
    std::ostringstream out;
    std::ostringstream errors;
    std::streambuf* const outTarget = out.rdbuf();
    const std::string big(200'000, 'x');
    {
        WrittenStreams streams(out, errors);
        out << "una\n" << big;
        errors << "aviso\n";
        EXPECT_TRUE(streams.intact());
        // Comes after the last intact() call, so the guard must still deliver what is written
        // between that call and its own end.
        out << "fin\n";
    }
    EXPECT_EQ(out.rdbuf(), outTarget);
    EXPECT_EQ(out.str(), "una\n" + big + "fin\n");
    EXPECT_EQ(errors.str(), "aviso\n");
}

TEST(WrittenStreams, TheFirstFailedWriteIsReportedOnceWithItsCause) {
    const struct {
        const char* what;
        int errorNumber;
        bool onOutput;
        std::string report;
    } cases[] = {
        {"a full disk", ENOSPC, true,
         "vexaro-cli: Error al escribir en la salida estándar: no queda espacio en el disco\n"},
        {"a disk error", EIO, true,
         "vexaro-cli: Error al escribir en la salida estándar: error de lectura o escritura en el disco\n"},
        {"no cause given", 0, true, "vexaro-cli: Error al escribir en la salida estándar\n"},
        // The report itself goes to the failing standard error, so nothing more arrives there.
        {"standard error", ENOSPC, false, ""},
    };
    for (const auto& c : cases) {
        FillingBuffer filling(3, c.errorNumber);
        std::ostringstream good;
        std::ostringstream report;
        std::ostream failing(&filling);
        std::ostream& out = c.onOutput ? failing : good;
        std::ostream& errors = c.onOutput ? static_cast<std::ostream&>(report) : failing;
        {
            WrittenStreams streams(out, errors);
            out << "combinaciones\n";
            errors << "aviso\n";
            EXPECT_FALSE(streams.intact()) << c.what;
            EXPECT_FALSE(streams.intact()) << c.what;
        }
        // The first three bytes are what the full buffer had room for; anything after them would
        // be a report that got through.
        const std::string written = c.onOutput ? report.str() : filling.str().substr(3);
        EXPECT_EQ(written, c.onOutput ? "aviso\n" + c.report : "") << c.what;
        EXPECT_EQ(filling.str().substr(0, 3), c.onOutput ? "com" : "avi") << c.what;
    }
}

}  // namespace
}  // namespace vexaro::cli

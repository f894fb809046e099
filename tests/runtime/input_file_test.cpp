#include "runtime/input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "runtime/failure.h"
#include "tests/support/failing_calls.h"
#include "tests/support/files.h"
#include "tests/support/piped_input.h"

namespace vexaro::runtime {
namespace {

using testing::FailingCalls;
using testing::PipedStandardInput;
using testing::TemporaryFolder;
using testing::writeFile;

// Every line of the file as (head, length) pairs, read with the given head size.
std::vector<std::pair<std::string, std::uint64_t>> allLines(const std::string& name, std::size_t keep) {
    InputFile input(name);
    std::vector<std::pair<std::string, std::uint64_t>> lines;
    while (!input.atEnd()) {
        const InputFile::Line line = input.readLine(keep);
        lines.emplace_back(std::string(line.head), line.length);
    }
    return lines;
}

std::vector<std::string> allFields(const std::string& name) {
    InputFile input(name);
    std::vector<std::string> fields;
    while (!input.atEnd()) fields.emplace_back(input.readField());
    return fields;
}

using Lines = std::vector<std::pair<std::string, std::uint64_t>>;

TEST(InputFile, LinesEndAtCrLfCrOrLfAndAFinalLineEndAddsNoLine) {
    TemporaryFolder folder;
    const struct {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"ab\r\ncd\r\n", {{"ab", 2}, {"cd", 2}}},
        {"ab\rcd\r", {{"ab", 2}, {"cd", 2}}},
        {"ab\ncd\n", {{"ab", 2}, {"cd", 2}}},
        {"ab\r\ncd", {{"ab", 2}, {"cd", 2}}},
        {"\r\n\r\nx", {{"", 0}, {"", 0}, {"x", 1}}},
        {"\n\r", {{"", 0}, {"", 0}}},
        {"a\r\n\nb", {{"a", 1}, {"", 0}, {"b", 1}}},
        {"031119273845XY\r\n", {{"031119273845", 14}}},
    };
    for (const auto& c : cases) {
        writeFile("f", c.bytes);
        EXPECT_EQ(allLines("f", 12), c.lines) << ::testing::PrintToString(c.bytes);
    }
}

TEST(InputFile, LineEndsSplitAcrossReadsAreStillOneLineEnd) {
    TemporaryFolder folder;
    FailingCalls calls;
    calls.readPiece = 1;  // every byte comes in a read of its own
    ScopedSystemCalls scoped(calls);
    writeFile("f", "ab\r\ncd\r\r\nef");
    EXPECT_EQ(allLines("f", 12), (Lines{{"ab", 2}, {"cd", 2}, {"", 0}, {"ef", 2}}));
    writeFile("g", "5, 12 ,\r\n\r\n7");
    EXPECT_EQ(allFields("g"), (std::vector<std::string>{"5", "12", "", "", "7"}));
}

TEST(InputFile, LinesLongerThanTheBufferKeepOnlyTheirHead) {
    TemporaryFolder folder;
    const std::size_t longLength = InputFile::kBufferSize * 2 + 5;
    std::string bytes = "short\r\n";
    bytes += std::string(longLength, 'x') + "\r\n";
    // A CR LF straddling the end of the first buffer.
    bytes += std::string(InputFile::kBufferSize - bytes.size() % InputFile::kBufferSize - 1, 'y') + "\r\nz";
    writeFile("f", bytes);
    const Lines lines = allLines("f", 4);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::uint64_t>{"shor", 5}));
    EXPECT_EQ(lines[1], (std::pair<std::string, std::uint64_t>{"xxxx", longLength}));
    EXPECT_EQ(lines[2].first, "yyyy");
    EXPECT_EQ(lines[3], (std::pair<std::string, std::uint64_t>{"z", 1}));
}

TEST(InputFile, FieldsEndAtCommaOrLineEndWithBlanksAroundThemDropped) {
    TemporaryFolder folder;
    const struct {
        std::string bytes;
        std::vector<std::string> fields;
    } cases[] = {
        {"05\r\n12\r\n", {"05", "12"}},  {"5,12,23\r\n31", {"5", "12", "23", "31"}},
        {"  7\t,\t 8 \r\n", {"7", "8"}}, {"\r\n\r\n", {"", ""}},
        {"1\r2\n3", {"1", "2", "3"}},    {"a b,\r\n", {"a b", ""}},
    };
    for (const auto& c : cases) {
        writeFile("f", c.bytes);
        EXPECT_EQ(allFields("f"), c.fields) << ::testing::PrintToString(c.bytes);
    }
}

TEST(InputFile, AFieldLongerThanAnyNumberFailsWithAMessage) {
    TemporaryFolder folder;
    writeFile("BIG.LOT", std::string(InputFile::kMaxFieldLength + 1, '7'));
    InputFile input("BIG.LOT");
    try {
        input.readField();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(),
                     "El archivo «BIG.LOT» contiene un dato de más de 65536 caracteres seguidos: no es un "
                     "archivo de combinaciones.");
    }
}

TEST(InputFile, ReadingPastTheEndFails) {
    TemporaryFolder folder;
    writeFile("f", "1\r\n");
    InputFile input("f");
    input.readField();
    EXPECT_TRUE(input.atEnd());
    EXPECT_THROW(input.readField(), Failure);
    EXPECT_THROW(input.readLine(12), Failure);
}

TEST(InputFile, OpeningFailuresNameTheFileAndTheCause) {
    TemporaryFolder folder;
    std::filesystem::create_directory("CARPETA.LOT");
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"NOHAY.LOT", "No se puede abrir el archivo «NOHAY.LOT»: no existe."},
        {"CARPETA.LOT", "No se puede abrir el archivo «CARPETA.LOT»: es una carpeta, no un archivo."},
        {"", "No se puede abrir el archivo «»: no existe."},
    };
    for (const auto& c : cases) {
        try {
            InputFile input(c.name);
            ADD_FAILURE() << c.name << " opened";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(), c.message);
        }
    }
}

// POSIX modes; Windows has its own cases in platform/win32_calls_test.cpp.
#ifndef _WIN32
TEST(InputFile, AnUnreadableFileFailsForAnOrdinaryUser) {
    TemporaryFolder folder;
    writeFile("SECRETO.ASC", "031119273845\r\n");
    ::chmod("SECRETO.ASC", 0);
    const int status = testing::runAsNobody([] {
        try {
            InputFile input("SECRETO.ASC");
            return 1;
        } catch (const Failure& failure) {
            return std::string(failure.what()) ==
                           "No se puede abrir el archivo «SECRETO.ASC»: no tiene permiso para ello."
                       ? 0
                       : 2;
        }
    });
    EXPECT_EQ(status, 0);
}
#endif

TEST(InputFile, AReadErrorIsReportedWithTheFileName) {
    TemporaryFolder folder;
    writeFile("A.LOT", "05\r\n");
    FailingCalls calls;
    calls.readError = EIO;
    ScopedSystemCalls scoped(calls);
    InputFile input("A.LOT");
    try {
        input.atEnd();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(),
                     "No se puede leer el archivo «A.LOT»: error de lectura o escritura en el disco.");
    }
}

// Each line used to search the rest of the buffer for a CR before its LF: a file of short LF
// lines took time growing with the square of the buffer, about 6 s for each MiB of empty lines
// (50 MB never finished). This one took minutes; it is read at once now.
TEST(InputFile, MillionsOfEmptyLinesOfEachLineEndAreReadToTheEnd) {
    TemporaryFolder folder;
    const struct {
        std::string end;
        std::size_t lines;
    } cases[] = {{"\n", std::size_t{24} << 20}, {"\r", std::size_t{4} << 20}, {"\r\n", std::size_t{2} << 20}};
    for (const auto& [end, lines] : cases) {
        std::string bytes;
        if (end.size() == 1) {
            bytes.assign(lines, end[0]);
        } else {
            for (std::size_t i = 0; i < lines; ++i) bytes += end;
        }
        writeFile("f", bytes);
        InputFile input("f");
        std::size_t count = 0;
        std::uint64_t length = 0;
        while (!input.atEnd()) {
            length += input.readLine(12).length;
            ++count;
        }
        EXPECT_EQ(count, lines) << ::testing::PrintToString(end);
        EXPECT_EQ(length, 0u) << ::testing::PrintToString(end);
    }
}

// What is not a regular file either never ends (a device), blocks the open (a FIFO nobody
// writes to) or can be read only once; each is refused at once, saying what it is.
#ifndef _WIN32
TEST(InputFile, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo("TUBO.ASC", 0600), 0);
    const struct {
        std::string name;
        std::string message;
    } cases[] = {
        {"TUBO.ASC", "No se puede abrir el archivo «TUBO.ASC»: es una tubería, no un archivo normal."},
        {"/dev/zero", "No se puede abrir el archivo «/dev/zero»: es un dispositivo, no un archivo normal."},
    };
    for (const auto& c : cases) {
        // A device is refused even where a pipe is taken.
        const bool fifo = c.name == "TUBO.ASC";
        for (const auto accept : {InputFile::Accept::RegularFile, InputFile::Accept::StandardInputToo,
                                  InputFile::Accept::PipeToo}) {
            if (fifo && accept == InputFile::Accept::PipeToo) continue;
            try {
                InputFile input(c.name, accept);
                ADD_FAILURE() << c.name << " opened";
            } catch (const Failure& failure) {
                EXPECT_EQ(failure.what(), c.message);
            }
        }
    }
}

// A conversion reads its file once and takes a FIFO, waiting for its writer: one that comes only
// after the open, or one that was waiting already.
TEST(InputFile, APipeIsReadOnceWhereAPipeIsTaken) {
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo("TUBO.ASC", 0600), 0);
    for (const bool writerFirst : {true, false}) {
        std::thread writer([writerFirst] {
            if (!writerFirst) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const int fd = ::open("TUBO.ASC", O_WRONLY);
            const std::string bytes = "031119273845\r\n010203040506\r\n";
            EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            ::close(fd);
        });
        if (writerFirst) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        InputFile input("TUBO.ASC", InputFile::Accept::PipeToo);
        EXPECT_EQ(input.fileName(), "TUBO.ASC");
        EXPECT_FALSE(input.canReadAgain());
        EXPECT_EQ(input.readLine(12).head, "031119273845") << writerFirst;
        EXPECT_EQ(input.readLine(12).head, "010203040506") << writerFirst;
        EXPECT_TRUE(input.atEnd()) << writerFirst;
        writer.join();
    }
}

// Records how files are opened, and whether reads were made to wait again.
class RecordingCalls : public SystemCalls {
  public:
    int openFlags = 0;
    int waitingFd = -1;
    // The file is opened inside its folder: the flags it was opened with, as the system keeps them.
    int openReadingAt(int folder, const char* name) override {
        const int fd = SystemCalls::openReadingAt(folder, name);
        openFlags = fd >= 0 ? ::fcntl(fd, F_GETFL) : 0;
        return fd;
    }
    int makeReadsWait(int fd) override {
        waitingFd = fd;
        return SystemCalls::makeReadsWait(fd);
    }
};

TEST(InputFile, OpensWithoutWaitingThenReadsAsUsual) {
    TemporaryFolder folder;
    writeFile("A.ASC", "031119273845\r\n");
    RecordingCalls calls;
    ScopedSystemCalls scoped(calls);
    InputFile input("A.ASC");
    EXPECT_NE(calls.openFlags & O_NONBLOCK, 0);
    EXPECT_EQ(calls.openFlags & (O_WRONLY | O_RDWR), 0);
    ASSERT_GE(calls.waitingFd, 0);
    EXPECT_EQ(::fcntl(calls.waitingFd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(input.readLine(12).head, "031119273845");
}

TEST(InputFile, StandardInputIsReadOnceWhenAskedForByDashOrByName) {
    TemporaryFolder folder;
    for (const std::string name : {"-", "/dev/stdin", "/proc/self/fd/0"}) {
        PipedStandardInput piped("031119273845\r\n010203040506");
        InputFile input(name, InputFile::Accept::StandardInputToo);
        EXPECT_EQ(input.fileName(), "(entrada estándar)") << name;
        EXPECT_FALSE(input.canReadAgain()) << name;
        EXPECT_EQ(input.readLine(12).head, "031119273845") << name;
        EXPECT_EQ(input.readLine(12).head, "010203040506") << name;
        EXPECT_TRUE(input.atEnd()) << name;
    }
    {
        PipedStandardInput piped("031119273845\r\n");
        try {
            InputFile input("/dev/stdin");
            ADD_FAILURE() << "a pipe opened for a reader that reads twice";
        } catch (const Failure& failure) {
            EXPECT_STREQ(failure.what(),
                         "No se puede abrir el archivo «/dev/stdin»: es una tubería, no un archivo normal.");
        }
    }
    // "-" is a file name like any other where standard input is not asked for; asked for, it is
    // standard input even when that is a regular file, read on from where it stands.
    writeFile("-", "05\r\n");
    EXPECT_EQ(allLines("-", 12), (Lines{{"05", 2}}));
    const int saved = ::dup(0);
    const int file = ::open("-", O_RDONLY);
    ASSERT_EQ(::lseek(file, 2, SEEK_SET), 2);
    ::dup2(file, 0);
    ::close(file);
    {
        InputFile input("-", InputFile::Accept::StandardInputToo);
        EXPECT_EQ(input.fileName(), "(entrada estándar)");
        EXPECT_FALSE(input.canReadAgain());
        EXPECT_EQ(input.readLine(12).length, 0u);
        EXPECT_TRUE(input.atEnd());
    }
    ::dup2(saved, 0);
    ::close(saved);
}

#endif  // FIFOs, non-blocking opens and a piped standard input are POSIX ways
}  // namespace
}  // namespace vexaro::runtime

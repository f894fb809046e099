// Standard output and standard error as the tool writes them. A full disk or a closed pipe must
// not pass unseen: each stream goes through a buffer that remembers the system error of the first
// write that failed, and the tool reports it as GNU tools do.
#pragma once

#include <ostream>
#include <streambuf>
#include <vector>

namespace vexaro::cli {

// Passes everything on to another stream buffer in large pieces, and remembers the first failure.
class WatchedBuffer : public std::streambuf {
  public:
    explicit WatchedBuffer(std::streambuf* target);

    bool failed() const { return failed_; }
    // The system error number of the first write that failed; 0 when the target gave none.
    int errorNumber() const { return errorNumber_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool passOn();  // hands the buffered bytes to the target; false once any write has failed
    bool fail();

    std::streambuf* target_;
    std::vector<char> buffer_;
    bool failed_ = false;
    int errorNumber_ = 0;
};

// Watches both streams from construction to destruction, which flushes them and gives them their
// own buffers back.
class WrittenStreams {
  public:
    WrittenStreams(std::ostream& out, std::ostream& errors);
    ~WrittenStreams();
    WrittenStreams(const WrittenStreams&) = delete;
    WrittenStreams& operator=(const WrittenStreams&) = delete;

    // Flushes both streams. When a write to either has failed, reports it on standard error the
    // first time ("vexaro-cli: Error al escribir en la salida estándar: no queda espacio en el
    // disco") and returns false.
    bool intact();

  private:
    std::ostream& out_;
    std::ostream& errors_;
    std::streambuf* outTarget_;
    std::streambuf* errorsTarget_;
    WatchedBuffer outBuffer_;
    WatchedBuffer errorsBuffer_;
    bool reported_ = false;
};

}  // namespace vexaro::cli

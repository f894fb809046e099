/*
 * Places a WatchedBuffer between each stream and its own buffer. Text gathers there until the
 * buffer fills or the stream is flushed, and passOn then hands it to the target. After a failure a
 * buffer hands nothing more on, and intact() turns that state into a single message, at the latest
 * when the destructor calls it.
 */
#include "cli/written_streams.h"

#include <cerrno>
#include <string>

#include "runtime/messages.h"

namespace vexaro::cli {

namespace {

constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

std::string writeFailure(const char* stream, int errorNumber) {
    std::string text = std::string("vexaro-cli: Error al escribir en la ") + stream;
    if (errorNumber != 0) text += ": " + runtime::messages::reasonFor(errorNumber);
    return text + "\n";
}

}  // namespace

WatchedBuffer::WatchedBuffer(std::streambuf* target) : target_(target), buffer_(kBufferSize) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

WatchedBuffer::int_type WatchedBuffer::overflow(int_type c) {
    if (!passOn()) return traits_type::eof();
    // passOn has just emptied the buffer, so c has room. An eof argument carries no character, and
    // not_eof keeps the result from reading as a failure.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int WatchedBuffer::sync() {
    if (!passOn()) return -1;
    errno = 0;
    // fail() returns false, so a failed pubsync is recorded and gives -1. Clearing errno
    // beforehand keeps an older error from being taken for this one.
    return target_->pubsync() == 0 || fail() ? 0 : -1;
}

bool WatchedBuffer::passOn() {
    if (failed_) return false;
    const std::streamsize size = pptr() - pbase();
    errno = 0;
    // A short write counts as a failure too, even when it leaves errno at 0.
    if (size > 0 && target_->sputn(pbase(), size) != size) return fail();
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

bool WatchedBuffer::fail() {
    if (!failed_) errorNumber_ = errno;
    failed_ = true;
    return false;
}

WrittenStreams::WrittenStreams(std::ostream& out, std::ostream& errors)
    : out_(out),
      errors_(errors),
      outTarget_(out.rdbuf()),
      errorsTarget_(errors.rdbuf()),
      outBuffer_(outTarget_),
      errorsBuffer_(errorsTarget_) {
    out_.rdbuf(&outBuffer_);
    errors_.rdbuf(&errorsBuffer_);
}

WrittenStreams::~WrittenStreams() {
    // This must come before the buffers are given back, as text still held in the watched ones
    // would otherwise be lost.
    intact();
    out_.rdbuf(outTarget_);
    errors_.rdbuf(errorsTarget_);
}

bool WrittenStreams::intact() {
    out_.flush();
    errors_.flush();
    if (!outBuffer_.failed() && !errorsBuffer_.failed()) return true;
    if (!reported_) {
        reported_ = true;
        // Written straight to the real standard error: the watched one may be the one that failed.
        const std::string text = outBuffer_.failed()
                                     ? writeFailure("salida estándar", outBuffer_.errorNumber())
                                     : writeFailure("salida de errores", errorsBuffer_.errorNumber());
        errorsTarget_->sputn(text.data(), static_cast<std::streamsize>(text.size()));
        errorsTarget_->pubsync();
    }
    return false;
}

}  // namespace vexaro::cli

/*
 * Keeps a table of slots in which a channel is open exactly while its slot owns an input or an
 * output file. A handler takes a number from firstFree, opens it, works through input() or
 * output(), and ends with close, which commits an output, or with abandon, which discards it.
 * Opening and access throw Failure on a number out of range; closing and abandoning ignore it.
 */
#include "runtime/channels.h"

#include "runtime/failure.h"
#include "runtime/messages.h"

namespace vexaro::runtime {

const ChannelTable::Slot* ChannelTable::find(int channel) const {
    if (channel < kFirstChannel || channel > kLastChannel) return nullptr;
    // The array has kLastChannel + 1 entries, so channel 255 indexes it directly and entry 0 is
    // never reached.
    return &slots_[static_cast<std::size_t>(channel)];
}

ChannelTable::Slot& ChannelTable::slot(int channel) {
    if (channel < kFirstChannel || channel > kLastChannel) throw Failure(messages::channelNotOpen(channel));
    return slots_[static_cast<std::size_t>(channel)];
}

bool ChannelTable::isOpen(int channel) const {
    const Slot* s = find(channel);
    return s && (s->input || s->output);
}

// Reserves nothing: two calls with no opening between them return the same number.
int ChannelTable::firstFree() const {
    for (int channel = kFirstChannel; channel <= kLastChannel; ++channel) {
        if (!isOpen(channel)) return channel;
    }
    throw Failure(messages::noFreeChannel());
}

void ChannelTable::openInput(int channel, const std::string& fileName, InputFile::Accept accept) {
    Slot& s = slot(channel);
    if (s.input || s.output) throw Failure(messages::channelInUse(channel));
    // If the constructor throws, the slot is not assigned and the channel stays free.
    s.input = std::make_unique<InputFile>(fileName, accept);
}

void ChannelTable::openOutput(int channel, const std::string& fileName, SharedFolder beside) {
    Slot& s = slot(channel);
    if (s.input || s.output) throw Failure(messages::channelInUse(channel));
    s.output = std::make_unique<OutputFile>(fileName, std::move(beside));
}

void ChannelTable::openStandardOutput(int channel) {
    Slot& s = slot(channel);
    if (s.input || s.output) throw Failure(messages::channelInUse(channel));
    s.output = std::make_unique<OutputFile>(OutputFile::StandardOutput{});
}

void ChannelTable::close(int channel) {
    const Slot* known = find(channel);
    if (!known) return;
    Slot& s = slots_[static_cast<std::size_t>(channel)];
    s.input.reset();
    // Taken out of the slot first, so that a failed commit leaves the channel closed too.
    if (std::unique_ptr<OutputFile> output = std::move(s.output)) output->commit();
}

// Checks with find, not slot: slot throws, and an exception leaving a noexcept function would end
// the program.
void ChannelTable::abandon(int channel) noexcept {
    if (find(channel) == nullptr) return;
    Slot& s = slots_[static_cast<std::size_t>(channel)];
    s.input.reset();
    s.output.reset();  // the destructor removes the temporary file
}

void ChannelTable::abandonAll() noexcept {
    for (Slot& s : slots_) {
        s.input.reset();
        s.output.reset();  // the destructor removes the temporary file
    }
}

InputFile& ChannelTable::input(int channel) {
    Slot& s = slot(channel);
    // A channel open for output is refused here too, with the same message as a closed one.
    if (!s.input) throw Failure(messages::channelNotOpen(channel));
    return *s.input;
}

OutputFile& ChannelTable::output(int channel) {
    Slot& s = slot(channel);
    if (!s.output) throw Failure(messages::channelNotOpen(channel));
    return *s.output;
}

}  // namespace vexaro::runtime

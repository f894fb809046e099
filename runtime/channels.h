// Numbered file channels. A channel is a small whole number naming one open file, for input or
// for output. A handler opens and closes its channels within one event.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "runtime/input_file.h"
#include "runtime/output_file.h"

namespace vexaro::runtime {

class ChannelTable {
  public:
    static constexpr int kFirstChannel = 1;
    static constexpr int kLastChannel = 255;

    // The lowest channel number from 1 up that is not open. Throws Failure when all are.
    int firstFree() const;

    void openInput(int channel, const std::string& fileName,
                   InputFile::Accept accept = InputFile::Accept::RegularFile);
    // beside: the target's folder already open, as InputFile::folder() gives it.
    void openOutput(int channel, const std::string& fileName, SharedFolder beside = nullptr);
    void openStandardOutput(int channel);
    // Closes the channel; an output file is committed under its name. A channel that is not
    // open is ignored.
    void close(int channel);
    // Closes the channel without committing: an output file's temporary file is removed.
    void abandon(int channel) noexcept;
    // After a failure: closes every open channel, discarding what output channels had written.
    void abandonAll() noexcept;

    bool isOpen(int channel) const;
    InputFile& input(int channel);
    OutputFile& output(int channel);

  private:
    struct Slot {
        std::unique_ptr<InputFile> input;
        std::unique_ptr<OutputFile> output;
    };
    Slot& slot(int channel);
    const Slot* find(int channel) const;

    std::array<Slot, kLastChannel + 1> slots_{};
};

}  // namespace vexaro::runtime

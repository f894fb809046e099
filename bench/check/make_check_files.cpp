// Writes the files of the check's benchmarks that bench/make_full_space does not:
//   make_check_files doubled FILE   every combination of 6/49 twice, shuffled (fixed seed), as LEGAL
//                                   lines ending with CR LF, as the program writes them.
//   make_check_files shuffled FILE  every combination once, shuffled (fixed seed), as LEGAL lines.
//   make_check_files faulty-korval FILE
//                                   every combination once in order, as KORVAL lines, one in twenty
//                                   with its last number 50: 5 % of the combinations faulty.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/check/combination_rank.h"

namespace {

using vexaro::check::combinationOfRank;
using vexaro::check::kCombinationCount;

class Output {
  public:
    explicit Output(const char* path) : file_(std::fopen(path, "wb")), path_(path) {
        if (file_ == nullptr) fail();
        buffer_.reserve(kSize);
    }
    ~Output() { finish(); }

    void add(const char* bytes, std::size_t count) {
        if (buffer_.size() + count > kSize) flush();
        buffer_.insert(buffer_.end(), bytes, bytes + count);
    }

    void finish() {
        if (file_ == nullptr) return;
        flush();
        if (std::fclose(file_) != 0) fail();
        file_ = nullptr;
    }

  private:
    static constexpr std::size_t kSize = std::size_t{4} << 20;

    void flush() {
        if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) fail();
        buffer_.clear();
    }
    [[noreturn]] void fail() const {
        std::perror(path_);
        std::exit(1);
    }

    std::FILE* file_;
    const char* path_;
    std::vector<char> buffer_;
};

void putTwoDigits(char* at, int number) {
    at[0] = static_cast<char>('0' + number / 10);
    at[1] = static_cast<char>('0' + number % 10);
}

void writeLegalLine(Output& out, std::uint32_t rank) {
    std::uint8_t numbers[6];
    combinationOfRank(rank, numbers);
    char line[14];
    for (int k = 0; k < 6; ++k) putTwoDigits(line + std::ptrdiff_t{2} * k, numbers[k]);
    line[12] = '\r';
    line[13] = '\n';
    out.add(line, sizeof line);
}

void writeKorvalGroup(Output& out, std::uint32_t rank, bool faulty) {
    std::uint8_t numbers[6];
    combinationOfRank(rank, numbers);
    if (faulty) numbers[5] = 50;
    char group[24];
    for (int k = 0; k < 6; ++k) {
        putTwoDigits(group + 4 * static_cast<std::ptrdiff_t>(k), numbers[k]);
        group[4 * k + 2] = '\r';
        group[4 * k + 3] = '\n';
    }
    out.add(group, sizeof group);
}

// Every rank `copies` times, in an order shuffled with a fixed seed.
std::vector<std::uint32_t> shuffledRanks(std::size_t copies) {
    std::vector<std::uint32_t> ranks(copies * std::size_t{kCombinationCount});
    for (std::size_t i = 0; i < ranks.size(); ++i)
        ranks[i] = static_cast<std::uint32_t>(i % kCombinationCount);
    std::mt19937_64 random(649);
    for (std::size_t i = ranks.size() - 1; i > 0; --i) {
        std::swap(ranks[i], ranks[std::uniform_int_distribution<std::size_t>(0, i)(random)]);
    }
    return ranks;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc == 3 ? argv[1] : "";
    if (mode != "doubled" && mode != "shuffled" && mode != "faulty-korval") {
        std::fputs("usage: make_check_files doubled|shuffled|faulty-korval FILE\n", stderr);
        return 2;
    }
    Output out(argv[2]);
    if (mode == "faulty-korval") {
        for (std::uint32_t rank = 0; rank < kCombinationCount; ++rank)
            writeKorvalGroup(out, rank, rank % 20 == 19);
    } else {
        for (const std::uint32_t rank : shuffledRanks(mode == "doubled" ? 2 : 1)) writeLegalLine(out, rank);
    }
    out.finish();
    return 0;
}

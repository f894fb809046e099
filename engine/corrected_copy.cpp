#include "engine/corrected_copy.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/check/check_texts.h"
#include "engine/check/combination_check.h"
#include "engine/check/combination_log.h"
#include "engine/check/korval_rules.h"
#include "engine/check/legal_rules.h"
#include "engine/check/line_scanner.h"
#include "engine/remedy_lines.h"
#include "runtime/delimiter_search.h"
#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/output_file.h"

namespace vexaro::engine {

namespace {

using check::FaultKind;
using check::Finding;
using remedy::isBlank;

// Enough bytes to see a CR and the byte after it, and to let the rules take whole lines.
constexpr std::size_t kAhead = 64;
// Characters of a line kept: far more than any combination's line needs.
constexpr std::size_t kKept = 4096;
constexpr std::size_t kNumbers = check::kNumbersPerCombination;

// Where the extension of the name's last part starts (its dot); npos when it has none.
std::size_t extensionAt(const std::string& fileName) {
#ifdef _WIN32
    const std::size_t slash = fileName.find_last_of("/\\");
#else
    const std::size_t slash = fileName.rfind('/');
#endif
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot <= base) return std::string::npos;
    return dot;
}

// The format as the verification takes it, from the first line that holds more than blanks, so
// that a blank first line or a byte-order mark does not change it.
CombinationFormat formatOfFirstFilledLine(const std::string& fileName) {
    runtime::InputFile input(fileName);
    if (input.peek(3).substr(0, 3) == remedy::kByteOrderMark) input.consume(3);
    while (!input.atEnd()) {
        const runtime::InputFile::Line line = input.readLine(kKept);
        if (line.length > kKept) return CombinationFormat::Legal;
        const std::string_view text = remedy::withoutBlanks(line.head);
        if (text.empty()) continue;
        return text.size() > 3 ? CombinationFormat::Legal : CombinationFormat::Korval;
    }
    throw runtime::Failure(remedy::noCombinationIn(fileName));
}

class Findings : public check::FindingSink {
  public:
    void add(const Finding& finding) override { all.push_back(finding); }
    std::vector<Finding> all;
};

// Reads the file line by line as the check does, handing every combination to the check's rules
// and copying the ones without a fault. Runs of lines already exact go to the rules in bulk and
// are copied as they stand.
class Copier {
  public:
    Copier(CombinationFormat format, bool dropRepeats, runtime::OutputFile& copy, remedy::SetAsideList& list)
        : legal_(format == CombinationFormat::Legal),
          format_(format),
          dropRepeats_(dropRepeats),
          copy_(copy),
          list_(list),
          check_(format, dropRepeats ? check::Pass::Second : check::Pass::First, log_, tally_) {
        // Repeats set aside name their first line: the log keeps the first line of every one met.
        if (dropRepeats) log_.startSinglePass();
        if (legal_)
            rules_ = std::make_unique<check::LegalRules>(check_, tally_, findings_);
        else
            rules_ = std::make_unique<check::KorvalRules>(check_, tally_, findings_);
    }

    void run(runtime::InputFile& input) {
        if (input.peek(3).substr(0, 3) == remedy::kByteOrderMark) input.consume(3);
        for (;;) {
            const std::string_view block = input.peek(kAhead);
            if (block.empty()) break;
            const bool lastBlock = block.size() < kAhead;
            input.consume(scanBlock(block.data(), block.data() + block.size(), lastBlock));
        }
        if (open_) endLine();
        rules_->finish();
        if (!group_.empty()) closeGroup();
    }

    std::uint64_t read() const { return read_; }
    std::uint64_t kept() const { return kept_; }

  private:
    struct GroupLine {
        std::uint64_t number;
        std::string text;
    };

    std::size_t scanBlock(const char* data, const char* end, bool lastBlock) {
        const char* p = data;
        while (p < end) {
            if (!open_) {
                if (legal_ || group_.empty()) {
                    p += takeRun(p, static_cast<std::size_t>(end - p));
                    if (p == end) break;
                }
                open_ = true;
                line_.clear();
                length_ = 0;
                lastFilled_ = 0;
            }
            const std::size_t at = runtime::findLineEnd(p, static_cast<std::size_t>(end - p));
            append(p, at);
            p += at;
            if (p == end) break;  // the line goes on in the next block
            if (*p == '\n' || (p + 1 == end && lastBlock)) {
                p += 1;  // LF, or a CR that ends the file
            } else if (p + 1 < end) {
                p += p[1] == '\n' ? 2 : 1;
            } else {
                break;  // a CR that ends the block: the next byte decides between CR and CR LF
            }
            endLine();
        }
        return static_cast<std::size_t>(p - data);
    }

    void append(const char* piece, std::size_t size) {
        if (line_.size() < kKept) line_.append(piece, std::min(size, kKept - line_.size()));
        for (std::size_t i = size; i > 0; --i) {
            if (!isBlank(piece[i - 1])) {
                lastFilled_ = length_ + i;
                break;
            }
        }
        length_ += size;
    }

    // Well-formed lines from p on, as many as the rules take; those of a combination with a
    // fault are set aside, the others copied as they are.
    std::size_t takeRun(const char* p, std::size_t size) {
        const std::uint64_t first = nextLine_;
        const std::size_t taken = rules_->takeWellFormed(p, size, first);
        if (taken == 0) return 0;
        const std::uint64_t linesPer = legal_ ? 1 : kNumbers;
        const std::size_t unitBytes = legal_ ? check::LegalRules::kDigits + 2 : kNumbers * 4;
        const std::uint64_t units = taken / unitBytes;
        nextLine_ += units * linesPer;
        read_ += units;
        std::uint64_t setAside = 0;
        std::size_t copied = 0;  // bytes of the run dealt with
        const std::vector<Finding>& all = findings_.all;
        for (std::size_t f = 0; f < all.size();) {
            const std::uint64_t unit = (all[f].line - first) / linesPer;
            std::size_t g = f;
            while (g < all.size() && (all[g].line - first) / linesPer == unit) ++g;
            const std::string reasons = reasonsFor(all.data() + f, all.data() + g);
            if (!reasons.empty()) {
                const std::size_t at = static_cast<std::size_t>(unit) * unitBytes;
                copy_.write(std::string_view(p + copied, at - copied));
                const std::uint64_t line = first + unit * linesPer;
                list_.add(line, line + linesPer - 1, unitText(p + at), reasons);
                copied = at + unitBytes;
                ++setAside;
            }
            f = g;
        }
        copy_.write(std::string_view(p + copied, taken - copied));
        kept_ += units - setAside;
        findings_.all.clear();
        return taken;
    }

    std::string unitText(const char* p) const {
        if (legal_) return remedy::shownText(std::string_view(p, check::LegalRules::kDigits), false);
        std::string text;
        for (std::size_t k = 0; k < kNumbers; ++k) {
            if (k > 0) text += ' ';
            text += remedy::shownText(std::string_view(p + 4 * k, 2), false);
        }
        return text;
    }

    void endLine() {
        open_ = false;
        const std::uint64_t number = nextLine_++;
        // A line of blanks only holds no number: left out, unless it stands inside a KORVAL
        // combination, where the conversion reads it as one of the six.
        if (lastFilled_ == 0 && (legal_ || group_.empty())) return;
        std::size_t lead = 0;
        while (lead < line_.size() && isBlank(line_[lead])) ++lead;
        const std::size_t keptEnd =
            static_cast<std::size_t>(std::min<std::uint64_t>(lastFilled_, line_.size()));
        const std::string_view text =
            keptEnd > lead ? std::string_view(line_).substr(lead, keptEnd - lead) : std::string_view();
        const bool cut = lastFilled_ > line_.size();

        check::LineInfo info;
        info.number = number;
        info.length = lastFilled_ > lead ? lastFilled_ - lead : 0;
        std::copy_n(text.data(), std::min(text.size(), check::LineInfo::kHeadKept), info.head);
        const auto other = std::find_if(text.begin(), text.end(), [](char c) { return c < '0' || c > '9'; });
        if (other != text.end()) {
            info.firstNonDigitColumn = static_cast<std::uint64_t>(other - text.begin()) + 1;
            info.firstNonDigit = static_cast<unsigned char>(*other);
        }

        if (legal_) {
            rules_->takeLine(info);
            ++read_;
            const std::string reasons =
                reasonsFor(findings_.all.data(), findings_.all.data() + findings_.all.size());
            findings_.all.clear();
            if (reasons.empty()) {
                copy_.write(text);
                copy_.write("\r\n");
                ++kept_;
            } else {
                list_.add(number, number, remedy::shownText(text, cut), reasons);
            }
            return;
        }
        group_.push_back({number, remedy::shownText(text, cut)});
        if (info.length > 0 && info.length <= 2 && info.firstNonDigitColumn == 0) {
            digits_[2 * (group_.size() - 1)] = info.length == 1 ? '0' : text[0];
            digits_[2 * (group_.size() - 1) + 1] = text[info.length - 1];
        }
        rules_->takeLine(info);
        if (group_.size() == kNumbers) closeGroup();
    }

    // A KORVAL combination read line by line: its findings have come once it is whole (or the
    // file has ended).
    void closeGroup() {
        ++read_;
        const std::string reasons =
            reasonsFor(findings_.all.data(), findings_.all.data() + findings_.all.size());
        findings_.all.clear();
        if (reasons.empty()) {
            for (std::size_t k = 0; k < kNumbers; ++k) {
                const char line[4] = {digits_[2 * k], digits_[2 * k + 1], '\r', '\n'};
                copy_.write(std::string_view(line, 4));
            }
            ++kept_;
        } else {
            std::string text;
            for (const GroupLine& line : group_) text += (text.empty() ? "" : " ") + line.text;
            list_.add(group_.front().number, group_.back().number, text, reasons);
        }
        group_.clear();
    }

    // Why a combination is set aside, in the check's words; empty when it is kept.
    std::string reasonsFor(const Finding* begin, const Finding* end) const {
        std::string reasons;
        for (const Finding* f = begin; f != end; ++f) {
            const bool fault = check::rowOf(f->kind).severity == check::Severity::Fault;
            if (!fault && !(dropRepeats_ && f->kind == FaultKind::CombinationRepeated)) continue;
            if (!reasons.empty()) reasons += "; ";
            // A KORVAL combination spans six lines: each fault of one of them says which.
            const bool ownLine =
                f->kind != FaultKind::ShortCombination && f->kind != FaultKind::CombinationRepeated;
            if (!legal_ && ownLine) reasons += "línea " + std::to_string(f->line) + ": ";
            reasons += check::texts::findingText(format_, *f);
        }
        return reasons;
    }

    const bool legal_;
    const CombinationFormat format_;
    const bool dropRepeats_;
    runtime::OutputFile& copy_;
    remedy::SetAsideList& list_;
    check::CombinationLog log_;
    check::CombinationTally tally_;
    check::CombinationCheck check_;
    Findings findings_;
    std::unique_ptr<check::LineRules> rules_;

    std::uint64_t nextLine_ = 1;
    bool open_ = false;
    std::string line_;              // the current line's first kKept characters
    std::uint64_t length_ = 0;      // its length so far
    std::uint64_t lastFilled_ = 0;  // the length up to its last character that is not a blank
    std::vector<GroupLine> group_;  // KORVAL: the lines of the combination being read
    char digits_[2 * kNumbers] = {};
    std::uint64_t read_ = 0;
    std::uint64_t kept_ = 0;
};

}  // namespace

std::string correctedCopyName(const std::string& fileName) {
    const std::size_t dot = extensionAt(fileName);
    if (dot == std::string::npos) return fileName + ".corregido";
    return fileName.substr(0, dot) + ".corregido" + fileName.substr(dot);
}

std::string setAsideListName(const std::string& fileName) {
    return fileName.substr(0, extensionAt(fileName)) + ".rechazadas.txt";
}

CorrectionResult writeCorrectedCopy(const std::string& fileName, const CorrectionOptions& options) {
    CorrectionResult result;
    result.format = formatOfFirstFilledLine(fileName);
    result.copyName = correctedCopyName(fileName);
    runtime::OutputFile copy(result.copyName);
    remedy::SetAsideList list(setAsideListName(fileName));
    Copier copier(result.format, options.dropRepeats, copy, list);
    {
        runtime::InputFile input(fileName);
        copier.run(input);
    }
    if (copier.read() == 0) throw runtime::Failure(remedy::noCombinationIn(fileName));
    list.commit();
    copy.commit();
    result.read = copier.read();
    result.kept = copier.kept();
    result.setAside = list.count();
    if (result.setAside > 0) result.setAsideName = list.fileName();
    return result;
}

}  // namespace vexaro::engine

/*
 * Carries extended attributes and the access list from a named file in an open folder over to an
 * open descriptor. copyKeptAttributes lists the names once, filters them through isKept, then
 * reads and sets the values one at a time. Both reading helpers ask for a size first and then
 * fetch, trying again when the data grew in between. When an access list was read but could not be
 * set, groupEntryOf parses its raw bytes so the caller still gets the group permissions.
 */
#include "runtime/kept_attributes.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/system_calls.h"

namespace vexaro::runtime {

namespace {

constexpr const char* kAccessList = "system.posix_acl_access";

// The capability test must come first, since the "security." prefix below would let that name
// through. The access list is matched whole, so other "system." names are left out.
bool isKept(std::string_view key) {
    if (key == "security.capability") return false;
    return key.rfind("user.", 0) == 0 || key.rfind("security.", 0) == 0 || key == kAccessList;
}

// Reads one attribute whole; empty when it cannot be read.
std::vector<char> valueOf(SystemCalls& calls, int folder, const char* name, const char* key) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = calls.getAttributeAt(folder, name, key, nullptr, 0);
        if (size < 0) return {};
        // A call with size 0 only asks for the length, so the extra byte keeps an empty attribute
        // from turning this read into another query.
        std::vector<char> value(static_cast<std::size_t>(size) + 1);
        const ssize_t got = calls.getAttributeAt(folder, name, key, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) return {};  // ERANGE: it grew in between
    }
    return {};
}

std::vector<char> keysOf(SystemCalls& calls, int folder, const char* name) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = calls.listAttributesAt(folder, name, nullptr, 0);
        if (size <= 0) return {};
        std::vector<char> keys(static_cast<std::size_t>(size) + 1);
        const ssize_t got = calls.listAttributesAt(folder, name, keys.data(), keys.size());
        if (got >= 0) {
            keys.resize(static_cast<std::size_t>(got));
            return keys;
        }
        if (errno != ERANGE) return {};
    }
    return {};
}

}  // namespace

int groupEntryOf(const unsigned char* list, unsigned long size) noexcept {
    // A 4-byte version (2), then entries of a 2-byte tag, 2-byte permissions and 4-byte id, all
    // little-endian; the group:: entry has tag 4.
    constexpr unsigned long kHeader = 4;
    constexpr unsigned long kEntry = 8;
    constexpr unsigned kGroupObject = 0x04;
    // The size is tested before any byte is read, and whole entries keep the loop's indexing in
    // bounds: 28 bytes are a header and three entries.
    if (size < kHeader || (size - kHeader) % kEntry != 0 || list[0] != 2 || list[1] || list[2] || list[3])
        return -1;
    for (unsigned long at = kHeader; at < size; at += kEntry) {
        const unsigned tag = list[at] | (list[at + 1] << 8);
        // Bytes 04 00 05 00 at the start of an entry give tag 4 and return 5, read and execute.
        if (tag == kGroupObject) return list[at + 2] & 7;
    }
    return -1;
}

int copyKeptAttributes(int folder, const char* name, int fd) noexcept {
    try {
        SystemCalls& calls = systemCalls();
        const std::vector<char> keys = keysOf(calls, folder, name);
        int groupBits = -1;
        bool hadAccessList = false;
        for (std::size_t at = 0; at < keys.size();) {
            const char* key = keys.data() + at;
            // Names lie end to end, each closed by a NUL: with "user.a" first, length is 6 and the
            // next name starts at 7. The bound stops the scan at the buffer's end.
            const std::size_t length = strnlen(key, keys.size() - at);
            at += length + 1;
            if (!isKept(std::string_view(key, length))) continue;
            const std::string keyText(key, length);
            const std::vector<char> value = valueOf(calls, folder, name, keyText.c_str());
            const bool isAccessList = keyText == kAccessList;
            hadAccessList = hadAccessList || isAccessList;
            const bool copied = (!value.empty() || !isAccessList) &&
                                calls.setAttribute(fd, keyText.c_str(), value.data(), value.size()) == 0;
            if (isAccessList && !copied && !value.empty())
                groupBits = groupEntryOf(reinterpret_cast<const unsigned char*>(value.data()), value.size());
        }
        // A folder's default list gives every new file one; the old file had none, so neither does its
        // successor.
        if (!hadAccessList) calls.removeAttribute(fd, kAccessList);
        return groupBits;
    } catch (...) {
        // Vectors and strings may throw, and an exception leaving a noexcept function would end
        // the process.
        return -1;
    }
}

}  // namespace vexaro::runtime

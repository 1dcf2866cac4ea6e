// Feeds arbitrary texts to the text helpers and to the message formatter.
//
// The input is up to four NUL-separated parts: a text (also used as a message format), a
// delimiter (also the pattern to replace), a replacement, and the format's arguments. A missing
// part takes a default, so a table text on its own is already a useful input: it is split at TAB
// and "<br>" and filled with arguments of the kinds its conversions ask for.
//
// What is checked holds for any input: the pieces of a split put back together give the text,
// replacing equals splitting and joining with the replacement, the line slots are the text's
// "<br>" pieces, and a formatted message stays inside its buffer, is a prefix of the same message
// in a larger buffer, is cut only between whole double-byte characters, and is the format itself
// when the format cannot be filled.
#include "data/SafeFormat.h"
#include "data/TextHelpers.h"
#include "platform/FileStore.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string joined;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0) joined += separator;
        joined += pieces[k];
    }
    return joined;
}

void checkSplit(std::string_view text, std::string_view delimiter) {
    const std::vector<std::string> pieces = splitText(text, delimiter);
    check(!pieces.empty());
    if (delimiter.empty()) {
        check(pieces.size() == 1 && pieces[0] == text);
        return;
    }
    for (const std::string& piece : pieces) check(piece.find(delimiter) == std::string::npos);
    // A delimiter at the very end leaves no empty last piece, so it is the one thing a join can
    // miss.
    const std::string joined = join(pieces, delimiter);
    check(joined == text || joined + std::string(delimiter) == text);
}

void checkReplace(std::string_view text, std::string_view pattern, std::string_view replacement) {
    std::string replaced(text);
    replaceAllText(replaced, pattern, replacement);
    if (pattern.empty()) {
        check(replaced == text);
        return;
    }
    const std::vector<std::string> pieces = splitText(text, pattern);
    std::string expected = join(pieces, replacement);
    if (join(pieces, pattern) != text) expected += replacement; // the text ended with the pattern
    check(replaced == expected);
}

void checkLines(std::string_view text) {
    // The line texts, rejoined, start the text as padded with two missing lines ("-").
    const std::string padded = std::string(text) + "<br>-<br>-";
    std::array<std::string, 3> slots;
    for (int count = 1; count <= 3; ++count) {
        slots.fill("unset");
        splitTextLines(text, slots.data(), count);
        std::string joined;
        for (int k = 0; k < count; ++k) {
            const std::string& slot = slots[static_cast<size_t>(k)];
            check(slot.find("<br>") == std::string::npos);
            joined += (k > 0 ? "<br>" : "") + slot;
        }
        for (int k = count; k < 3; ++k) check(slots[static_cast<size_t>(k)] == "unset");
        check(padded.starts_with(joined));
        check(text.starts_with(slots[0]));
        if (text.find("<br>") == std::string_view::npos) {
            check(slots[0] == text);
            for (int k = 1; k < count; ++k) check(slots[static_cast<size_t>(k)] == "-");
        }
    }
}

// Arguments of the kinds the format's conversions ask for, for a format that comes with none.
void argumentsFitting(std::string_view format, std::vector<FormatArg>& args) {
    static const std::string_view texts[] = {"abc", "\x83\x65\x83\x4c\x83\x58\x83\x67", "", "<br>%d"};
    static const int numbers[] = {1234567, -42, 0, 2147483647, -2147483647 - 1};
    for (size_t i = 0; i + 1 < format.size() && args.size() < 6; ++i) {
        if (format[i] != '%') continue;
        size_t k = i + 1;
        while (k < format.size() &&
               std::string_view("-+ 0#.0123456789").find(format[k]) != std::string_view::npos)
            ++k;
        if (k >= format.size()) break;
        if (format[k] == 's')
            args.emplace_back(texts[args.size() % std::size(texts)]);
        else if (format[k] != '%')
            args.emplace_back(numbers[args.size() % std::size(numbers)]);
        i = k;
    }
}

// Arguments read from bytes: an odd byte b is a text of the b / 2 bytes after it, an even byte a
// number of the four bytes after it.
void argumentsFrom(std::string_view bytes, std::vector<FormatArg>& args) {
    size_t i = 0;
    while (i < bytes.size() && args.size() < 6) {
        const auto b = static_cast<uint8_t>(bytes[i++]);
        if (b & 1) {
            const size_t length = std::min<size_t>(b >> 1, bytes.size() - i);
            args.emplace_back(bytes.substr(i, length));
            i += length;
        } else {
            uint32_t value = 0;
            for (int k = 0; k < 4 && i < bytes.size(); ++k)
                value |= uint32_t{static_cast<uint8_t>(bytes[i++])} << (8 * k);
            args.emplace_back(static_cast<int>(value));
        }
    }
}

size_t formatWith(char* out, size_t capacity, std::string_view format, const std::vector<FormatArg>& a) {
    switch (a.size()) {
    case 0:
        return SafeFormat::format(out, capacity, format, {});
    case 1:
        return SafeFormat::format(out, capacity, format, {a[0]});
    case 2:
        return SafeFormat::format(out, capacity, format, {a[0], a[1]});
    case 3:
        return SafeFormat::format(out, capacity, format, {a[0], a[1], a[2]});
    case 4:
        return SafeFormat::format(out, capacity, format, {a[0], a[1], a[2], a[3]});
    case 5:
        return SafeFormat::format(out, capacity, format, {a[0], a[1], a[2], a[3], a[4]});
    default:
        return SafeFormat::format(out, capacity, format, {a[0], a[1], a[2], a[3], a[4], a[5]});
    }
}

bool matchesWith(std::string_view format, const std::vector<FormatArg>& a) {
    switch (a.size()) {
    case 0:
        return SafeFormat::matches(format, {});
    case 1:
        return SafeFormat::matches(format, {a[0]});
    case 2:
        return SafeFormat::matches(format, {a[0], a[1]});
    case 3:
        return SafeFormat::matches(format, {a[0], a[1], a[2]});
    case 4:
        return SafeFormat::matches(format, {a[0], a[1], a[2], a[3]});
    case 5:
        return SafeFormat::matches(format, {a[0], a[1], a[2], a[3], a[4]});
    default:
        return SafeFormat::matches(format, {a[0], a[1], a[2], a[3], a[4], a[5]});
    }
}

// Whether `at` falls between two characters of text, walking double-byte characters from its start.
bool isCharacterBoundary(std::string_view text, size_t at) {
    size_t k = 0;
    while (k < at) k += isShiftJisLeadByte(static_cast<uint8_t>(text[k])) ? 2 : 1;
    return k == at;
}

void checkFormat(std::string_view format, const std::vector<FormatArg>& args, size_t smallCapacity) {
    // Large enough for any input the fuzzer makes: the format, and each argument at most the
    // widest conversion or the whole argument.
    static char whole[1 << 16];
    static char part[1 << 16];
    const size_t n = formatWith(whole, sizeof whole, format, args);
    check(n < sizeof whole - 1 && whole[n] == '\0');
    const std::string_view full(whole, n);
    if (!matchesWith(format, args)) check(full == format);
    if (format.find('%') == std::string_view::npos) check(full == format);

    constexpr char kUntouched = 0x5A;
    std::fill(part, part + smallCapacity + 1, kUntouched);
    const size_t m = formatWith(part, smallCapacity, format, args);
    check(part[smallCapacity] == kUntouched); // nothing past the buffer
    if (smallCapacity == 0) {
        check(m == 0 && part[0] == kUntouched);
        return;
    }
    check(m < smallCapacity && part[m] == '\0');
    const std::string_view cut(part, m);
    check(full.starts_with(cut));
    if (m < n) {
        // Cut because it did not fit: at most one byte short of the buffer, and never inside a
        // double-byte character.
        check(m + 2 >= smallCapacity);
        check(isCharacterBoundary(full, m));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view parts[4];
    bool given[4] = {};
    size_t start = 0;
    for (size_t k = 0; k < 4 && start <= input.size(); ++k) {
        const size_t end = k == 3 ? input.size() : std::min(input.find('\0', start), input.size());
        parts[k] = input.substr(start, end - start);
        given[k] = true;
        start = end + 1;
    }
    const std::string_view text = parts[0];
    const std::string_view delimiter = given[1] ? parts[1] : "\t";
    const std::string_view replacement = given[2] ? parts[2] : "\r\n";

    checkSplit(text, delimiter);
    checkSplit(text, "<br>");
    checkReplace(text, delimiter, replacement);
    checkReplace(text, "<br>", replacement);
    checkLines(text);

    static std::vector<FormatArg> args;
    args.clear();
    if (given[3])
        argumentsFrom(parts[3], args);
    else
        argumentsFitting(text, args);
    checkFormat(text, args, size % 97);
    return 0;
}

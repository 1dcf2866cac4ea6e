#include "platform/TextCodec.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <vector>

namespace {

// What iconv_open returns when it cannot convert.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)

// Converts with iconv; an invalid sequence becomes one replacement unit and conversion goes on.
std::string convert(const char* to, const char* from, std::string_view text, std::string_view replacement) {
    iconv_t cd = ::iconv_open(to, from);
    if (cd == kNoConverter) return {};
    std::string out;
    std::vector<char> buffer(text.size() * 4 + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t r = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: skip one byte, emit a replacement.
            out.append(replacement);
            ++in;
            --inLeft;
        }
    }
    ::iconv_close(cd);
    return out;
}

bool isCp932LeadByte(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Every single byte and every lead and trail byte pair of code page 932 with its UTF-16 unit, asked
// of iconv once, so that text drawn every frame decodes by lookup.
class Cp932DecodeTable {
  public:
    Cp932DecodeTable() {
        single_.fill(kReplacement);
        iconv_t cd = ::iconv_open("UTF-16LE", "CP932");
        if (cd == kNoConverter) return;
        for (int byte = 0; byte < 256; ++byte) {
            char in[1] = {static_cast<char>(byte)};
            if (char16_t unit; convertOne(cd, in, 1, unit)) single_[static_cast<size_t>(byte)] = unit;
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isCp932LeadByte(static_cast<uint8_t>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                if (char16_t unit; convertOne(cd, in, 2, unit)) pair_[pairIndex(lead, trail)] = unit;
            }
        }
        ::iconv_close(cd);
    }

    // Decodes into out; see TextCodec::cp932ToUtf16.
    size_t decode(std::string_view text, char16_t* out, size_t capacity) const {
        size_t written = 0;
        size_t i = 0;
        while (i < text.size() && written < capacity) {
            auto byte = static_cast<uint8_t>(text[i]);
            if (isCp932LeadByte(byte)) {
                char16_t unit = 0;
                if (i + 1 < text.size()) unit = pair_[pairIndex(byte, static_cast<uint8_t>(text[i + 1]))];
                if (unit != 0) {
                    out[written++] = unit;
                    i += 2;
                    continue;
                }
                // A lead byte with no valid trail: one replacement, and the next byte is read anew.
                out[written++] = kReplacement;
                ++i;
                continue;
            }
            out[written++] = single_[byte];
            ++i;
        }
        return written;
    }

  private:
    static constexpr char16_t kReplacement = u'\uFFFD';

    static size_t pairIndex(int lead, int trail) {
        return static_cast<size_t>(lead - 0x80) * 256 + static_cast<size_t>(trail);
    }

    // One character of exactly `length` bytes to one UTF-16 unit, or false.
    static bool convertOne(iconv_t cd, char* in, size_t length, char16_t& unit) {
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        unsigned char buffer[8];
        char* inPtr = in;
        size_t inLeft = length;
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
            sizeof buffer - outLeft != 2)
            return false;
        unit = static_cast<char16_t>(buffer[0] | (buffer[1] << 8));
        return true;
    }

    std::array<char16_t, 256> single_{};
    std::array<char16_t, 125 * 256> pair_{}; // lead 0x80 … 0xFC × trail; 0 = no such character
};

} // namespace

namespace TextCodec {

size_t cp932ToUtf16(std::string_view text, char16_t* out, size_t capacity) {
    static const Cp932DecodeTable table;
    return table.decode(text, out, capacity);
}

std::u16string cp932ToUtf16(std::string_view text) {
    static const char16_t replacementChar = u'\uFFFD';
    std::string bytes = convert("UTF-16LE", "CP932", text,
                                std::string_view(reinterpret_cast<const char*>(&replacementChar), 2));
    std::u16string result(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < result.size(); ++i)
        result[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                          (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    return result;
}

std::string cp932ToUtf8(std::string_view text) {
    return convert("UTF-8", "CP932", text, "\xEF\xBF\xBD");
}

std::string utf8ToCp932(std::string_view text) {
    return convert("CP932", "UTF-8", text, "?");
}

} // namespace TextCodec

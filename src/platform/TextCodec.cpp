#include "platform/TextCodec.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

// Converts with iconv; an invalid sequence becomes one replacement unit and conversion goes on.
std::string convert(const char* to, const char* from, std::string_view text, std::string_view replacement) {
    iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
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

} // namespace

namespace TextCodec {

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

std::string cp932ToUtf8(std::string_view text) { return convert("UTF-8", "CP932", text, "\xEF\xBF\xBD"); }

std::string utf8ToCp932(std::string_view text) { return convert("CP932", "UTF-8", text, "?"); }

} // namespace TextCodec

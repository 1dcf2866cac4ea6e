/*
 * Text helpers for the content tool: splitting tab-separated lines, checking integer text,
 * converting UTF-8 to CP932 through iconv with a readable message for the first character that
 * fails, and turning single UTF-16 units into UTF-8 for messages.
 */
#include "ContentText.h"

#include <cerrno>
#include <cstdio>
#include <iconv.h>
#include <vector>

namespace ContentText {

namespace {

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
    // E.g. 0xE3 >> 4 is 14, so 3 bytes; continuation bytes 0x80 … 0xBF match no pattern and give
    // 1.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 6) return 2;
    if ((lead >> 4) == 14) return 3;
    if ((lead >> 3) == 30) return 4;
    return 1;
}

} // namespace

// Always returns at least one field: an empty line gives one empty field, "a\t\tb" gives "a", ""
// and "b", and a trailing tab gives an empty last field.
std::vector<std::string> splitAtTabs(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// An optional leading minus and at least one digit; "", "-", "+1" and " 1" are all rejected.
bool isInteger(std::string_view text) {
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool utf8ToCp932(std::string_view utf8, std::string& cp932, std::string& problem) {
    cp932.clear();
    iconv_t cd = ::iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        problem = "iconv has no CP932 converter";
        return false;
    }
    // When the buffer fills, iconv reports E2BIG; the loop appends what was produced and goes on
    // with a fresh buffer.
    std::vector<char> buffer(utf8.size() * 2 + 16);
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    bool ok = true;
    while (inLeft > 0) {
        char* out = buffer.data();
        size_t outLeft = buffer.size();
        size_t r = ::iconv(cd, &in, &inLeft, &out, &outLeft);
        cp932.append(buffer.data(), buffer.size() - outLeft);
        // Any other error stops at the character under in; the partial output already appended
        // stays in cp932.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            size_t length = std::min(sequenceLength(static_cast<unsigned char>(*in)), inLeft);
            std::string character(in, length);
            char code[32] = "";
            std::u32string decoded;
            unsigned lead = static_cast<unsigned char>(character[0]);
            if (length > 1) {
                // The lead byte keeps 6 − (length − 1) bits, e.g. 0x0F for a 3-byte lead, then
                // each continuation byte adds 6.
                char32_t c = lead & (0x3F >> (length - 1));
                for (size_t k = 1; k < length; ++k)
                    c = (c << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                problem = std::string("\"") + character + "\" (" + code + ") has no Shift-JIS (CP932) code";
            } else {
                std::snprintf(code, sizeof code, "0x%02X", lead);
                problem = std::string("malformed UTF-8 byte ") + code;
            }
            ok = false;
            break;
        }
    }
    ::iconv_close(cd);
    return ok;
}

std::string utf16UnitToUtf8(char16_t unit) {
    // Surrogate halves become U+FFFD; a unit is at most 0xFFFF, so three bytes suffice, e.g.
    // U+3042 gives E3 81 82.
    char32_t c = (unit >= 0xD800 && unit <= 0xDFFF) ? U'\uFFFD' : unit;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string describeUnit(char16_t unit) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(unit));
    // Control characters and DEL get only the code, e.g. a tab gives "U+0009".
    if (unit < 0x20 || unit == 0x7F) return code;
    return std::string(code) + " " + utf16UnitToUtf8(unit);
}

} // namespace ContentText

/*
 * Fills printf-style formats into a fixed buffer in two passes. First, matches parses every
 * conversion and checks each one against the next argument. Only then does format walk the text
 * again, copying the literal runs and handing each conversion to writeText or writeInteger. Every
 * byte goes through one Writer, which holds back room for the terminator, stops at capacity and,
 * on overflow, drops a trailing Shift-JIS lead byte in finish.
 */
#include "data/SafeFormat.h"

#include <cstdio>
#include <cstring>

namespace {

// True for the lead byte of a Shift-JIS double-byte character; finish uses this to step over whole
// characters.
bool isLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

struct Conversion {
    // Holds at most five flags plus a terminating zero, so snprintf and strchr can read the array
    // as a C string.
    char flags[6] = {};
    size_t width = 0;
    bool hasPrecision = false;
    size_t precision = 0;
    char type = 0;
    size_t length = 0; // bytes of the conversion after '%'
};

// Reads the conversion that starts after a '%'. False when it is not one we fill.
bool parseConversion(std::string_view rest, Conversion& c) {
    size_t i = 0;
    size_t flagCount = 0;
    // The '\0' test is needed because strchr also matches the terminator of its set, so a zero
    // byte would otherwise count as a flag.
    while (i < rest.size() && std::strchr("-+ 0#", rest[i]) != nullptr && rest[i] != '\0') {
        if (flagCount + 1 >= sizeof c.flags) return false;
        c.flags[flagCount++] = rest[i++];
    }
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
        c.width = c.width * 10 + static_cast<size_t>(rest[i++] - '0');
        // Values above kMaxWidth reject the whole format, which bounds the rebuilt printf format
        // and the padded digits in writeInteger.
        if (c.width > SafeFormat::kMaxWidth) return false;
    }
    if (i < rest.size() && rest[i] == '.') {
        c.hasPrecision = true;
        ++i;
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') {
            c.precision = c.precision * 10 + static_cast<size_t>(rest[i++] - '0');
            if (c.precision > SafeFormat::kMaxWidth) return false;
        }
    }
    if (i >= rest.size()) return false;
    c.type = rest[i++];
    // Example: for "%-05d items" rest is "-05d items", giving flags "-0", width 5, type 'd' and
    // length 4.
    c.length = i;
    switch (c.type) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 's':
        return true;
    case '%':
        // '%%' is accepted only bare; "%5%" rejects the whole format.
        return flagCount == 0 && c.width == 0 && !c.hasPrecision;
    default:
        return false;
    }
}

bool argumentFits(const Conversion& c, const FormatArg& arg) {
    return c.type == 's' ? arg.kind == FormatArg::Kind::Text : arg.kind == FormatArg::Kind::Integer;
}

class Writer {
  public:
    Writer(char* out, size_t capacity) : out_(out), capacity_(capacity) {}
    void put(const char* data, size_t count) {
        for (size_t k = 0; k < count && !full_; ++k) {
            // One byte is always kept free for the terminator written by finish; once full_ is
            // set, later puts write nothing.
            if (written_ + 1 >= capacity_) {
                full_ = true;
                break;
            }
            out_[written_++] = data[k];
        }
    }
    void pad(size_t count, char c) {
        for (size_t k = 0; k < count; ++k) put(&c, 1);
    }
    size_t finish() {
        // With no capacity nothing is written, not even a terminator.
        if (capacity_ == 0) return 0;
        if (full_) {
            // Do not leave half a double-byte character at the end.
            size_t end = 0;
            // The scan starts from the beginning because a lead byte can't be told from a trailing
            // byte by itself. Example: for "ab" followed by a lead byte, with written_ 3, end
            // reaches 2, the two-byte step from index 2 overruns, and written_ becomes 2.
            for (size_t k = 0; k < written_;) {
                size_t step = isLeadByte(static_cast<unsigned char>(out_[k])) ? 2 : 1;
                if (k + step > written_) break;
                k += step;
                end = k;
            }
            written_ = end;
        }
        out_[written_] = '\0';
        return written_;
    }

  private:
    char* out_;
    size_t capacity_;
    size_t written_ = 0;
    bool full_ = false;
};

void writeInteger(Writer& w, const Conversion& c, int64_t value) {
    // The conversion was checked above; it is rebuilt for one long long argument.
    char printfFormat[24];
    // With flags "-0" and width 5, this builds "%-05", and the type below makes it "%-05lld".
    std::snprintf(printfFormat, sizeof printfFormat, "%%%s%zu", c.flags, c.width);
    size_t used = std::strlen(printfFormat);
    if (c.hasPrecision)
        used += static_cast<size_t>(
            std::snprintf(printfFormat + used, sizeof printfFormat - used, ".%zu", c.precision));
    const char* type = c.type == 'x' ? "llx" : c.type == 'X' ? "llX" : c.type == 'u' ? "llu" : "lld";
    std::snprintf(printfFormat + used, sizeof printfFormat - used, "%s", type);
    char digits[160];
    int n = std::snprintf(digits, sizeof digits, printfFormat, static_cast<long long>(value));
    // snprintf returns the length it wanted, so the count is clamped to what digits actually
    // holds.
    if (n > 0)
        w.put(digits, static_cast<size_t>(n) < sizeof digits ? static_cast<size_t>(n) : sizeof digits - 1);
}

void writeText(Writer& w, const Conversion& c, std::string_view text) {
    if (c.hasPrecision && text.size() > c.precision) text = text.substr(0, c.precision);
    // For text only '-' matters; the other flags are accepted but ignored, and the padding is
    // always spaces.
    bool left = std::strchr(c.flags, '-') != nullptr;
    size_t padding = c.width > text.size() ? c.width - text.size() : 0;
    if (!left) w.pad(padding, ' ');
    w.put(text.data(), text.size());
    if (left) w.pad(padding, ' ');
}

} // namespace

bool SafeFormat::matches(std::string_view format, std::initializer_list<FormatArg> args) {
    const FormatArg* next = args.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        Conversion c;
        if (!parseConversion(format.substr(i + 1), c)) return false;
        i += c.length;
        // '%%' takes no argument; arguments left over after the loop are never looked at.
        if (c.type == '%') continue;
        if (next == args.end() || !argumentFits(c, *next)) return false;
        ++next;
    }
    return true;
}

size_t SafeFormat::format(char* out, size_t capacity, std::string_view format,
                          std::initializer_list<FormatArg> args) {
    Writer w(out, capacity);
    // A format that fails is copied as it stands, still cut and terminated by the Writer.
    if (!matches(format, args)) {
        w.put(format.data(), format.size());
        return w.finish();
    }
    const FormatArg* next = args.begin();
    size_t i = 0;
    while (i < format.size()) {
        size_t percent = format.find('%', i);
        if (percent == std::string_view::npos) percent = format.size();
        w.put(format.data() + i, percent - i);
        if (percent >= format.size()) break;
        Conversion c;
        // The result is ignored because matches already parsed this same text, so each conversion
        // is valid and next stays within args.
        parseConversion(format.substr(percent + 1), c);
        i = percent + 1 + c.length;
        if (c.type == '%') {
            w.put("%", 1);
            continue;
        }
        const FormatArg& arg = *next++;
        if (c.type == 's')
            writeText(w, c, arg.text);
        else
            writeInteger(w, c, arg.integer);
    }
    return w.finish();
}

std::string SafeFormat::toString(std::string_view format, std::initializer_list<FormatArg> args) {
    // Longer output is cut by format to at most 1023 bytes, ending on a whole character.
    char buffer[1024];
    size_t n = SafeFormat::format(buffer, sizeof buffer, format, args);
    return std::string(buffer, n);
}

#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// One argument of a message format: a whole number or a text.
struct FormatArg {
    enum class Kind : uint8_t { Integer, Text };

    FormatArg(int value) : kind(Kind::Integer), integer(value) {}
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const char* value) : kind(Kind::Text), text(value) {}
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}

    Kind kind;
    int64_t integer = 0;
    std::string_view text;
};

// Fills printf-style message formats, many of which come from the data tables. A format is only
// filled when every conversion in it is one we know (%d %i %u %x %X %s with flags, width and
// precision, and %%) and takes an argument of its kind; otherwise the format is written out as it
// stands, so a broken table text shows up on screen instead of reading arguments that are not
// there. Extra arguments are ignored, as printf does. Nothing is allocated.
class SafeFormat {
  public:
    static constexpr size_t kMaxWidth = 64;

    // Writes into out (always terminated, cut at a whole Shift-JIS character when it does not
    // fit) and returns the number of bytes written.
    static size_t format(char* out, size_t capacity, std::string_view format,
                         std::initializer_list<FormatArg> args);
    // Whether format would be filled with these arguments.
    static bool matches(std::string_view format, std::initializer_list<FormatArg> args);
    // The same into a string, for texts shown in menus.
    static std::string toString(std::string_view format, std::initializer_list<FormatArg> args);
};

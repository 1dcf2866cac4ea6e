#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Conversions between the game's Shift-JIS (code page 932) text and the outside world.
namespace TextCodec {
std::u16string cp932ToUtf16(std::string_view text);
// The same into the caller's buffer, for text drawn every frame: no allocation and no iconv call
// after the first use (a decoding table is built once). Writes at most capacity units and stops
// before the first character that does not fit; an invalid byte becomes U+FFFD, as above.
// Returns the number of units written.
size_t cp932ToUtf16(std::string_view text, char16_t* out, size_t capacity);
std::string cp932ToUtf8(std::string_view text);
std::string utf8ToCp932(std::string_view text);
} // namespace TextCodec

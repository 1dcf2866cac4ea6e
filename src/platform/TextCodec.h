#pragma once
#include <string>
#include <string_view>

// Conversions between the game's Shift-JIS (code page 932) text and the outside world.
namespace TextCodec {
std::u16string cp932ToUtf16(std::string_view text);
std::string cp932ToUtf8(std::string_view text);
std::string utf8ToCp932(std::string_view text);
} // namespace TextCodec

#pragma once
#include <string>
#include <string_view>
#include <vector>

// Text helpers of the content build: the sources are UTF-8, the game reads code page 932.
namespace ContentText {
// The fields of a TAB-separated source line: every TAB separates, so a TAB at the end of the
// line makes one more (empty) field, as the game's loader counts columns.
std::vector<std::string> splitAtTabs(std::string_view line);
// An optional minus sign followed by at least one decimal digit, and nothing else.
bool isInteger(std::string_view text);

// Converts strictly: false when a character has no code in CP932 (or the UTF-8 is malformed);
// problem then names the first such character and its code point.
bool utf8ToCp932(std::string_view utf8, std::string& cp932, std::string& problem);
// One UTF-16 code unit as UTF-8 (a lone surrogate gives U+FFFD).
std::string utf16UnitToUtf8(char16_t unit);
// "U+3042 あ" for messages; control characters are shown by code only.
std::string describeUnit(char16_t unit);
} // namespace ContentText

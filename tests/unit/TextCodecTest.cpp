/*
 * Compares TextCodec's two code page 932 decoders: the one returning a UTF-16 string and the one
 * filling a caller's buffer and returning the count written. decodeIntoBuffer gives the second a
 * buffer of the given size and trims it to that count.
 */
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::u16string decodeIntoBuffer(std::string_view text, size_t capacity) {
    std::u16string out(capacity, u'\0');
    out.resize(TextCodec::cp932ToUtf16(text, out.data(), out.size()));
    return out;
}

// The buffer decoder answers exactly as the converter does, for every byte and byte pair.
TEST(TextCodecTest, BufferDecodingAgreesWithTheConverterOnEveryCode) {
    // Each single byte is followed by a space, then every lead from 0x81 to 0xFC is paired with
    // every trail from 0x40 to 0xFC, so both decoders see every one- and two-byte code.
    std::string text;
    for (int byte = 1; byte < 256; ++byte) {
        text += static_cast<char>(byte);
        text += ' '; // a lone lead byte must not take the next character's byte
    }
    for (int lead = 0x81; lead <= 0xFC; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            text += static_cast<char>(lead);
            text += static_cast<char>(trail);
        }
    std::u16string expected = TextCodec::cp932ToUtf16(text);
    // A result over 10000 units keeps the comparison from passing on a near-empty decode.
    ASSERT_GT(expected.size(), 10000u);
    EXPECT_EQ(decodeIntoBuffer(text, text.size()), expected);
}

TEST(TextCodecTest, BufferDecodingStopsAtACharacterWhenFull) {
    // A two-unit buffer stops the decode after the second character, leaving the third out.
    EXPECT_EQ(decodeIntoBuffer("あいう", 2), u"あい");
    EXPECT_EQ(decodeIntoBuffer("a\x82", 8), u"a\uFFFD") << "a lead byte at the end";
    EXPECT_EQ(decodeIntoBuffer("\x82 a", 8), u"\uFFFD a") << "no valid trail: the next byte is read anew";
    EXPECT_EQ(decodeIntoBuffer("\x5C\x81\x60", 8), u"\\～") << "code page 932, not plain Shift-JIS";
    EXPECT_EQ(decodeIntoBuffer("", 8), u"");
    EXPECT_EQ(decodeIntoBuffer("abc", 0), u"");
}

} // namespace

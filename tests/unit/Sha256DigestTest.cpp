/*
 * Checks the SHA-256 digest against known answers. hexOf hashes a whole message in one call. A
 * Sha256Digest can also take the message in pieces through update, followed by finish, and then
 * hexDigest or digest reads the result. Both paths must give the same expected digest. Other tests
 * reuse one object after reset, compare raw bytes with the hex, and try lengths around the padding
 * boundary.
 */
#include "save/Sha256Digest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The name becomes the test's suffix, the message may be of any length including empty, and hex is
// the expected lowercase digest.
struct DigestVector {
    const char* name;
    std::string message;
    const char* hex;
};

class Sha256KnownAnswers : public ::testing::TestWithParam<DigestVector> {};

// FIPS 180-4 example messages.
INSTANTIATE_TEST_SUITE_P(
    Fips180, Sha256KnownAnswers,
    ::testing::Values(
        DigestVector{"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        DigestVector{"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        DigestVector{"twoBlocks448Bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        DigestVector{
            "twoBlocks896Bits",
            "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
            "lmnopqrsmnopqrstnopqrstu",
            "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        DigestVector{"millionA", std::string(1000000, 'a'),
                     "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(Sha256KnownAnswers, OneShotAndPieceByPieceGiveTheStandardDigest) {
    const DigestVector& v = GetParam();
    EXPECT_EQ(Sha256Digest::hexOf(v.message.data(), v.message.size()), v.hex);

    // Odd piece sizes cross every block boundary in a different place.
    for (size_t piece : {1u, 7u, 63u, 64u, 65u, 1000u}) {
        Sha256Digest sha;
        for (size_t pos = 0; pos < v.message.size(); pos += piece)
            sha.update(v.message.data() + pos, std::min(piece, v.message.size() - pos));
        sha.finish();
        EXPECT_EQ(sha.hexDigest(), v.hex) << "piece size " << piece;
    }
}

TEST(Sha256Digest, ResetStartsANewMessage) {
    Sha256Digest sha;
    // 23 is the exact length of the literal, so its terminator is not hashed.
    sha.update("something else entirely", 23);
    sha.finish();
    sha.reset();
    sha.update("abc", 3);
    sha.finish();
    EXPECT_EQ(sha.hexDigest(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The first and last raw bytes match the first and last hex pairs of the string above.
    auto bytes = sha.digest();
    EXPECT_EQ(bytes[0], 0xba);
    EXPECT_EQ(bytes[31], 0xad);
}

// Lengths around the padding boundary (55, 56 and 64 bytes need one or two final blocks).
TEST(Sha256Digest, MessagesAroundThePaddingBoundary) {
    EXPECT_EQ(Sha256Digest::hexOf(std::string(55, 'a').data(), 55),
              "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    // 55 bytes plus the 0x80 padding byte and the 8-byte length fill exactly 64, so 56 bytes is
    // the first length that needs a second block.
    EXPECT_EQ(Sha256Digest::hexOf(std::string(56, 'a').data(), 56),
              "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(Sha256Digest::hexOf(std::string(64, 'a').data(), 64),
              "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

} // namespace

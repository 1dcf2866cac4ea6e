#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 (FIPS 180-4). The save files carry the digest of their payload as 64 lowercase hex
// characters; it is an integrity check only, not a secret.
class Sha256Digest {
  public:
    Sha256Digest() { reset(); }
    virtual ~Sha256Digest() = default;

    // Loads the standard initial hash values and forgets everything hashed so far.
    void reset();
    void update(const void* bytes, size_t count);
    // Pads the message (0x80, zeros, 64-bit big-endian bit count) and processes the last block.
    // After finish() the digest is ready; further updates need a reset() first.
    void finish();
    // The eight state words, each as 8 lowercase hex digits, in order.
    std::string hexDigest() const;
    std::array<uint8_t, 32> digest() const;

    // One-shot helper: the hex digest of a byte range.
    static std::string hexOf(const void* bytes, size_t count);

  private:
    void processBlock(const uint8_t* block);

    std::array<uint32_t, 8> state_{};
    std::array<uint8_t, 64> buffer_{};
    size_t bufferUsed_ = 0;
    uint64_t totalBytes_ = 0;
};

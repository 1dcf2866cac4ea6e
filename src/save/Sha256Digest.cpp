/*
 * Computes a SHA-256 digest in pieces: update passes bytes through a 64-byte buffer and hands each
 * full block to processBlock, which folds it into the eight state words. finish pads the tail and
 * runs the last one or two blocks. hexDigest and digest only read state_, so they give the digest
 * only after finish.
 */
#include "save/Sha256Digest.h"

#include <algorithm>
#include <cstring>

namespace {

// One constant per round, indexed by the round number in the 64-step loop of processBlock.
constexpr std::array<uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Copied into state_ by reset, so every message starts from these eight words.
constexpr std::array<uint32_t, 8> kInitialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must lie in 1..31; every call here passes 2..25.
constexpr uint32_t rotateRight(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

} // namespace

void Sha256Digest::reset() {
    state_ = kInitialState;
    buffer_.fill(0);
    bufferUsed_ = 0;
    totalBytes_ = 0;
}

void Sha256Digest::update(const void* bytes, size_t count) {
    const auto* in = static_cast<const uint8_t*>(bytes);
    // Counted before any byte is consumed, because finish needs the whole message length and not
    // just what is still buffered.
    totalBytes_ += count;
    // First top up a partly filled buffer: with 40 bytes buffered and 30 given, 24 are taken, the
    // block is hashed, and the 6 left over are copied below.
    if (bufferUsed_ > 0) {
        size_t take = std::min(count, buffer_.size() - bufferUsed_);
        std::memcpy(buffer_.data() + bufferUsed_, in, take);
        bufferUsed_ += take;
        in += take;
        count -= take;
        if (bufferUsed_ < buffer_.size()) return;
        processBlock(buffer_.data());
        bufferUsed_ = 0;
    }
    // Whole 64-byte blocks are hashed straight from the input without copying.
    while (count >= buffer_.size()) {
        processBlock(in);
        in += buffer_.size();
        count -= buffer_.size();
    }
    // The remainder, under 64 bytes, waits in the buffer for the next update or for finish.
    if (count > 0) {
        std::memcpy(buffer_.data(), in, count);
        bufferUsed_ = count;
    }
}

void Sha256Digest::finish() {
    uint64_t bitCount = totalBytes_ * 8;
    // The marker always fits, because bufferUsed_ stays at most 63 between calls.
    buffer_[bufferUsed_++] = 0x80;
    // The last 8 bytes must hold the length. If the marker pushes past 56 (60 buffered becomes
    // 61), this block is zero-filled and hashed, and the length goes into a fresh block of
    // padding.
    if (bufferUsed_ > 56) {
        std::memset(buffer_.data() + bufferUsed_, 0, buffer_.size() - bufferUsed_);
        processBlock(buffer_.data());
        bufferUsed_ = 0;
    }
    std::memset(buffer_.data() + bufferUsed_, 0, 56 - bufferUsed_);
    // The bit count is stored big-endian, with its most significant byte at offset 56.
    for (int i = 0; i < 8; ++i) buffer_[56 + i] = static_cast<uint8_t>(bitCount >> (56 - 8 * i));
    processBlock(buffer_.data());
    bufferUsed_ = 0;
}

std::string Sha256Digest::hexDigest() const {
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    // Each word gives 8 hex digits, highest nibble first, so 0x1a2b3c4d prints as "1a2b3c4d" and
    // the digest has 64 characters.
    for (uint32_t word : state_)
        for (int shift = 28; shift >= 0; shift -= 4) text += kHex[(word >> shift) & 0xF];
    return text;
}

std::array<uint8_t, 32> Sha256Digest::digest() const {
    std::array<uint8_t, 32> out{};
    // Big-endian per word: state_[0] fills out[0..3] starting with its top byte.
    for (size_t i = 0; i < state_.size(); ++i)
        for (int b = 0; b < 4; ++b) out[4 * i + b] = static_cast<uint8_t>(state_[i] >> (24 - 8 * b));
    return out;
}

std::string Sha256Digest::hexOf(const void* bytes, size_t count) {
    Sha256Digest sha;
    sha.update(bytes, count);
    sha.finish();
    return sha.hexDigest();
}

void Sha256Digest::processBlock(const uint8_t* block) {
    uint32_t w[64];
    // The 64-byte block becomes 16 big-endian words.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t{block[4 * i]} << 24) | (uint32_t{block[4 * i + 1]} << 16) |
               (uint32_t{block[4 * i + 2]} << 8) | uint32_t{block[4 * i + 3]};
    // Each of the remaining 48 schedule words mixes four earlier words.
    for (int i = 16; i < 64; ++i) {
        uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    // All sums wrap modulo 2^32 because every operand is uint32_t.
    for (int i = 0; i < 64; ++i) {
        uint32_t s1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        uint32_t choose = (e & f) ^ (~e & g);
        uint32_t t1 = h + s1 + choose + kRoundConstants[i] + w[i];
        uint32_t s0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        uint32_t t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The block's result is added onto the state, so each block builds on all those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

// Payloads a save file may carry under a perfectly valid envelope: its digest carries no secret,
// so anyone can write any bytes into a save. Made from a seed, so that a case that fails can be
// made again on its own.
//
// Four shapes:
//  - Limits: every field the game reads (the list the caller gives) at an int32 or byte limit,
//    each field on its own: INT32_MAX, INT32_MIN, their neighbours, -1 or 0.
//  - Scattered: a plausible record (what the game itself would write) with some of its fields
//    replaced, each int32 word or single byte on its own, by a value at or beside a limit or by
//    a random one. How many fields change varies from case to case: a few, or most of them.
//  - Uniform: one value in every int32 word of the record (all INT32_MAX, all -1, all 0x80…).
//  - Noise: random bytes throughout.
// The first byte (the record's `invalid` flag) is always 0, or the game would not read it.
class HostilePayload {
  public:
    enum class Shape { Limits, Scattered, Uniform, Noise };

    // Fields of a record the game reads: `size` bytes from `offset`, taken as int32 words (width
    // 4) or bytes (width 1). In the Limits shape each of them changes with the given chance
    // (1 = every one), so that large arrays are not all at a limit at once.
    struct Fields {
        size_t offset, size;
        int width;
        unsigned oneIn = 1;
    };

    static constexpr int32_t kEdgeWords[] = {
        std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::min() + 1,
        -1000000000,
        -65536,
        -101,
        -2,
        -1,
        0,
        1,
        2,
        3,
        10,
        11,
        12,
        99,
        100,
        101,
        149,
        150,
        199,
        200,
        255,
        256,
        999,
        1000,
        1001,
        2000,
        9999,
        10000,
        65535,
        999999999,
        1000000000,
        std::numeric_limits<int32_t>::max() - 1,
        std::numeric_limits<int32_t>::max(),
    };
    static constexpr uint8_t kEdgeBytes[] = {0, 1, 2, 3, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
    static constexpr int32_t kLimitWords[] = {
        std::numeric_limits<int32_t>::min(),     std::numeric_limits<int32_t>::min() + 1, -1, 0,
        std::numeric_limits<int32_t>::max() - 1, std::numeric_limits<int32_t>::max(),
    };
    static constexpr uint8_t kLimitBytes[] = {0, 1, 0x7F, 0x80, 0xFF};

    explicit HostilePayload(uint64_t seed) : rng_(seed) {}

    // The shape of the n-th payload: every other one at the limits, the rest in turn.
    static Shape shapeFor(uint64_t n) {
        static constexpr Shape kOthers[] = {Shape::Scattered, Shape::Uniform, Shape::Scattered, Shape::Noise};
        return n % 2 == 0 ? Shape::Limits : kOthers[(n / 2) % 4];
    }

    // Fills record (size bytes) from the plausible one in the given shape.
    void make(Shape shape, const void* plausible, void* record, size_t size,
              const std::vector<Fields>& read) {
        auto* out = static_cast<uint8_t*>(record);
        std::memcpy(out, plausible, size);
        switch (shape) {
        case Shape::Limits:
            for (const Fields& f : read) {
                const size_t width = static_cast<size_t>(f.width);
                const size_t end = std::min(f.offset + f.size, size);
                for (size_t at = f.offset; at + width <= end; at += width) {
                    if (below(f.oneIn) != 0) continue;
                    if (width == 4)
                        putWord(out, at, kLimitWords[below(std::size(kLimitWords))]);
                    else
                        out[at] = kLimitBytes[below(std::size(kLimitBytes))];
                }
            }
            break;
        case Shape::Scattered: {
            // One field in 2, 16, 256 or 4096 changes.
            const unsigned oneIn = 1u << (1 + 4 * below(4));
            for (size_t at = 0; at + 4 <= size; at += 4) {
                if (below(oneIn) != 0) continue;
                if (below(3) == 0)
                    out[at + below(4)] = below(4) == 0 ? static_cast<uint8_t>(below(256)) : edgeByte();
                else
                    putWord(out, at, below(4) == 0 ? static_cast<int32_t>(rng_()) : edgeWord());
            }
            break;
        }
        case Shape::Uniform: {
            const int32_t value = below(3) == 0 ? static_cast<int32_t>(edgeByte() * 0x01010101u) : edgeWord();
            for (size_t at = 0; at + 4 <= size; at += 4) putWord(out, at, value);
            break;
        }
        case Shape::Noise:
            for (size_t at = 0; at < size; ++at) out[at] = static_cast<uint8_t>(rng_());
            break;
        }
        out[0] = 0;
    }

    // A value in 0 .. n - 1.
    unsigned below(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    std::mt19937_64& random() { return rng_; }

  private:
    int32_t edgeWord() { return kEdgeWords[below(std::size(kEdgeWords))]; }
    uint8_t edgeByte() { return kEdgeBytes[below(std::size(kEdgeBytes))]; }
    static void putWord(uint8_t* out, size_t at, int32_t value) { std::memcpy(out + at, &value, 4); }

    std::mt19937_64 rng_;
};

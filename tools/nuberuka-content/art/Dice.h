#pragma once
#include <cstdint>

// A small seeded random source (splitmix64) for scattering ornaments: the same seed always gives
// the same picture, on every machine and with every standard library.
class Dice {
  public:
    explicit Dice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [low, high).
    float between(float low, float high) {
        return low + (high - low) * static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

  private:
    uint64_t state_;
};

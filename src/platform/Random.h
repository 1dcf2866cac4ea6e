#pragma once
#include <cstdint>

// The game's one random source. R(n) returns 0..n with both ends included. Seeded once, so a
// run is reproducible from its seed and its input.
class Random {
  public:
    static void seed(uint64_t seed);
    static int R(int n);
    static uint64_t state();

  private:
    static uint64_t next();
};

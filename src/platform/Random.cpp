/*
 * Keeps one process-wide 64-bit counter; next() advances it by a fixed step and mixes it, and R(n)
 * reduces that output to 0..n.
 */
#include "platform/Random.h"

namespace {
uint64_t g_state = 0x9E3779B97F4A7C15ull;
}

void Random::seed(uint64_t seed) {
    g_state = seed ^ 0x9E3779B97F4A7C15ull;
}

uint64_t Random::state() {
    return g_state;
}

// splitmix64: small, fast and the same on every machine.
uint64_t Random::next() {
    uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::R(int n) {
    if (n <= 0) return 0;
    // For n = 5 the output is taken modulo 6, giving 0..5.
    return static_cast<int>(next() % (static_cast<uint64_t>(n) + 1));
}

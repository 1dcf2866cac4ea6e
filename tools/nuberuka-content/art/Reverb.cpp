/*
 * Implements the per-side room. A mono sum of the input feeds four parallel damped combs, their
 * summed output runs through two all-passes in series, and the result is added into each output
 * channel. Every delay line on the right side is 23 samples longer than its left counterpart, so
 * the two sides differ.
 */
#include "Reverb.h"

namespace {
constexpr size_t kCombLengths[4] = {1116, 1188, 1277, 1356};
constexpr size_t kPassLengths[2] = {556, 441};
constexpr size_t kSpread = 23;
constexpr float kFeedback = 0.8f, kDamping = 0.3f, kPassFeedback = 0.5f;
} // namespace

Reverb::Reverb() {
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 4; ++i) combs_[side][i].line.assign(kCombLengths[i] + side * kSpread, 0.0f);
        for (int i = 0; i < 2; ++i) passes_[side][i].line.assign(kPassLengths[i] + side * kSpread, 0.0f);
    }
}

void Reverb::process(const float* in, float* out, size_t frames, float wet) {
    for (size_t n = 0; n < frames; ++n) {
        float input = (in[n * 2] + in[n * 2 + 1]) * 0.5f * 0.1f;
        for (int side = 0; side < 2; ++side) {
            float sum = 0;
            for (Comb& comb : combs_[side]) {
                float y = comb.line[comb.at];
                // The store is a one-pole low-pass inside the feedback loop. With damping 0.3 it
                // keeps 70 % of the delayed sample and 30 % of its previous value.
                comb.store = y * (1 - kDamping) + comb.store * kDamping;
                comb.line[comb.at] = input + comb.store * kFeedback;
                if (++comb.at == comb.line.size()) comb.at = 0;
                sum += y;
            }
            for (AllPass& pass : passes_[side]) {
                float buffered = pass.line[pass.at];
                float y = buffered - sum;
                pass.line[pass.at] = sum + buffered * kPassFeedback;
                if (++pass.at == pass.line.size()) pass.at = 0;
                sum = y;
            }
            // The result is added, not written, so `out` must already hold the dry signal or
            // zeros.
            out[n * 2 + side] += sum * wet;
        }
    }
}

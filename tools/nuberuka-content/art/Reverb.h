#pragma once
#include <cstddef>
#include <vector>

// A small stereo room (Schroeder: four damped combs and two all-passes per side).
class Reverb {
  public:
    Reverb();
    // Adds the room's answer to `in` (interleaved stereo) into `out`, keeping its state, so that
    // running a loop twice and keeping the second pass gives the loop's steady state.
    void process(const float* in, float* out, size_t frames, float wet);

  private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    Comb combs_[2][4];
    AllPass passes_[2][2];
};

#pragma once
#include <cstdint>
#include <vector>

// Interleaved stereo samples being mixed. A looping buffer wraps everything written past its
// end back to the loop start, so the tails of the last notes sound over the first bars of the
// next pass and the loop has no seam.
class MixBuffer {
  public:
    MixBuffer(int64_t frames, int64_t loopStart, bool looping)
        : frames_(frames), loopStart_(loopStart), looping_(looping),
          samples_(static_cast<size_t>(frames) * 2, 0.0f) {}

    int64_t frames() const { return frames_; }
    int64_t loopStart() const { return loopStart_; }
    bool looping() const { return looping_; }

    void add(int64_t frame, float left, float right) {
        if (frame < 0) return;
        if (frame >= frames_) {
            if (!looping_ || frames_ <= loopStart_) return;
            frame = loopStart_ + (frame - frames_) % (frames_ - loopStart_);
        }
        samples_[static_cast<size_t>(frame) * 2] += left;
        samples_[static_cast<size_t>(frame) * 2 + 1] += right;
    }

    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }

  private:
    int64_t frames_, loopStart_;
    bool looping_;
    std::vector<float> samples_;
};

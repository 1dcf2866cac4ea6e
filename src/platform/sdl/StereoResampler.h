#pragma once
#include <cstdint>

// Linear-interpolation rate conversion of a stereo stream that pulls its input frame by frame.
// Output frame i sits at input position i × fromRate / toRate (exact integer arithmetic, so a
// jump restarts the grid without drift); past the last input frame nothing more comes out.
class StereoResampler {
  public:
    StereoResampler(int fromRate, int toRate) : from_(fromRate), to_(toRate) {}

    // Starts again at the input's next frame, as after a jump in the input.
    void reset() {
        outIndex_ = 0;
        loaded_ = 0;
        inputEnded_ = false;
    }

    // Writes up to `frames` stereo frames to out. pull(float* leftRight) gives the next input
    // frame, false at the input's end. Returns fewer than `frames` only at that end.
    template <class Pull>
    int produce(float* out, int frames, Pull&& pull) {
        int done = 0;
        while (done < frames) {
            const int64_t at = outIndex_ * from_;
            const int64_t left = at / to_;
            // The window holds input frames loaded_ - 2 (a) and loaded_ - 1 (b): load up to left + 1.
            while (loaded_ < left + 2 && !inputEnded_) {
                float next[2];
                if (!pull(next)) {
                    inputEnded_ = true;
                    break;
                }
                a_[0] = b_[0];
                a_[1] = b_[1];
                b_[0] = next[0];
                b_[1] = next[1];
                ++loaded_;
            }
            if (loaded_ <= left) break; // past the last input frame
            float* dst = out + static_cast<int64_t>(done) * 2;
            if (loaded_ == left + 1) {
                // The last input frame: held, as there is nothing to lean towards.
                dst[0] = b_[0];
                dst[1] = b_[1];
            } else {
                const float t = static_cast<float>(static_cast<double>(at % to_) / to_);
                dst[0] = a_[0] + (b_[0] - a_[0]) * t;
                dst[1] = a_[1] + (b_[1] - a_[1]) * t;
            }
            ++outIndex_;
            ++done;
        }
        return done;
    }

  private:
    int64_t from_, to_;
    int64_t outIndex_ = 0; // output frames since the last reset
    int64_t loaded_ = 0;   // input frames pulled since the last reset
    bool inputEnded_ = false;
    float a_[2] = {0, 0}, b_[2] = {0, 0};
};

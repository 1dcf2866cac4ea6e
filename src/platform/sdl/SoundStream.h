#pragma once
#include <cstdint>

// A sound too long to keep decoded in memory: the mixer pulls its samples as it plays them.
// Samples come out as interleaved stereo float at the mixer's rate; positions are counted in
// the samples of the file, as the game gives them. Used only under the mixer's lock.
class SoundStream {
  public:
    virtual ~SoundStream() = default;

    // Rate of the file: the game's positions and loop starts are in its samples.
    virtual int sourceRate() const = 0;
    // Makes the next read start at this sample of the file; false when the stream cannot go
    // there (past its end, or damaged): it then reads as ended until the next good seek.
    virtual bool seek(int64_t sourceSample) = 0;
    // Writes up to `frames` stereo frames; fewer only at the end of the data (0 once ended).
    virtual int read(float* out, int frames) = 0;
};

#pragma once
#include <cstdint>
#include <string>

#include "MixBuffer.h"

// A synthesiser voice: oscillators (sine, triangle, band-limited saw and square, noise), an
// ADSR envelope, a one-pole low-pass filter, vibrato, a pitch sweep and unison detune. Presets
// give the instruments of the score (piano, bell, pluck, pad, bass, flute, marimba, strings,
// organ, kick, snare, hat, clap); any setting can be changed by name.
class Instrument {
  public:
    enum class Wave { Sine, Triangle, Saw, Square, Noise };

    static constexpr int kRate = 44100;

    // False when there is no preset of that name.
    static bool preset(const std::string& name, Instrument& out);
    // Changes one setting ("attack", "release", "cutoff", ...); false for an unknown one or a bad value.
    bool set(const std::string& key, const std::string& value, std::string& error);

    // Adds one note to the buffer: it starts at `startFrame`, is held `seconds`, then released.
    // `frequency` in Hz (ignored by the drums' own pitch), velocity 0 … 1, pan −1 … 1.
    void play(MixBuffer& buffer, int64_t startFrame, double frequency, double seconds, float velocity,
              float pan, uint64_t noiseSeed) const;

    // Length of a note held `seconds`, with its release, in frames.
    int64_t soundingFrames(double seconds) const;

    Wave wave = Wave::Sine;
    Wave secondWave = Wave::Sine;
    float secondMix = 0;                                                  // level of a second oscillator
    float secondRatio = 2;                                                // its frequency ratio
    float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.15f; // seconds, level
    float cutoff = 0;                                                     // low-pass cutoff in Hz, 0 for none
    float cutoffEnvelope = 0;                // Hz added to the cutoff at the start, decaying with `decay`
    float vibratoRate = 0, vibratoDepth = 0; // Hz, semitones
    float sweep = 0;                         // semitones of pitch fall over `sweepTime`
    float sweepTime = 0.05f;
    float glide = 0;    // semitones of pitch change spread evenly over the held time
    float detune = 0;   // cents between two unison oscillators, 0 for one
    float noiseMix = 0; // noise added to the tone
    float gain = 1;
    float fixedFrequency = 0; // drums: their own pitch in Hz
    bool percussive = false;  // drums: the envelope ignores the held length
};

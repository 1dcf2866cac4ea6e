/*
 * Synthesises single notes into a stereo MixBuffer. Instrument::preset and Instrument::set fill an
 * Instrument's public settings. soundingFrames says how many frames a note held for a given time
 * will write. play renders the note sample by sample: oscillators and a per-note noise source make
 * the tone, the pitch is modulated every 16 samples, an envelope and an optional one-pole filter
 * shape it, and each frame is panned and added to the buffer. Apart from the sine table, which is
 * built once on first use, and the NoiseSource each note owns, the helpers keep no state, so the
 * same seed and settings give the same samples.
 */
#include "Instrument.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace {
constexpr double kTwoPi = 6.283185307179586;

// PolyBLEP: removes the aliasing of the saw and square edges.
double polyBlep(double t, double dt) {
    // Smooths a unit step at the phase wrap. Within dt after phase 0 it returns 2t − t² − 1 on
    // t/dt, which runs from −1 at the edge up to 0. Within dt before phase 1 it returns (t + 1)²
    // on (t − 1)/dt, which runs from 0 up to 1. Elsewhere it adds nothing.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A per-note xorshift generator: each play call builds its own from the caller's seed, so a note's
// noise depends only on that seed and on how many draws the note makes.
struct NoiseSource {
    uint64_t state;
    // The seed goes through a multiply and an add before the first shift, so consecutive seeds
    // start from widely different states.
    explicit NoiseSource(uint64_t seed) : state(seed * 2654435761ull + 1442695040888963407ull) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Keeps the top 53 bits, which are non-negative as int64, and reduces them to 0…2000000.
        // Shifting to −1000000…1000000 and dividing puts the result in [−1, 1] in steps of 1e−6.
        return static_cast<float>(static_cast<int64_t>(state >> 11) % 2000001 - 1000000) / 1000000.0f;
    }
};

// One period of a sine in a table, read with linear interpolation: far cheaper than std::sin
// per sample and just as clean at these levels.
constexpr int kSineSize = 8192;
const std::vector<float>& sineTable() {
    static const std::vector<float> table = [] {
        // An extra entry at index kSineSize holds sin(2π) = 0, so interpolation at the last index
        // can read i + 1 without wrapping.
        std::vector<float> t(kSineSize + 1);
        for (int i = 0; i <= kSineSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table;
}

double fastSine(double phase) {
    static const std::vector<float>& table = sineTable();
    // Phase is in cycles: phase 0.25 gives x = 2048, and table[2048] = sin(π/2) = 1; the fraction
    // f blends towards the next entry.
    double x = phase * kSineSize;
    int i = static_cast<int>(x);
    double f = x - i;
    // kSineSize is a power of two, so the mask wraps the index into 0…8191; phase 1.0 gives index
    // 8192, which wraps to 0.
    i &= kSineSize - 1;
    return table[static_cast<size_t>(i)] +
           (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]) * f;
}

double oscillator(Instrument::Wave wave, double phase, double dt, NoiseSource& noise) {
    switch (wave) {
    case Instrument::Wave::Sine:
        return fastSine(phase);
    case Instrument::Wave::Triangle:
        // Phase 0 and phase 1 give −1 and phase 0.5 gives +1, a triangle that peaks mid-cycle.
        return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Instrument::Wave::Saw:
        // A ramp rising from −1 to +1, whose drop at the wrap is smoothed by the BLEP term.
        return 2.0 * phase - 1.0 - polyBlep(phase, dt);
    case Instrument::Wave::Square: {
        double v = phase < 0.5 ? 1.0 : -1.0;
        v += polyBlep(phase, dt);
        // The square rises at the wrap and falls at phase 0.5. The BLEP is therefore added at the
        // phase and subtracted at the phase shifted by half a cycle.
        v -= polyBlep(std::fmod(phase + 0.5, 1.0), dt);
        return v;
    }
    case Instrument::Wave::Noise:
        // Noise ignores phase and dt and draws from the note's one generator, so every noise draw
        // in the note advances the same sequence.
        return noise.next();
    }
    return 0;
}

// The per-sample factor of an exponential stage with this time constant. Times are kept above
// 0.1 ms, so that a stage set to 0 is a step rather than a division by zero.
double perSampleFactor(double seconds, double rate) {
    // A level multiplied by this factor each sample falls to 1/e after seconds × rate samples; 0.1
    // s at 44100 Hz is 4410 samples, a factor of about 0.99977.
    return std::exp(-1.0 / (std::max(1e-4, seconds) * rate));
}

bool parseWave(const std::string& text, Instrument::Wave& wave) {
    static const std::map<std::string, Instrument::Wave> kWaves = {{"sine", Instrument::Wave::Sine},
                                                                   {"triangle", Instrument::Wave::Triangle},
                                                                   {"saw", Instrument::Wave::Saw},
                                                                   {"square", Instrument::Wave::Square},
                                                                   {"noise", Instrument::Wave::Noise}};
    auto it = kWaves.find(text);
    // On an unknown name the caller's wave is left as it was.
    if (it == kWaves.end()) return false;
    wave = it->second;
    return true;
}
} // namespace

bool Instrument::preset(const std::string& name, Instrument& out) {
    // Starts from a default Instrument, so any setting a branch does not name keeps its default;
    // the "tone" preset is exactly the defaults. out is written only once a name has matched.
    Instrument i;
    if (name == "piano") {
        i.wave = Wave::Triangle;
        i.secondWave = Wave::Sine;
        i.secondMix = 0.35f;
        i.secondRatio = 2;
        i.attack = 0.004f;
        i.decay = 0.9f;
        i.sustain = 0.15f;
        i.release = 0.25f;
        i.cutoff = 3200;
        i.cutoffEnvelope = 2500;
    } else if (name == "bell") {
        i.wave = Wave::Sine;
        i.secondWave = Wave::Sine;
        i.secondMix = 0.45f;
        i.secondRatio = 3.01f;
        i.attack = 0.002f;
        i.decay = 1.2f;
        i.sustain = 0.0f;
        i.release = 0.6f;
    } else if (name == "pluck") {
        i.wave = Wave::Saw;
        i.attack = 0.002f;
        i.decay = 0.25f;
        i.sustain = 0.0f;
        i.release = 0.12f;
        i.cutoff = 900;
        i.cutoffEnvelope = 3000;
    } else if (name == "pad") {
        i.wave = Wave::Saw;
        i.detune = 12;
        i.attack = 0.35f;
        i.decay = 0.5f;
        i.sustain = 0.8f;
        i.release = 0.7f;
        i.cutoff = 1400;
        i.vibratoRate = 4.5f;
        i.vibratoDepth = 0.04f;
    } else if (name == "bass") {
        i.wave = Wave::Triangle;
        i.secondWave = Wave::Square;
        i.secondMix = 0.2f;
        i.secondRatio = 1;
        i.attack = 0.004f;
        i.decay = 0.3f;
        i.sustain = 0.6f;
        i.release = 0.08f;
        i.cutoff = 700;
    } else if (name == "flute") {
        i.wave = Wave::Sine;
        i.secondWave = Wave::Triangle;
        i.secondMix = 0.25f;
        i.secondRatio = 2;
        i.attack = 0.05f;
        i.decay = 0.2f;
        i.sustain = 0.85f;
        i.release = 0.12f;
        i.noiseMix = 0.02f;
        i.vibratoRate = 5.2f;
        i.vibratoDepth = 0.12f;
    } else if (name == "marimba") {
        i.wave = Wave::Sine;
        i.secondWave = Wave::Sine;
        i.secondMix = 0.3f;
        i.secondRatio = 4;
        i.attack = 0.002f;
        i.decay = 0.35f;
        i.sustain = 0.0f;
        i.release = 0.2f;
    } else if (name == "strings") {
        i.wave = Wave::Saw;
        i.detune = 8;
        i.attack = 0.12f;
        i.decay = 0.3f;
        i.sustain = 0.85f;
        i.release = 0.3f;
        i.cutoff = 2400;
        i.vibratoRate = 5.5f;
        i.vibratoDepth = 0.08f;
    } else if (name == "organ") {
        i.wave = Wave::Sine;
        i.secondWave = Wave::Sine;
        i.secondMix = 0.5f;
        i.secondRatio = 2;
        i.attack = 0.01f;
        i.decay = 0.1f;
        i.sustain = 0.9f;
        i.release = 0.08f;
    } else if (name == "square") {
        i.wave = Wave::Square;
        i.attack = 0.005f;
        i.decay = 0.15f;
        i.sustain = 0.6f;
        i.release = 0.08f;
        i.cutoff = 3000;
    } else if (name == "kick") {
        i.wave = Wave::Sine;
        i.fixedFrequency = 52;
        i.sweep = 24;
        i.sweepTime = 0.05f;
        i.percussive = true;
        i.attack = 0.001f;
        i.decay = 0.28f;
        i.sustain = 0;
        i.release = 0.05f;
    } else if (name == "snare") {
        i.wave = Wave::Triangle;
        i.fixedFrequency = 190;
        i.noiseMix = 1.2f;
        i.sweep = 5;
        i.percussive = true;
        i.attack = 0.001f;
        i.decay = 0.16f;
        i.sustain = 0;
        i.release = 0.05f;
        i.cutoff = 5200;
    } else if (name == "hat") {
        i.wave = Wave::Noise;
        i.fixedFrequency = 8000;
        i.percussive = true;
        i.attack = 0.001f;
        i.decay = 0.045f;
        i.sustain = 0;
        i.release = 0.02f;
        i.gain = 0.5f;
    } else if (name == "clap") {
        i.wave = Wave::Noise;
        i.fixedFrequency = 1000;
        i.percussive = true;
        i.cutoff = 3000;
        i.attack = 0.003f;
        i.decay = 0.12f;
        i.sustain = 0;
        i.release = 0.05f;
    } else if (name == "shaker") {
        i.wave = Wave::Noise;
        i.fixedFrequency = 6000;
        i.percussive = true;
        i.cutoff = 9000;
        i.attack = 0.012f;
        i.decay = 0.05f;
        i.sustain = 0;
        i.release = 0.03f;
        i.gain = 0.35f;
    } else if (name == "tone") {
        // The plain voice the sound effects start from.
    } else {
        return false;
    }
    out = i;
    return true;
}

bool Instrument::set(const std::string& key, const std::string& value, std::string& error) {
    if (key == "wave" || key == "wave2") {
        // The wave chosen by the key is written only if the name parses, so a rejected value
        // leaves the instrument unchanged.
        if (!parseWave(value, key == "wave" ? wave : secondWave)) {
            error = key + "=" + value + " is not sine, triangle, saw, square or noise";
            return false;
        }
        return true;
    }
    // Maps each numeric key to the float member it sets; the map is built once and shared by all
    // instruments. Note that "noise" sets noiseMix, "level" sets gain and "pitch" sets
    // fixedFrequency.
    static const std::map<std::string, float Instrument::*> kNumbers = {
        {"mix2", &Instrument::secondMix},
        {"ratio2", &Instrument::secondRatio},
        {"attack", &Instrument::attack},
        {"decay", &Instrument::decay},
        {"sustain", &Instrument::sustain},
        {"release", &Instrument::release},
        {"cutoff", &Instrument::cutoff},
        {"cutoffEnvelope", &Instrument::cutoffEnvelope},
        {"vibratoRate", &Instrument::vibratoRate},
        {"vibratoDepth", &Instrument::vibratoDepth},
        {"sweep", &Instrument::sweep},
        {"sweepTime", &Instrument::sweepTime},
        {"detune", &Instrument::detune},
        {"glide", &Instrument::glide},
        {"noise", &Instrument::noiseMix},
        {"level", &Instrument::gain},
        {"pitch", &Instrument::fixedFrequency}};
    auto it = kNumbers.find(key);
    if (it == kNumbers.end()) {
        error = "no instrument setting called '" + key + "'";
        return false;
    }
    char* end = nullptr;
    float v = std::strtof(value.c_str(), &end);
    // Rejects an empty value, trailing text such as "0.5s", and inf or NaN. No range is checked,
    // so negative or zero values are accepted.
    if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(v)) {
        error = key + "=" + value + " is not a number";
        return false;
    }
    // Writes through the member pointer only after the value has passed the checks, so a failed
    // set changes nothing.
    this->*(it->second) = v;
    return true;
}

int64_t Instrument::soundingFrames(double seconds) const {
    // Drums last their attack plus decay however long they are held; other notes last at least
    // their attack. play computes the same held time as holdEnd, so the two must change together.
    double held = percussive ? attack + decay : std::max(seconds, static_cast<double>(attack));
    // Three release time constants follow the hold, leaving about e⁻³ ≈ 5 % of the release's
    // starting level before the final fade. Held 0.5 s with release 0.15 gives ceil(0.95 × 44100)
    // = 41895 frames.
    return static_cast<int64_t>(std::ceil((held + release * 3) * kRate));
}

void Instrument::play(MixBuffer& buffer, int64_t startFrame, double frequency, double seconds, float velocity,
                      float pan, uint64_t noiseSeed) const {
    const double rate = kRate;
    double base = fixedFrequency > 0 ? fixedFrequency : frequency;
    // With no fixedFrequency and a zero or negative frequency, nothing is written.
    if (base <= 0) return;
    const int64_t total = soundingFrames(seconds);
    const double holdEnd = percussive ? attack + decay : std::max(seconds, static_cast<double>(attack));
    // At least one frame, so the attack ramp never divides by zero.
    const int64_t attackFrames = std::max<int64_t>(1, std::llround(attack * rate));
    const int64_t holdFrames = std::llround(holdEnd * rate);
    // Exponential stages run as per-sample factors.
    const double decayFactor = perSampleFactor(static_cast<double>(decay) / (percussive ? 4 : 3), rate);
    // The decay above uses a third of decay as its time constant (a quarter for drums), so after
    // decay seconds it has fallen to about e⁻³ (e⁻⁴ for drums); the filter envelope falls with
    // half of decay.
    const double releaseFactor = perSampleFactor(release, rate);
    const double sweepFactor = perSampleFactor(sweepTime, rate);
    const double cutoffFactor = perSampleFactor(static_cast<double>(decay) / 2, rate);
    // 0.004 × 44100 gives 176 frames of final fade.
    const int64_t fadeFrames = static_cast<int64_t>(0.004 * rate);
    const bool modulated = sweep != 0 || glide != 0 || vibratoDepth != 0;
    const bool filtered = cutoff > 0 || cutoffEnvelope > 0;
    // The built-in high-pass applies only to unfiltered noise at 4 kHz or above. Among the presets
    // that is the hat; the shaker's cutoff sends it through the low-pass instead.
    const bool highPass = !filtered && wave == Wave::Noise && fixedFrequency >= 4000;
    NoiseSource noise(noiseSeed);
    // The second unison voice starts a quarter cycle ahead of the first.
    double phase[2] = {0, 0.25}, phase2 = 0;
    double filterState = 0, filterCoefficient = 0;
    if (highPass) filterCoefficient = 1.0 - std::exp(-kTwoPi * fixedFrequency / rate);
    // Constant-power pan, with left² + right² = 1: pan 0 gives about 0.707 on each side, and pan
    // −1 gives 1 left and 0 right.
    const float leftGain = std::sqrt(0.5f * (1 - pan)), rightGain = std::sqrt(0.5f * (1 + pan));
    const int voices = detune > 0 ? 2 : 1;
    double ratio[2] = {1, 1};
    if (voices == 2) {
        // Each voice moves half the detune in cents: detune 12 gives ±6 cents, ratios of about
        // 0.99654 and 1.00347.
        ratio[0] = std::pow(2.0, -detune / 2400.0);
        ratio[1] = std::pow(2.0, detune / 2400.0);
    }
    double decayLevel = 1, releaseLevel = 1, sweepLevel = 1, cutoffLevel = 1;
    // levelAtRelease −1 marks that the release has not begun. The first release frame stores the
    // envelope level reached, so a note let go during its decay releases from that level.
    double env = 0, levelAtRelease = -1;
    double f = base;
    for (int64_t n = 0; n < total; ++n) {
        // Envelope: a linear attack, an exponential fall towards the sustain level (straight to 0
        // for drums), and an exponential release once the note is let go.
        if (n < attackFrames) {
            // Linear ramp from 0 towards 1 over attackFrames.
            env = static_cast<double>(n) / attackFrames;
        } else {
            decayLevel *= decayFactor;
            env = percussive ? decayLevel : sustain + (1.0 - sustain) * decayLevel;
        }
        if (n >= holdFrames) {
            // During release the decay result is replaced, so the release falls from the level
            // captured at its first frame.
            if (levelAtRelease < 0) levelAtRelease = env;
            releaseLevel *= releaseFactor;
            env = levelAtRelease * releaseLevel;
        }
        // The last few milliseconds fade to silence, so no note ever stops with a step.
        if (total - n < fadeFrames) env *= static_cast<double>(total - n) / fadeFrames;
        // Both levels fall from 1 every sample, also between the 16-sample updates that read them.
        sweepLevel *= sweepFactor;
        cutoffLevel *= cutoffFactor;
        // Pitch is recomputed only every 16th sample; f holds its value in between.
        if (modulated && (n & 15) == 0) {
            double t = n / rate;
            // The sweep starts sweep semitones above the base and decays towards it: the kick's 24
            // semitones start near 4 × 52 = 208 Hz.
            double semitones = sweep * sweepLevel;
            // Glide climbs linearly to its full semitones at the end of the hold and stays there
            // through the release; vibrato fades in over the first 0.25 s.
            if (glide != 0) semitones += glide * std::min(1.0, t / std::max(1e-4, holdEnd));
            if (vibratoDepth != 0)
                semitones += vibratoDepth * std::sin(kTwoPi * vibratoRate * t) * std::min(1.0, t / 0.25);
            f = base * std::pow(2.0, semitones / 12.0);
        }
        if (filtered && (n & 15) == 0) {
            double fc = cutoff + cutoffEnvelope * cutoffLevel;
            // Noise with its own pitch and only an envelope cutoff is filtered at that pitch
            // instead.
            if (wave == Wave::Noise && fixedFrequency > 0 && cutoff == 0) fc = fixedFrequency;
            // One-pole coefficient, with fc capped at 0.45 × rate (19845 Hz): a cutoff of 3200 Hz
            // gives 1 − e^(−2π·3200/44100) ≈ 0.366.
            filterCoefficient = 1.0 - std::exp(-kTwoPi * std::min(fc, rate * 0.45) / rate);
        }
        const double dt = f / rate;
        double sample = 0;
        for (int v = 0; v < voices; ++v) {
            double dtv = dt * ratio[v];
            sample += oscillator(wave, phase[v], dtv, noise);
            phase[v] += dtv;
            // Removes the whole cycles passed, so a step above one cycle still lands in [0, 1).
            if (phase[v] >= 1) phase[v] -= std::floor(phase[v]);
        }
        if (voices == 2) sample *= 0.5;
        if (secondMix != 0) {
            double d2 = dt * secondRatio;
            // The second oscillator is skipped while its step is half a cycle or more per sample,
            // that is, at or above half the sample rate; its phase still advances.
            if (d2 < 0.5) sample += secondMix * oscillator(secondWave, phase2, d2, noise);
            phase2 += d2;
            if (phase2 >= 1) phase2 -= std::floor(phase2);
        }
        if (noiseMix != 0) sample += noiseMix * noise.next();
        if (filtered) {
            filterState += filterCoefficient * (sample - filterState);
            sample = filterState;
        } else if (highPass) {
            // Hats and shakers keep the bright part of the noise (a first-order high-pass).
            filterState += filterCoefficient * (sample - filterState);
            // The state follows the low part of the signal, so subtracting it leaves the high
            // part.
            sample -= filterState;
        }
        float out = static_cast<float>(sample * env * velocity * gain);
        // MixBuffer ignores negative frames and wraps or drops frames past its end, so a note may
        // run past the buffer.
        buffer.add(startFrame + n, out * leftGain, out * rightGain);
    }
}

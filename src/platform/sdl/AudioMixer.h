#pragma once
#include "platform/sdl/SoundStream.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// A decoded sound: interleaved stereo float samples at the mixer's output rate.
struct PcmBuffer {
    std::vector<float> samples; // L R L R ...
    int sourceRate = 0;         // rate of the file it came from; positions the game gives are in it

    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

// What a load gives the mixer: the decoded samples of a short sound, or the stream of a long
// one; neither when the load failed.
struct SoundData {
    std::shared_ptr<const PcmBuffer> pcm;
    std::unique_ptr<SoundStream> stream;

    SoundData() = default;
    SoundData(std::nullptr_t) {}
    template <class Pcm>
    requires std::convertible_to<std::shared_ptr<Pcm>, std::shared_ptr<const PcmBuffer>>
    SoundData(std::shared_ptr<Pcm> decoded) : pcm(std::move(decoded)) {}
    template <class Stream>
    requires std::derived_from<Stream, SoundStream> SoundData(std::unique_ptr<Stream> streamed)
        : stream(std::move(streamed)) {}

    bool empty() const { return !pcm && !stream; }
};

// The sound voices of the game mixed into one stereo float stream. Knows nothing about the
// audio device: the owner locks around every call, including mix(), which the device
// callback runs on its own thread.
//
// A sound handle can be heard up to kVoicesPerSound times at once, so the same effect played
// twice in one frame is heard twice; a streamed sound has one voice. Positions and the sample loop start the
// game gives are in the file's own samples; the mixer converts them to its output rate.
class AudioMixer {
  public:
    static constexpr int kVoicesPerSound = 3;

    // Values of loadState(): still decoding, ready, failed (or unknown handle).
    static constexpr int kLoading = 1;
    static constexpr int kReady = 0;
    static constexpr int kFailed = -1;

    explicit AudioMixer(int outputRate);

    int outputRate() const { return outputRate_; }

    int addSound(SoundData data);
    // A sound whose samples come later through finishLoading. Settings and a play request
    // given meanwhile are kept and take effect once it is ready.
    int addLoadingSound();
    // Hands over the loaded sound (empty when loading failed). False when the handle was
    // deleted meanwhile.
    bool finishLoading(int handle, SoundData data);
    int loadState(int handle) const;
    bool contains(int handle) const { return sounds_.count(handle) != 0; }

    // fromTop starts a new voice at the start (a free voice, else the oldest is restarted);
    // otherwise a stopped sound resumes where it stopped and a playing one only takes the
    // new loop setting.
    void play(int handle, bool loop, bool fromTop);
    void stop(int handle);
    bool playing(int handle) const;
    // Where the sound resumes (and where its current voice jumps to when playing).
    void setPosition(int handle, int64_t sourceSample);
    // The two loop-start settings are kept apart; the one set last is the one that counts.
    void setLoopStartSamples(int handle, int64_t sourceSample);
    void setLoopStartMilliseconds(int handle, int64_t milliseconds);
    void setVolume(int handle, int volume); // 0..255, linear gain volume / 255
    void remove(int handle);
    void removeAll();
    size_t soundCount() const { return sounds_.size(); }

    // Overwrites out (frames × 2 floats) with the mix of every playing voice, clamped to -1..1.
    void mix(float* out, int frames);

  private:
    enum class LoopKind { None, Samples, Milliseconds };

    struct Voice {
        bool active = false;
        bool loop = false;
        int64_t position = 0; // output frames
        uint64_t startedAt = 0;
    };

    struct Sound {
        std::shared_ptr<const PcmBuffer> pcm;
        std::unique_ptr<SoundStream> stream;
        bool streamEnded = false; // a streamed one-shot that ran out starts from the top when resumed
        int state = kLoading;
        int volume = 255;
        LoopKind loopKind = LoopKind::None;
        int64_t loopStartSamples = 0;
        int64_t loopStartMilliseconds = 0;
        int64_t resumeFrame = 0;             // output frames
        int64_t pendingPositionSamples = -1; // set while loading, applied when ready
        bool pendingPlay = false;
        bool pendingLoop = false;
        bool pendingFromTop = false;
        std::array<Voice, kVoicesPerSound> voices{};
        int currentVoice = -1; // the voice that position, stop and resume refer to
    };

    Sound* find(int handle);
    const Sound* find(int handle) const;
    int64_t toOutputFrames(const Sound& sound, int64_t sourceSample) const;
    int64_t loopStartFrame(const Sound& sound) const;
    void startPlaying(Sound& sound, bool loop, bool fromTop);
    int64_t loopStartSourceSample(const Sound& sound) const;
    void startStream(Sound& sound, bool loop, bool fromTop);
    void mixVoice(Sound& sound, Voice& voice, float* out, int frames);
    void mixStream(Sound& sound, Voice& voice, float* out, int frames);

    int outputRate_;
    int nextHandle_ = 1;
    uint64_t playCounter_ = 0;
    std::map<int, Sound> sounds_;
    std::vector<float> streamBlock_; // what a stream read last; sized once, so mixing never allocates
};

#pragma once
#include <array>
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

// The sound voices of the game mixed into one stereo float stream. Knows nothing about the
// audio device: the owner locks around every call, including mix(), which the device
// callback runs on its own thread.
//
// A sound handle can be heard up to kVoicesPerSound times at once, so the same effect played
// twice in one frame is heard twice. Positions and the sample loop start the game gives are
// in the file's own samples; the mixer converts them to its output rate.
class AudioMixer {
  public:
    static constexpr int kVoicesPerSound = 3;

    // Values of loadState(): still decoding, ready, failed (or unknown handle).
    static constexpr int kLoading = 1;
    static constexpr int kReady = 0;
    static constexpr int kFailed = -1;

    explicit AudioMixer(int outputRate);

    int outputRate() const { return outputRate_; }

    int addSound(std::shared_ptr<const PcmBuffer> pcm);
    // A sound whose samples come later through finishLoading. Settings and a play request
    // given meanwhile are kept and take effect once it is ready.
    int addLoadingSound();
    // Hands over the decoded samples (nullptr when decoding failed). False when the handle
    // was deleted meanwhile.
    bool finishLoading(int handle, std::shared_ptr<const PcmBuffer> pcm);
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
    void mixVoice(Sound& sound, Voice& voice, float* out, int frames);

    int outputRate_;
    int nextHandle_ = 1;
    uint64_t playCounter_ = 0;
    std::map<int, Sound> sounds_;
};

#pragma once
#include "platform/sdl/AudioMixer.h"

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// The sound output: one SDL audio device whose callback runs the mixer, and a worker thread
// that decodes background loads. Every mixer access happens under mixerLock_, which the
// device callback takes as well.
class SdlAudio {
  public:
    static constexpr int kOutputRate = 44100;

    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device (SDL's audio subsystem must not be initialised yet). When no real
    // device opens, falls back to the "dummy" driver; with forceDummy it uses that at once.
    // Returns false only when not even that works: sounds then load but stay silent.
    bool open(bool forceDummy);
    bool deviceOpen() const { return device_ != 0; }
    const char* driverName() const;

    // realPath: an already resolved file; empty means missing.
    int load(const std::string& realPath, bool background);
    int loadState(int handle);
    void play(int handle, bool loop, bool fromTop);
    void stop(int handle);
    bool playing(int handle);
    void setPosition(int handle, int64_t sample);
    void setLoopStartSamples(int handle, int64_t sample);
    void setLoopStartMilliseconds(int handle, int64_t ms);
    void setVolume(int handle, int volume);
    void remove(int handle);

  private:
    struct Job {
        int handle;
        std::string path;
    };

    static void callback(void* self, Uint8* stream, int length);
    static SoundData decode(const std::string& realPath, const std::atomic<bool>* cancel);
    void workerLoop();
    void shutdownWorker();

    std::mutex mixerLock_;
    AudioMixer mixer_{kOutputRate};
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;

    std::mutex jobLock_;
    std::condition_variable jobReady_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

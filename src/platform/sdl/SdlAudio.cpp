/*
 * Joins one SDL audio device to an AudioMixer. The device callback mixes under mixerLock_, and
 * every public call takes the same lock before passing on to the mixer. A background load gets a
 * handle at once, in the loading state, and queues a job under jobLock_. A worker thread, started
 * on the first such load, decodes the file and hands the result to finishLoading. stopping_ both
 * ends the worker and serves as the decoder's cancel flag.
 */
#include "platform/sdl/SdlAudio.h"

#include "platform/sdl/VorbisDecoder.h"

SdlAudio::SdlAudio() = default;

// The worker is joined first, then the device is closed to stop callbacks, all before mixer_ is
// destroyed.
SdlAudio::~SdlAudio() {
    shutdownWorker();
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(bool forceDummy) {
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudio::callback;
    wanted.userdata = this;

    // Each failed attempt quits the subsystem again, so the next driver starts from a clean state.
    // The hint has to be set before the subsystem starts.
    auto tryDriver = [&](const char* driver) {
        if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystemStarted_ = true;
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to what the device really takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (device_ != 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    };

    // The default driver is tried first, unless forceDummy is set; the dummy driver comes next.
    if (!(!forceDummy && tryDriver(nullptr)) && !tryDriver("dummy")) return false;
    // Devices open paused; callbacks begin only from here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

const char* SdlAudio::driverName() const {
    return subsystemStarted_ ? SDL_GetCurrentAudioDriver() : nullptr;
}

void SdlAudio::callback(void* self, Uint8* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    std::lock_guard<std::mutex> lock(audio->mixerLock_);
    // length counts bytes, and one stereo float frame is 8 bytes, so 8192 bytes are 1024 frames.
    audio->mixer_.mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

SoundData SdlAudio::decode(const std::string& realPath, const std::atomic<bool>* cancel) {
    // A file that cannot be loaded, for whatever reason, is a silent sound: nothing it holds
    // may end the game or the loader.
    try {
        return VorbisDecoder::load(realPath, kOutputRate, cancel);
    } catch (...) {
        return {};
    }
}

int SdlAudio::load(const std::string& realPath, bool background) {
    // An empty path means a missing file, which gives -1 and no handle.
    if (realPath.empty()) return -1;
    try {
        // A foreground load decodes outside the lock, so the callback keeps mixing meanwhile. A
        // failure gives -1, whereas a background load that fails still leaves a handle in the
        // failed state.
        if (!background) {
            SoundData data = decode(realPath, nullptr);
            if (data.empty()) return -1;
            std::lock_guard<std::mutex> lock(mixerLock_);
            return mixer_.addSound(std::move(data));
        }
        int handle;
        {
            std::lock_guard<std::mutex> lock(mixerLock_);
            // The handle exists before the job does, so the caller can already play it or set its
            // position.
            handle = mixer_.addLoadingSound();
        }
        try {
            std::lock_guard<std::mutex> lock(jobLock_);
            if (!worker_.joinable()) worker_ = std::thread(&SdlAudio::workerLoop, this);
            jobs_.push_back(Job{handle, realPath});
        } catch (...) {
            // No thread or no room for the job: the load fails, as a damaged file would.
            std::lock_guard<std::mutex> lock(mixerLock_);
            // nullptr converts to an empty SoundData, which marks the sound as failed.
            mixer_.finishLoading(handle, nullptr);
            return handle;
        }
        jobReady_.notify_one();
        return handle;
    } catch (...) {
        return -1;
    }
}

void SdlAudio::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(jobLock_);
            // Stopping wins over jobs still in the queue.
            jobReady_.wait(lock, [this] { return stopping_.load() || !jobs_.empty(); });
            if (stopping_.load()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        {
            // Deleted before its turn came: skip the decoding.
            std::lock_guard<std::mutex> lock(mixerLock_);
            // A sound removed before its turn is skipped without decoding.
            if (!mixer_.contains(job.handle)) continue;
        }
        SoundData data = decode(job.path, &stopping_);
        // A decode cut short by stopping is thrown away.
        if (stopping_.load()) return;
        std::lock_guard<std::mutex> lock(mixerLock_);
        // If the sound was removed during decoding, finishLoading finds no handle and the data is
        // dropped.
        mixer_.finishLoading(job.handle, std::move(data));
    }
}

void SdlAudio::shutdownWorker() {
    {
        std::lock_guard<std::mutex> lock(jobLock_);
        // Setting the flag under jobLock_ keeps the worker from missing the wakeup between
        // checking its condition and waiting.
        stopping_ = true;
    }
    jobReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

int SdlAudio::loadState(int handle) {
    std::lock_guard<std::mutex> lock(mixerLock_);
    return mixer_.loadState(handle);
}

void SdlAudio::play(int handle, bool loop, bool fromTop) {
    std::lock_guard<std::mutex> lock(mixerLock_);
    mixer_.play(handle, loop, fromTop);
}

void SdlAudio::stop(int handle) {
    std::lock_guard<std::mutex> lock(mixerLock_);
    mixer_.stop(handle);
}

bool SdlAudio::playing(int handle) {
    std::lock_guard<std::mutex> lock(mixerLock_);
    return mixer_.playing(handle);
}

void SdlAudio::setPosition(int handle, int64_t sample) {
    std::lock_guard<std::mutex> lock(mixerLock_);
    mixer_.setPosition(handle, sample);
}

void SdlAudio::setLoopStartSamples(int handle, int64_t sample) {
    std::lock_guard<std::mutex> lock(mixerLock_);
    mixer_.setLoopStartSamples(handle, sample);
}

void SdlAudio::setLoopStartMilliseconds(int handle, int64_t ms) {
    std::lock_guard<std::mutex> lock(mixerLock_);
    mixer_.setLoopStartMilliseconds(handle, ms);
}

void SdlAudio::setVolume(int handle, int volume) {
    std::lock_guard<std::mutex> lock(mixerLock_);
    mixer_.setVolume(handle, volume);
}

void SdlAudio::remove(int handle) {
    std::lock_guard<std::mutex> lock(mixerLock_);
    mixer_.remove(handle);
}

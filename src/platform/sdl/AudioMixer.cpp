/*
 * Mixes the sounds, kept by handle, into one interleaved stereo float buffer. A decoded sound can
 * be heard through up to three voices, with positions in output frames; a streamed sound reads
 * through voice 0 only. Play and position requests that arrive while a sound is loading are parked
 * in pending fields, and finishLoading applies them. play, stop and setPosition act through
 * currentVoice and resumeFrame, so a stopped sound resumes where it stopped. mix zeroes the
 * buffer, adds each active voice scaled by volume/255, loops or ends voices at the end of their
 * data, and clamps the sum.
 */
#include "platform/sdl/AudioMixer.h"

#include <algorithm>
#include <climits>

namespace {
// mixStream never asks for more than this many frames in one read, which is why the constructor
// sizes streamBlock_ to 1024 × 2 floats.
constexpr int kStreamBlockFrames = 1024;
} // namespace

// A rate of zero or less falls back to 44100, so the frame conversions always have a positive
// rate.
AudioMixer::AudioMixer(int outputRate)
    : outputRate_(outputRate > 0 ? outputRate : 44100),
      streamBlock_(static_cast<size_t>(kStreamBlockFrames) * 2) {}

// This goes through the loading path, so empty data still gives a handle, one that is in the
// kFailed state.
int AudioMixer::addSound(SoundData data) {
    int handle = addLoadingSound();
    finishLoading(handle, std::move(data));
    return handle;
}

int AudioMixer::addLoadingSound() {
    // The caller gets the current value; the loop only prepares the next one. For example, with
    // nextHandle_ at INT_MAX, the call returns INT_MAX and the next handle becomes 1, or 2 if 1 is
    // still taken.
    int handle = nextHandle_;
    // Handles are never 0 or negative; after a wrap, skip any still in use.
    do {
        nextHandle_ = nextHandle_ == INT_MAX ? 1 : nextHandle_ + 1;
    } while (sounds_.count(nextHandle_) != 0);
    sounds_[handle] = Sound{};
    return handle;
}

bool AudioMixer::finishLoading(int handle, SoundData data) {
    Sound* sound = find(handle);
    if (!sound) return false;
    // A failed load also drops a parked play, so playing() stops reporting the sound. The result
    // is true because the handle still existed.
    if (data.empty()) {
        sound->state = kFailed;
        sound->pendingPlay = false;
        return true;
    }
    sound->pcm = std::move(data.pcm);
    sound->stream = std::move(data.stream);
    sound->state = kReady;
    // A position set during loading is applied here. A stream seeks to it, and a failed seek marks
    // the stream as ended. Decoded samples convert it into the frame to resume from.
    if (sound->pendingPositionSamples >= 0) {
        if (sound->stream)
            sound->streamEnded = !sound->stream->seek(sound->pendingPositionSamples);
        else
            sound->resumeFrame = toOutputFrames(*sound, sound->pendingPositionSamples);
        sound->pendingPositionSamples = -1;
    }
    // This comes after the position step, so a parked resume starts at the parked position.
    if (sound->pendingPlay) {
        sound->pendingPlay = false;
        startPlaying(*sound, sound->pendingLoop, sound->pendingFromTop);
    }
    return true;
}

int AudioMixer::loadState(int handle) const {
    const Sound* sound = find(handle);
    // An unknown handle reports kFailed, just as a failed load does.
    return sound ? sound->state : kFailed;
}

AudioMixer::Sound* AudioMixer::find(int handle) {
    auto it = sounds_.find(handle);
    return it == sounds_.end() ? nullptr : &it->second;
}

const AudioMixer::Sound* AudioMixer::find(int handle) const {
    auto it = sounds_.find(handle);
    return it == sounds_.end() ? nullptr : &it->second;
}

// Scales by outputRate_/sourceRate, computed in long double so the product cannot overflow int64.
// For example, sample 1000 of a 22050 Hz file is frame 2000 at 44100. A missing or zero source
// rate means no scaling.
int64_t AudioMixer::toOutputFrames(const Sound& sound, int64_t sourceSample) const {
    if (sourceSample <= 0) return 0;
    int sourceRate = sound.pcm && sound.pcm->sourceRate > 0 ? sound.pcm->sourceRate : outputRate_;
    if (sourceRate == outputRate_) return sourceSample;
    return static_cast<int64_t>(static_cast<long double>(sourceSample) * outputRate_ / sourceRate);
}

// Milliseconds convert at the output rate, since the decoded samples already are at that rate. For
// example, 1500 ms at 44100 gives frame 66150.
int64_t AudioMixer::loopStartFrame(const Sound& sound) const {
    int64_t frame = 0;
    if (sound.loopKind == LoopKind::Samples) {
        frame = toOutputFrames(sound, sound.loopStartSamples);
    } else if (sound.loopKind == LoopKind::Milliseconds && sound.loopStartMilliseconds > 0) {
        frame =
            static_cast<int64_t>(static_cast<long double>(sound.loopStartMilliseconds) * outputRate_ / 1000);
    }
    // A loop start at or past the end would leave nothing to loop: loop the whole sound.
    if (!sound.pcm || frame >= sound.pcm->frames()) return 0;
    return frame;
}

// Streams seek in their own source samples, so milliseconds convert at the stream's rate. For
// example, 500 ms at 48000 gives sample 24000. A sound with no loop kind loops from 0.
int64_t AudioMixer::loopStartSourceSample(const Sound& sound) const {
    if (sound.loopKind == LoopKind::Samples) return sound.loopStartSamples;
    if (sound.loopKind == LoopKind::Milliseconds && sound.stream)
        return static_cast<int64_t>(static_cast<long double>(sound.loopStartMilliseconds) *
                                    sound.stream->sourceRate() / 1000);
    return 0;
}

// Resuming an active stream only changes its loop flag. A stream rewinds when fromTop is set or
// after a one-shot ran out; otherwise it continues from wherever it was last read or set.
void AudioMixer::startStream(Sound& sound, bool loop, bool fromTop) {
    Voice& voice = sound.voices[0];
    sound.currentVoice = 0;
    if (!fromTop && voice.active) {
        voice.loop = loop;
        return;
    }
    if (fromTop || sound.streamEnded) sound.streamEnded = !sound.stream->seek(0);
    voice.active = true;
    voice.loop = loop;
    // The counter gives every start a larger number, which startPlaying uses to find the oldest
    // voice.
    voice.startedAt = ++playCounter_;
}

void AudioMixer::startPlaying(Sound& sound, bool loop, bool fromTop) {
    if (sound.stream) {
        startStream(sound, loop, fromTop);
        return;
    }
    int64_t length = sound.pcm->frames();
    // If the current voice is still playing, a resume only changes its loop flag. Otherwise the
    // code falls through and starts a voice at resumeFrame.
    if (!fromTop) {
        if (sound.currentVoice >= 0 && sound.voices[static_cast<size_t>(sound.currentVoice)].active) {
            sound.voices[static_cast<size_t>(sound.currentVoice)].loop = loop;
            return;
        }
    }
    // A free voice, else the one started longest ago.
    int chosen = 0;
    for (int i = 0; i < kVoicesPerSound; ++i) {
        const Voice& v = sound.voices[static_cast<size_t>(i)];
        if (!v.active) {
            chosen = i;
            break;
        }
        if (v.startedAt < sound.voices[static_cast<size_t>(chosen)].startedAt) chosen = i;
    }
    Voice& voice = sound.voices[static_cast<size_t>(chosen)];
    // Empty samples never make a voice active.
    voice.active = length > 0;
    voice.loop = loop;
    // resumeFrame is clamped to the length. A resume at the very end ends a one-shot on its first
    // mix, or jumps a looping voice to its loop start.
    voice.position = fromTop ? 0 : std::clamp<int64_t>(sound.resumeFrame, 0, length);
    voice.startedAt = ++playCounter_;
    sound.currentVoice = chosen;
}

void AudioMixer::play(int handle, bool loop, bool fromTop) {
    Sound* sound = find(handle);
    if (!sound) return;
    // Only the latest request is kept; each call overwrites the three pending fields.
    if (sound->state == kLoading) {
        sound->pendingPlay = true;
        sound->pendingLoop = loop;
        sound->pendingFromTop = fromTop;
        return;
    }
    // A sound that failed to load ignores play requests.
    if (sound->state != kReady) return;
    startPlaying(*sound, loop, fromTop);
}

void AudioMixer::stop(int handle) {
    Sound* sound = find(handle);
    if (!sound) return;
    sound->pendingPlay = false;
    // Only the current voice's place is remembered for a later resume, but every overlapping voice
    // is silenced.
    if (sound->currentVoice >= 0) {
        const Voice& current = sound->voices[static_cast<size_t>(sound->currentVoice)];
        if (current.active) sound->resumeFrame = current.position;
    }
    for (Voice& v : sound->voices) v.active = false;
}

bool AudioMixer::playing(int handle) const {
    const Sound* sound = find(handle);
    if (!sound) return false;
    // A play parked during loading already counts as playing.
    if (sound->pendingPlay) return true;
    return std::any_of(sound->voices.begin(), sound->voices.end(), [](const Voice& v) { return v.active; });
}

void AudioMixer::setPosition(int handle, int64_t sourceSample) {
    Sound* sound = find(handle);
    if (!sound) return;
    // Until the sound is ready, the position is stored, with negative values raised to 0.
    if (sound->state != kReady) {
        sound->pendingPositionSamples = std::max<int64_t>(sourceSample, 0);
        return;
    }
    if (sound->stream) {
        // Playing or not, the stream goes there now: where it jumps to, or where it resumes.
        sound->streamEnded = !sound->stream->seek(sourceSample);
        return;
    }
    // A position past the end clamps to the last frame. It moves a playing current voice, and in
    // every case it becomes the resume point.
    int64_t frame = std::min(toOutputFrames(*sound, sourceSample), sound->pcm->frames());
    sound->resumeFrame = frame;
    if (sound->currentVoice >= 0) {
        Voice& current = sound->voices[static_cast<size_t>(sound->currentVoice)];
        if (current.active) current.position = frame;
    }
}

// The loopKind set here decides which of the two loop-start values counts.
void AudioMixer::setLoopStartSamples(int handle, int64_t sourceSample) {
    if (Sound* sound = find(handle)) {
        sound->loopKind = LoopKind::Samples;
        sound->loopStartSamples = std::max<int64_t>(sourceSample, 0);
    }
}

void AudioMixer::setLoopStartMilliseconds(int handle, int64_t milliseconds) {
    if (Sound* sound = find(handle)) {
        sound->loopKind = LoopKind::Milliseconds;
        sound->loopStartMilliseconds = std::max<int64_t>(milliseconds, 0);
    }
}

void AudioMixer::setVolume(int handle, int volume) {
    // Out-of-range volumes clamp to 0..255.
    if (Sound* sound = find(handle)) sound->volume = std::clamp(volume, 0, 255);
}

void AudioMixer::remove(int handle) {
    // Erasing the sound drops its voices with it, so they are not heard in the next mix.
    sounds_.erase(handle);
}

void AudioMixer::removeAll() {
    sounds_.clear();
}

// Adds one voice into out, wrapping at the end. For example, with length 1000, position 900, 256
// frames wanted and a loop start of 200, it mixes 100 frames, jumps to 200, then mixes 156 more
// and stops at 356.
void AudioMixer::mixVoice(Sound& sound, Voice& voice, float* out, int frames) {
    const PcmBuffer& pcm = *sound.pcm;
    const int64_t length = pcm.frames();
    const float gain = static_cast<float>(sound.volume) / 255.0f;
    int done = 0;
    while (done < frames && voice.active) {
        if (voice.position >= length) {
            // Without the length == 0 check, an empty looping sound would spin with runs of zero
            // frames.
            if (!voice.loop || length == 0) {
                voice.active = false;
                // A finished one-shot starts from the top when resumed.
                if (&voice == &sound.voices[static_cast<size_t>(sound.currentVoice)]) sound.resumeFrame = 0;
                break;
            }
            voice.position = loopStartFrame(sound);
        }
        int64_t run = std::min<int64_t>(frames - done, length - voice.position);
        // Silent voices still advance, so that a muted track keeps its place.
        if (gain > 0.0f) {
            const float* src = pcm.samples.data() + voice.position * 2;
            float* dst = out + static_cast<int64_t>(done) * 2;
            for (int64_t i = 0; i < run * 2; ++i) dst[i] += src[i] * gain;
        }
        voice.position += run;
        done += static_cast<int>(run);
    }
}

void AudioMixer::mixStream(Sound& sound, Voice& voice, float* out, int frames) {
    const float gain = static_cast<float>(sound.volume) / 255.0f;
    int done = 0;
    // Counts reads in a row that gave nothing. The first one seeks to the loop start, the second
    // to the top, and the third ends the voice.
    int emptyReads = 0;
    while (done < frames && voice.active) {
        const int want = std::min(frames - done, kStreamBlockFrames);
        // Silent voices still read on, so that a muted track keeps its place.
        const int got = sound.streamEnded ? 0 : sound.stream->read(streamBlock_.data(), want);
        // Any data resets the count, so a loop can wrap again later.
        if (got > 0) {
            emptyReads = 0;
            float* dst = out + static_cast<int64_t>(done) * 2;
            if (gain > 0.0f)
                for (int i = 0; i < got * 2; ++i) dst[i] += streamBlock_[static_cast<size_t>(i)] * gain;
            done += got;
            continue;
        }
        // The end of the data: a one-shot ends; a loop goes back to its loop start, or to the
        // top when the loop start holds nothing (past the end, or beyond what a damaged file
        // really holds). When even the top gives nothing, there is nothing to play.
        ++emptyReads;
        if (!voice.loop || emptyReads > 2) {
            voice.active = false;
            sound.streamEnded = true;
            break;
        }
        const int64_t target = emptyReads == 1 ? loopStartSourceSample(sound) : 0;
        sound.streamEnded = !sound.stream->seek(target);
        // If the loop start cannot be reached, the stream tries the top straight away.
        if (sound.streamEnded && target != 0) sound.streamEnded = !sound.stream->seek(0);
    }
}

void AudioMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    // The buffer is zeroed first because the voices add into it.
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    for (auto& [handle, sound] : sounds_) {
        // Sounds still loading or failed are skipped, since they have no data.
        if (sound.state != kReady) continue;
        for (Voice& voice : sound.voices) {
            if (!voice.active) continue;
            if (sound.stream)
                mixStream(sound, voice, out, frames);
            else
                mixVoice(sound, voice, out, frames);
        }
    }
    // Overlapping voices can add up past full scale; the clamp keeps every sample within -1..1.
    for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

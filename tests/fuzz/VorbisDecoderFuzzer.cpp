// Feeds arbitrary bytes to the sound loader as an Ogg Vorbis file, then plays what it loaded
// through the mixer: looping from a loop start taken from the bytes, jumping, and resuming.
// Whatever the bytes claim, loading must end, allocate no more than they can hold (the fuzzer's
// allocation limit catches a huge reservation) and throw nothing.
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/VorbisDecoder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kBlockFrames = 512;

int64_t numberFrom(const uint8_t* data, size_t size, size_t at) {
    int64_t value = 0;
    for (size_t i = 0; i < 3 && at + i < size; ++i) value = value << 8 | data[at + i];
    return value;
}

} // namespace

// libvorbisfile 1.3.7 loses one 8-byte serial-number list inside ov_open_callbacks when the search
// for the links of a damaged file fails half way (regressions/vorbis_decoder holds such a file).
// The allocation and its loss are wholly inside the library, which we cannot change, so leaks
// whose stack runs through it are not reported here. A stream of ours left uncleared would hide
// behind this too; the decoder's unit tests, run under LeakSanitizer in the sanitizer build, open
// and close streams on good and damaged files and would show it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libvorbisfile.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char*>(data), size);
    // A small whole-decode limit sends longer inputs down the streaming path as well.
    SoundData sound = VorbisDecoder::loadBytes(bytes, kRate, nullptr, kRate / 4);
    if (sound.empty()) return 0;

    AudioMixer mixer(kRate);
    const int handle = mixer.addSound(std::move(sound));
    static std::vector<float> out(static_cast<size_t>(kBlockFrames) * 2);
    mixer.setLoopStartSamples(handle, numberFrom(data, size, size / 2));
    mixer.play(handle, true, true);
    for (int block = 0; block < 12; ++block) mixer.mix(out.data(), kBlockFrames);
    mixer.setLoopStartMilliseconds(handle, numberFrom(data, size, size / 3) % 5000);
    mixer.setPosition(handle, numberFrom(data, size, size / 4));
    for (int block = 0; block < 4; ++block) mixer.mix(out.data(), kBlockFrames);
    mixer.stop(handle);
    mixer.play(handle, false, false);
    for (int block = 0; block < 4; ++block) mixer.mix(out.data(), kBlockFrames);
    return 0;
}

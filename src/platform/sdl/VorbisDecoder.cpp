#include "platform/sdl/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

namespace VorbisDecoder {

std::vector<float> resampleStereo(const std::vector<float>& samples, int fromRate, int toRate) {
    if (fromRate <= 0 || toRate <= 0 || fromRate == toRate) return samples;
    const int64_t inFrames = static_cast<int64_t>(samples.size() / 2);
    if (inFrames == 0) return {};
    const int64_t outFrames = (inFrames * toRate + fromRate - 1) / fromRate;
    std::vector<float> out(static_cast<size_t>(outFrames) * 2);
    const double step = static_cast<double>(fromRate) / toRate;
    for (int64_t i = 0; i < outFrames; ++i) {
        double at = static_cast<double>(i) * step;
        int64_t left = static_cast<int64_t>(at);
        if (left >= inFrames - 1) {
            out[static_cast<size_t>(i * 2)] = samples[static_cast<size_t>((inFrames - 1) * 2)];
            out[static_cast<size_t>(i * 2 + 1)] = samples[static_cast<size_t>((inFrames - 1) * 2 + 1)];
            continue;
        }
        float t = static_cast<float>(at - static_cast<double>(left));
        for (int c = 0; c < 2; ++c) {
            float a = samples[static_cast<size_t>(left * 2 + c)];
            float b = samples[static_cast<size_t>((left + 1) * 2 + c)];
            out[static_cast<size_t>(i * 2 + c)] = a + (b - a) * t;
        }
    }
    return out;
}

std::shared_ptr<PcmBuffer> decodeFile(const std::string& path, int outputRate,
                                      const std::atomic<bool>* cancel) {
    if (path.empty()) return nullptr;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return nullptr;

    auto pcm = std::make_shared<PcmBuffer>();
    vorbis_info* info = ov_info(&file, -1);
    int rate = info ? static_cast<int>(info->rate) : 0;
    ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0) pcm->samples.reserve(static_cast<size_t>(total) * 2);

    bool ok = rate > 0;
    while (ok) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            ok = false;
            break;
        }
        float** channels = nullptr;
        int section = 0;
        long frames = ov_read_float(&file, &channels, 4096, &section);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue; // a gap in the stream; decoding goes on after it
        if (frames < 0) {
            ok = false;
            break;
        }
        vorbis_info* sectionInfo = ov_info(&file, section);
        int channelCount = sectionInfo ? sectionInfo->channels : 0;
        if (channelCount <= 0) {
            ok = false;
            break;
        }
        const float* left = channels[0];
        const float* right = channelCount > 1 ? channels[1] : channels[0];
        for (long i = 0; i < frames; ++i) {
            pcm->samples.push_back(left[i]);
            pcm->samples.push_back(right[i]);
        }
    }
    ov_clear(&file);
    if (!ok) return nullptr;

    pcm->sourceRate = rate;
    if (rate != outputRate) pcm->samples = resampleStereo(pcm->samples, rate, outputRate);
    return pcm;
}

} // namespace VorbisDecoder

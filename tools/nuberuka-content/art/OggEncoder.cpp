/*
 * Encodes interleaved float samples as an Ogg Vorbis file: the samples go through libvorbis
 * analysis in chunks, the packets go into an Ogg stream, and each finished page goes straight to
 * disk. Everything is written to a sibling ".part" file, which is renamed over the target only
 * after every page was written and flushed, so a failed call never replaces an existing file.
 */
#include "OggEncoder.h"

#include <cstdio>
#include <memory>

#include <vorbis/vorbisenc.h>

namespace {
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

bool writePage(FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) ==
               static_cast<size_t>(page.body_len);
}
} // namespace

bool OggEncoder::write(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
                       int rate, float quality, std::string& error) {
    // Rejects layouts the deinterleaving below cannot index; for example, 5 samples in stereo
    // leave half a frame.
    if (channels < 1 || channels > 2 || samples.size() % static_cast<size_t>(channels) != 0) {
        error = "bad sample layout for " + path.string();
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path part = path;
    part += ".part";
    std::unique_ptr<FILE, FileCloser> file(std::fopen(part.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + part.string();
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refused the settings for " + path.string();
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "nuberuka-content");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kSerial);
    bool ok = true;
    {
        // The three header packets are flushed onto their own pages before any audio, since Ogg
        // Vorbis requires audio to start on a new page.
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) ok = ok && writePage(file.get(), page);
    }
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const size_t chunk = 1024;
    size_t done = 0;
    bool finished = false;
    while (!finished && ok) {
        if (done < frames) {
            size_t count = std::min(chunk, frames - done);
            // libvorbis takes one array per channel, and frame i of channel c sits at interleaved
            // index i × channels + c, so in stereo frame 5's second sample is samples[11].
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (size_t i = 0; i < count; ++i) {
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            done += count;
        } else {
            // Once every frame is fed, or at once for empty input, writing 0 frames marks the end
            // of the stream; the outer loop keeps draining until the page carrying the
            // end-of-stream flag has been written.
            vorbis_analysis_wrote(&dsp, 0);
        }
        // Drains every block the analysis can produce, passing its packets through bitrate
        // management into the stream and each full page to the file.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    ok = ok && writePage(file.get(), page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // fflush brings out write errors that fwrite only buffered, and the file is closed before the
    // rename.
    if (!ok || std::fflush(file.get()) != 0) {
        error = "cannot write " + part.string();
        return false;
    }
    file.reset();
    std::filesystem::rename(part, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

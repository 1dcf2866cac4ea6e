/*
 * Writes test input files into a private temporary folder, which is removed with all its contents
 * when the TestMedia is destroyed. It writes PNG and JPEG through SDL_image, raw bytes, and Ogg
 * Vorbis through libvorbis paged by libogg. Each writer returns false if there is no folder, if a
 * subfolder cannot be made, or if any write fails. sineTone produces the interleaved floats that
 * writeOgg encodes. damagedOgg walks the page headers of such a file and returns a copy broken in
 * one of three ways, resealing the checksum where the damage must stay undetected.
 */
#include "TestMedia.h"

#include <SDL.h>
#include <SDL_image.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>

TestMedia::TestMedia() {
    char pattern[] = "/tmp/nuberuka-platform-XXXXXX";
    // mkdtemp replaces the XXXXXX in place and returns null on failure; root_ then stays empty and
    // every writer refuses.
    if (char* made = mkdtemp(pattern)) root_ = made;
}

TestMedia::~TestMedia() {
    // An empty root means no folder was made; removal errors are ignored, since a destructor
    // cannot report them.
    if (!root_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

bool TestMedia::makeFolders(const std::string& relative) {
    std::filesystem::path full(path(relative));
    std::error_code error;
    // Only the parent of the target file is created, and create_directories also succeeds when it
    // already exists.
    std::filesystem::create_directories(full.parent_path(), error);
    return !error;
}

bool TestMedia::writePng(const std::string& relative, int width, int height,
                         const std::vector<Rgba>& pixels) {
    // The pixel count must equal width × height; for example, a 4×3 picture needs 12 entries.
    if (root_.empty() || pixels.size() != static_cast<size_t>(width * height) || !makeFolders(relative))
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by pitch because SDL may pad a row beyond width × 4 bytes; RGBA32
        // keeps the bytes in R, G, B, A order on any byte order.
        auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[static_cast<size_t>(y * width + x)];
            row[x * 4 + 0] = p.r;
            row[x * 4 + 1] = p.g;
            row[x * 4 + 2] = p.b;
            row[x * 4 + 3] = p.a;
        }
    }
    bool ok = IMG_SavePNG(surface, path(relative).c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool TestMedia::writeJpeg(const std::string& relative, int width, int height, Rgba colour) {
    if (root_.empty() || !makeFolders(relative)) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, colour.r, colour.g, colour.b));
    // JPEG quality 95 out of 100.
    bool ok = IMG_SaveJPG(surface, path(relative).c_str(), 95) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool TestMedia::writeBytes(const std::string& relative, const std::string& bytes) {
    if (root_.empty() || !makeFolders(relative)) return false;
    FILE* f = std::fopen(path(relative).c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, and a failure of either gives false.
    return std::fclose(f) == 0 && ok;
}

bool TestMedia::writeOgg(const std::string& relative, int channels, int rate,
                         const std::vector<float>& samples) {
    if (root_.empty() || !makeFolders(relative)) return false;
    FILE* out = std::fopen(path(relative).c_str(), "wb");
    if (!out) return false;

    vorbis_info info;
    vorbis_info_init(&info);
    // VBR quality 0.4, on the libvorbis scale that runs up to 1.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    bool ok = true;
    auto writePage = [&](const ogg_page& page) {
        ok = ok && std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), out) ==
                       static_cast<size_t>(page.header_len);
        ok = ok && std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), out) ==
                       static_cast<size_t>(page.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    // The three Vorbis header packets go in first, and flushing puts them on their own pages
    // before any audio, as Ogg Vorbis requires.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) writePage(page);

    // frames is samples divided by channels; for example, 0.5 s of stereo at 44100 is 44100
    // samples and 22050 frames.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t done = 0;
    bool ended = false, endMarked = false;
    // The loop ends only when a page flagged end-of-stream has been written, which happens only
    // after the zero-length write below has marked the end.
    while (!ended) {
        if (done < frames) {
            // At most 1024 frames are handed over at a time; the encoder buffer has one array per
            // channel, so the interleaved input is split into them.
            size_t chunk = std::min<size_t>(1024, frames - done);
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (size_t i = 0; i < chunk; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        samples[(done + i) * static_cast<size_t>(channels) + static_cast<size_t>(c)];
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            done += chunk;
        } else if (!endMarked) {
            vorbis_analysis_wrote(&dsp, 0); // marks the end of the stream
            endMarked = true;
        }
        // Each finished block is analysed and passed through the bitrate manager, and its packets
        // are packed into pages; pageout emits only full pages until the stream ends.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(out) == 0 && ok;
}

std::vector<float> sineTone(int channels, int rate, double seconds, double frequency, double amplitude) {
    // seconds × rate is truncated; for example, 0.25 s at 22050 gives 5512.5, so 5512 frames.
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        float value = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate));
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = value;
    }
    return samples;
}

namespace {

// Byte offset and total length of one Ogg page within the file.
struct OggPage {
    size_t offset, size;
};

std::vector<OggPage> oggPages(const std::string& bytes) {
    std::vector<OggPage> pages;
    size_t at = 0;
    // An Ogg page header is 27 bytes long and starts with "OggS"; byte 26 is the segment count,
    // and that many lacing values follow, whose sum is the body length. The walk stops at the
    // first position without "OggS" or with fewer than 27 bytes left.
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
        size_t size = 27 + segments;
        // The bound keeps lacing values from being read past the end of the bytes.
        for (size_t i = 0; i < segments && at + 27 + i < bytes.size(); ++i)
            size += static_cast<uint8_t>(bytes[at + 27 + i]);
        pages.push_back({at, size});
        at += size;
    }
    return pages;
}

// The page checksum: CRC-32 with the polynomial 0x04c11db7, not reflected, over the page with
// its checksum field zeroed.
void resealPage(std::string& bytes, const OggPage& page) {
    // Header bytes 22..25 hold the checksum, and they count as zero while it is computed.
    for (size_t i = 22; i < 26; ++i) bytes[page.offset + i] = 0;
    uint32_t crc = 0;
    for (size_t i = 0; i < page.size; ++i) {
        // Most significant bit first, starting from 0 with no final inversion.
        crc ^= static_cast<uint32_t>(static_cast<uint8_t>(bytes[page.offset + i])) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    // Stored little-endian, lowest byte first.
    for (size_t i = 0; i < 4; ++i) bytes[page.offset + 22 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
}

} // namespace

std::string damagedOgg(const std::string& bytes, OggDamage damage) {
    std::string out = bytes;
    const std::vector<OggPage> pages = oggPages(bytes);
    // With at least four pages, the middle index pages.size()/2 is 2 or more; for example, 9 pages
    // give index 4.
    if (pages.size() < 4) return out;
    const OggPage& middle = pages[pages.size() / 2];
    switch (damage) {
    case OggDamage::Truncated:
        // Cuts the file halfway through the middle page, so it ends inside a page.
        out.resize(middle.offset + middle.size / 2);
        break;
    case OggDamage::CorruptMiddlePage:
        // XOR with 0x5a flips 64 bytes from the page's midpoint, fewer if the page ends sooner,
        // and leaves the stored checksum stale.
        for (size_t i = middle.size / 2; i < middle.size / 2 + 64 && i < middle.size; ++i)
            out[middle.offset + i] = static_cast<char>(out[middle.offset + i] ^ 0x5a);
        break;
    case OggDamage::BogusLength: {
        const OggPage& last = pages.back();
        // Header bytes 6..13 are the little-endian granule position, which counts samples in
        // Vorbis, so 2^60 claims an absurd length; resealing keeps the page's checksum valid.
        const uint64_t absurd = uint64_t{1} << 60;
        for (size_t i = 0; i < 8; ++i)
            out[last.offset + 6 + i] = static_cast<char>((absurd >> (8 * i)) & 0xff);
        resealPage(out, last);
        break;
    }
    }
    return out;
}

std::string readFileBytes(const std::string& path) {
    std::string bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        char block[4096];
        size_t got = 0;
        while ((got = std::fread(block, 1, sizeof block, in)) > 0) bytes.append(block, got);
        std::fclose(in);
    }
    return bytes;
}

#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A scratch data folder with pictures and sounds made on the spot.
class TestMedia {
  public:
    TestMedia();
    ~TestMedia();
    TestMedia(const TestMedia&) = delete;
    TestMedia& operator=(const TestMedia&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }

    struct Rgba {
        uint8_t r, g, b, a;
    };
    // Writes a PNG with an alpha channel; pixels row by row. Creates missing folders.
    bool writePng(const std::string& relative, int width, int height, const std::vector<Rgba>& pixels);
    // Writes a JPEG of one colour (JPEG has no alpha).
    bool writeJpeg(const std::string& relative, int width, int height, Rgba colour);
    // Encodes an Ogg Vorbis file; samples interleaved by channel.
    bool writeOgg(const std::string& relative, int channels, int rate, const std::vector<float>& samples);
    bool writeBytes(const std::string& relative, const std::string& bytes);

  private:
    bool makeFolders(const std::string& relative);
    std::string root_;
};

// Ways a sound file gets damaged: cut off inside a page, a page in the middle with garbled
// audio data (its checksum no longer matches), and a valid-looking last page that claims an
// absurd number of samples.
enum class OggDamage { Truncated, CorruptMiddlePage, BogusLength };
// The bytes of a valid Ogg file of at least four pages, damaged in that way.
std::string damagedOgg(const std::string& bytes, OggDamage damage);
std::string readFileBytes(const std::string& path);

// A sine tone, interleaved for the given number of channels (the same on each channel).
std::vector<float> sineTone(int channels, int rate, double seconds, double frequency, double amplitude);

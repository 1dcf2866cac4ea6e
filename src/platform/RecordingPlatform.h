#pragma once
#include "platform/Platform.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// A back end without a screen or a sound card that remembers what the game asked of it: every
// load, cut, draw and sound call with the draw state in force at the time. Tests read the lists
// to check layouts and volumes exactly; headless tools can run the game on it.
class RecordingPlatform final : public Platform {
  public:
    enum class DrawKind { Image, Stretched, Rotated, Part, Box };

    struct DrawCall {
        DrawKind kind = DrawKind::Image;
        int handle = 0;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;                    // Image: x2/y2 = x1/y1 + the image size
        int srcX = 0, srcY = 0;                                // Part only
        double centreX = 0, centreY = 0, scale = 1, angle = 0; // Rotated only
        bool transparent = false;
        uint32_t colour = 0; // Box only
        bool filled = false; // Box only
        BlendMode blend = BlendMode::None;
        int blendParam = 0;
        int red = 255, green = 255, blue = 255;
        bool masked = false;
        int frame = 0; // flips before the call
    };

    struct ImageInfo {
        std::string path; // loaded file, or empty for a derived or screen image
        int source = 0;   // derived images: the image they were cut from
        int x = 0, y = 0, width = 0, height = 0;
        bool deleted = false;
    };

    enum class SoundKind { Load, Play, Stop, Position, LoopSamples, LoopMilliseconds, Volume, Delete };

    struct SoundCall {
        SoundKind kind = SoundKind::Load;
        int handle = 0;
        std::string path; // Load only
        bool background = false;
        bool loop = false, fromTop = false; // Play only
        int64_t value = 0;                  // volume, position or loop start
    };

    struct SoundInfo {
        std::string path;
        bool playing = false;
        bool looping = false;
        int volume = 255;
        int64_t position = 0;
        int pollsUntilLoaded = 0; // background loads report "loading" this many more times
        bool failed = false;
        bool deleted = false;
    };

    // --- set-up by the test ---
    // Loads of these paths fail (-1). Paths are compared as the game passes them.
    std::set<std::string> missingFiles;
    // Size of a loaded image by path; unknown paths get defaultImageWidth x defaultImageHeight.
    std::map<std::string, std::pair<int, int>> imageSizes;
    int defaultImageWidth = 1280;
    int defaultImageHeight = 720;
    // How many times a background sound load answers "still loading" before it is ready.
    int backgroundLoadPolls = 0;
    bool windowOpen = true;
    bool fullScreen = false;    // the last window mode asked for
    int fullScreenRequests = 0; // how often it was asked
    RawInput nextInput;         // handed out by pollInput

    // --- what happened ---
    std::vector<DrawCall> draws;
    std::vector<SoundCall> soundCalls;
    std::vector<std::string> imageLoads; // every loadImage path, in order, failed ones included
    int frames = 0;

    const ImageInfo* image(int handle) const;
    const SoundInfo* sound(int handle) const;
    int liveImageCount() const;
    // Forget the recorded calls (not the images and sounds).
    void clearRecords();

    // --- Platform ---
    bool processMessages() override { return windowOpen; }
    void clearScreen() override {}
    void flip() override { ++frames; }
    void setFullScreen(bool full) override {
        fullScreen = full;
        ++fullScreenRequests;
    }

    int loadImage(std::string_view gamePath) override;
    int deriveImage(int source, int x, int y, int width, int height) override;
    void deleteImage(int handle) override;
    bool imageSize(int handle, int& width, int& height) override;
    int makeScreenImage(int width, int height) override;
    void captureScreen(int) override {}

    void drawImage(int x, int y, int handle, bool transparent) override;
    void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) override;
    void drawRotated(double cx, double cy, double scale, double angle, int handle, bool transparent) override;
    void drawPart(int x, int y, int srcX, int srcY, int width, int height, int handle,
                  bool transparent) override;
    void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) override;
    void setBlend(BlendMode mode, int param) override {
        blend_ = mode;
        blendParam_ = param;
    }
    void setBrightness(int red, int green, int blue) override {
        red_ = red;
        green_ = green;
        blue_ = blue;
    }
    void beginMask(int) override { masked_ = true; }
    void endMask() override { masked_ = false; }
    bool saveScreenshot(const std::string&) override { return false; }

    void pollInput(RawInput& out) override { out = nextInput; }

    int loadSound(std::string_view gamePath, bool background) override;
    int soundLoadState(int handle) override;
    void playSound(int handle, bool loop, bool fromTop) override;
    void stopSound(int handle) override;
    bool soundPlaying(int handle) override;
    void setSoundPosition(int handle, int64_t sample) override;
    void setLoopStartSamples(int handle, int64_t sample) override;
    void setLoopStartMilliseconds(int handle, int64_t ms) override;
    void setSoundVolume(int handle, int volume) override;
    void deleteSound(int handle) override;

    // Current draw state, as the next draw call would record it.
    BlendMode blend() const { return blend_; }
    int blendParam() const { return blendParam_; }

  private:
    DrawCall stamp(DrawKind kind, int handle) const;
    // Appends a sound call of this kind to the record; the caller fills in the rest.
    SoundCall& recordSound(SoundKind kind, int handle, int64_t value = 0);
    ImageInfo* liveImage(int handle);
    SoundInfo* liveSound(int handle);

    std::vector<ImageInfo> images_{ImageInfo{}}; // handle n is images_[n]; 0 is never handed out
    std::vector<SoundInfo> sounds_{SoundInfo{}};
    BlendMode blend_ = BlendMode::None;
    int blendParam_ = 0;
    int red_ = 255, green_ = 255, blue_ = 255;
    bool masked_ = false;
};

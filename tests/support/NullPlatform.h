/*
 * Image handles come from one counter starting at 1 that is shared by loadImage, deriveImage and
 * makeScreenImage, so image loads never fail and never repeat a handle.
 */
#pragma once
#include "platform/Platform.h"

#include <cstdint>
#include <string>

// A platform that accepts every call and does nothing with it, so that a benchmark measures the
// game side alone. Every image exists with the size set here; draw calls are only counted.
class NullPlatform final : public Platform {
  public:
    bool processMessages() override { return true; }
    void clearScreen() override {}
    void flip() override {}

    int loadImage(std::string_view) override { return nextHandle_++; }
    int deriveImage(int, int, int, int, int) override { return nextHandle_++; }
    void deleteImage(int) override {}
    // The handle is ignored: change imageWidth and imageHeight before the game asks, and every
    // image then reports the new size.
    bool imageSize(int, int& width, int& height) override {
        width = imageWidth;
        height = imageHeight;
        return true;
    }
    int makeScreenImage(int, int) override { return nextHandle_++; }
    void captureScreen(int) override {}

    void drawImage(int, int, int, bool) override { ++drawCalls; }
    void drawStretched(int, int, int, int, int, bool) override { ++drawCalls; }
    void drawRotated(double, double, double, double, int, bool) override { ++drawCalls; }
    void drawPart(int, int, int, int, int, int, int, bool) override { ++drawCalls; }
    void drawBox(int, int, int, int, uint32_t, bool) override { ++drawCalls; }
    void setBlend(BlendMode, int) override {}
    void setBrightness(int, int, int) override {}
    void beginMask(int) override {}
    void endMask() override {}
    // Returns false, so any caller that checks the result sees the screenshot as not saved.
    bool saveScreenshot(const std::string&) override { return false; }

    // Leaves out untouched, so the caller's RawInput keeps whatever it already held and no new
    // input arrives.
    void pollInput(RawInput&) override {}

    // Every sound load yields -1, and soundPlaying always reports false.
    int loadSound(std::string_view, bool) override { return -1; }
    int soundLoadState(int) override { return -1; }
    void playSound(int, bool, bool) override {}
    void stopSound(int) override {}
    bool soundPlaying(int) override { return false; }
    void setSoundPosition(int, int64_t) override {}
    void setLoopStartSamples(int, int64_t) override {}
    void setLoopStartMilliseconds(int, int64_t) override {}
    void setSoundVolume(int, int) override {}
    void deleteSound(int) override {}

    int imageWidth = 64;
    int imageHeight = 64;
    // Counts calls to each of the five draw overrides; nothing in this class resets it.
    int64_t drawCalls = 0;

  private:
    int nextHandle_ = 1;
};

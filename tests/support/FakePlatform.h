/*
 * Stands in for Platform in tests: each override either returns a fixed answer or bumps a public
 * counter, so a test sets the public fields before a run and reads them afterwards. Image handles
 * come from one rising counter shared by loadImage, deriveImage and makeScreenImage, so no two of
 * those calls hand out the same handle.
 */
#pragma once
#include "platform/Platform.h"

#include <string>
#include <vector>

// A platform with no devices behind it: it hands out image handles, keeps count of what the game
// asked for, and feeds whatever input the test puts into `input`.
class FakePlatform : public Platform {
  public:
    // Setting windowClosed to true makes this return false, which the caller takes as the window
    // closing.
    bool processMessages() override { return !windowClosed; }
    void clearScreen() override { ++clears; }
    void flip() override { ++flips; }

    int loadImage(std::string_view path) override {
        loadedPaths.emplace_back(path);
        // The path is recorded even when the load fails; with imagesExist false every load returns
        // -1 and uses up no handle.
        return imagesExist ? nextHandle++ : -1;
    }
    int deriveImage(int, int, int, int, int) override { return nextHandle++; }
    void deleteImage(int handle) override {
        // Only positive handles are counted, so deleting the -1 of a failed load leaves
        // deletedImages unchanged.
        if (handle > 0) ++deletedImages;
    }
    bool imageSize(int, int& w, int& h) override {
        w = 1280;
        h = 720;
        return true;
    }
    int makeScreenImage(int, int) override { return nextHandle++; }
    void captureScreen(int) override {}
    void drawImage(int, int, int, bool) override { ++draws; }
    void drawStretched(int, int, int, int, int, bool) override { ++draws; }
    void drawRotated(double, double, double, double, int, bool) override { ++draws; }
    void drawPart(int, int, int, int, int, int, int, bool) override { ++draws; }
    void drawBox(int, int, int, int, uint32_t, bool) override { ++draws; }
    void setBlend(BlendMode mode, int param) override {
        blendMode = mode;
        blendParam = param;
    }
    void setBrightness(int, int, int) override {}
    void beginMask(int) override {}
    void endMask() override {}
    bool saveScreenshot(const std::string& path) override {
        screenshots.push_back(path);
        return true;
    }
    // Copies the whole of input on every poll, so a button the test sets stays held until the test
    // clears it.
    void pollInput(RawInput& out) override { out = input; }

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

    RawInput input{};
    bool windowClosed = false;
    bool imagesExist = false;
    int nextHandle = 1;
    int clears = 0, flips = 0, draws = 0, deletedImages = 0;
    BlendMode blendMode = BlendMode::None;
    int blendParam = 255;
    std::vector<std::string> loadedPaths;
    std::vector<std::string> screenshots;
};

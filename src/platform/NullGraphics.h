#pragma once
#include "platform/GraphicsBackEnd.h"
#include "platform/ImageTable.h"

class FileStore;

// The graphics of a headless run that keeps no picture: images are handles with the sizes
// their file headers give, sub-images and screen images behave as on a renderer, and every
// drawing call returns at once. The game's draw pass still runs in full above it.
class NullGraphics final : public GraphicsBackEnd {
  public:
    explicit NullGraphics(const FileStore& data) : data_(data) {}

    int loadImage(std::string_view gamePath) override;
    int loadImageFile(const std::string& realPath);
    int deriveImage(int source, int x, int y, int width, int height) override {
        return images_.derive(source, x, y, width, height);
    }
    void deleteImage(int handle) override { images_.erase(handle); }
    bool imageSize(int handle, int& width, int& height) const override {
        return images_.size(handle, width, height);
    }
    int makeScreenImage(int width, int height) override;
    void captureScreen(int) override {}
    size_t imageCount() const override { return images_.count(); }

    void clear() override {}
    void drawImage(int, int, int, bool) override {}
    void drawStretched(int, int, int, int, int, bool) override {}
    void drawRotated(double, double, double, double, int, bool) override {}
    void drawPart(int, int, int, int, int, int, int, bool) override {}
    void drawBox(int, int, int, int, uint32_t, bool) override {}
    void setBlend(BlendMode, int) override {}
    void setBrightness(int, int, int) override {}
    void beginMask(int) override {}
    void endMask() override {}

    void present() override {}
    void flush() override {}
    bool saveScreenshot(const std::string&) override { return false; }
    bool readPixel(int, int, uint8_t&, uint8_t&, uint8_t&) override { return false; }

  private:
    struct Sheet {}; // nothing behind a handle but its size
    const FileStore& data_;
    ImageTable<Sheet> images_;
};

#pragma once
#include <cstdint>
#include <vector>

#include "Paint.h"
#include "Shape.h"

// A picture being painted: premultiplied colour in floats, so that layers of soft shapes and
// gradients blend without banding; converted to 8-bit straight alpha when written.
class Raster {
  public:
    Raster() = default;
    Raster(int width, int height, const Colour& background = Colour{0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints the shape with the paint; `opacity` scales its alpha.
    void fill(const Shape& shape, const Paint& paint, float opacity = 1);
    // Paints the shape, then a line of `lineWidth` just inside its edge.
    void fillOutlined(const Shape& shape, const Paint& paint, const Colour& line, float lineWidth);
    // A soft shadow: the shape moved by (dx, dy) with its edge blurred over `softness` pixels.
    void shadow(const Shape& shape, float dx, float dy, float softness, const Colour& colour);
    // A glow whose alpha falls off over `radius` pixels outside the shape.
    void glow(const Shape& shape, float radius, const Colour& colour);
    // Paints an 8-bit-like coverage mask (width × height floats 0 … 1) at (x, y).
    void fillMask(const std::vector<float>& mask, int maskWidth, int maskHeight, int x, int y,
                  const Paint& paint, float opacity = 1);
    // Lays `source` over this picture with its top-left corner at (x, y).
    void draw(const Raster& source, int x, int y, float opacity = 1);
    // Lays `source` over this picture scaled into the rectangle (x, y, width, height) with area
    // averaging (for downscaling) or bilinear sampling (for upscaling).
    void drawScaled(const Raster& source, float x, float y, float width, float height, float opacity = 1);
    // Multiplies every alpha by the mask of the shape (1 inside, 0 outside).
    void clipTo(const Shape& shape);
    // A copy of the rectangle (x, y, width, height).
    Raster cropped(int x, int y, int width, int height) const;
    // A grey copy, dimmed towards `dim` (0 … 1).
    Raster greyed(float dim) const;
    // The same picture mirrored left to right.
    Raster mirrored() const;

    // Straight-alpha RGBA bytes, rows top to bottom.
    std::vector<uint8_t> rgba8() const;
    // RGB bytes over an opaque background colour (for JPEG).
    std::vector<uint8_t> rgb8(const Colour& under) const;

    // Premultiplied pixel access.
    const float* pixel(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
    float* pixel(int x, int y) { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }

  private:
    void blendPixel(float* target, const Colour& colour, float coverage);

    int width_ = 0, height_ = 0;
    std::vector<float> pixels_;
};

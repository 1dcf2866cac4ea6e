/*
 * Implements the float raster. Pixels are stored premultiplied, as four floats per pixel in rows
 * from top to bottom, and every painting call blends straight-alpha colours taken from a Paint
 * into them with source-over. The shape painters (fill, shadow, glow, clipTo) sample the shape's
 * signed distance at each pixel centre, negative inside, and turn it into coverage. fill also
 * fills or skips whole 8-pixel blocks that lie far from the edge. Rasters are laid onto one
 * another with draw and drawScaled, and rgba8 or rgb8 convert the result to bytes only at the end.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace {
// Antialiased coverage from a signed distance. A pixel centre exactly on the edge gets 0.5, one
// half a pixel inside gets 1 and one half a pixel outside gets 0; a distance of -0.2 gives 0.7.
float coverageAt(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Rounds to the nearest byte after clamping, so 0.5 maps to 128 and values outside 0 … 1 saturate.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

// The background arrives as straight colour and is stored premultiplied; a negative size becomes
// an empty picture.
Raster::Raster(int width, int height, const Colour& background)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    float a = background.a;
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = background.r * a;
        pixels_[i + 1] = background.g * a;
        pixels_[i + 2] = background.b * a;
        pixels_[i + 3] = a;
    }
}

// Source-over of a straight-alpha colour onto a premultiplied pixel, with coverage scaling the
// colour's alpha; a zero or negative result leaves the pixel alone. White at alpha 0.5 over opaque
// black gives (0.5, 0.5, 0.5, 1).
void Raster::blendPixel(float* target, const Colour& colour, float coverage) {
    float a = colour.a * coverage;
    if (a <= 0) return;
    float keep = 1 - a;
    target[0] = colour.r * a + target[0] * keep;
    target[1] = colour.g * a + target[1] * keep;
    target[2] = colour.b * a + target[2] * keep;
    target[3] = a + target[3] * keep;
}

void Raster::fill(const Shape& shape, const Paint& paint, float opacity) {
    if (shape.empty()) return;
    const Box& b = shape.bounds();
    // The bounds are widened by one pixel on each side for the antialiased fringe, then clipped to
    // the picture.
    int x0 = std::max(0, static_cast<int>(std::floor(b.left)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(b.top)) - 1);
    int x1 = std::min(width_, static_cast<int>(std::ceil(b.right)) + 1);
    int y1 = std::min(height_, static_cast<int>(std::ceil(b.bottom)) + 1);
    // Blocks whose centre lies clearly inside or outside the shape are filled or skipped whole:
    // the distance tells how far the edge is at least (with room for the approximate ellipse).
    constexpr int kBlock = 8;
    // A block's half-diagonal is 8 × 0.7072 ≈ 5.66 pixels. With the 1.5 allowance and one pixel of
    // fringe the margin is about 9.49, so a block whose centre lies farther than that from the
    // edge cannot hold a partly covered pixel.
    const float margin = kBlock * 0.7072f * 1.5f + 1.0f;
    for (int by = y0; by < y1; by += kBlock) {
        int byEnd = std::min(by + kBlock, y1);
        for (int bx = x0; bx < x1; bx += kBlock) {
            int bxEnd = std::min(bx + kBlock, x1);
            float centre = shape.distance((bx + bxEnd) * 0.5f, (by + byEnd) * 0.5f);
            if (centre > margin) continue;
            // Blocks whose centre lies within the margin of the edge sample the distance at every
            // pixel centre.
            bool inside = centre < -margin;
            for (int y = by; y < byEnd; ++y) {
                for (int x = bx; x < bxEnd; ++x) {
                    float px = x + 0.5f, py = y + 0.5f;
                    float coverage = (inside ? 1.0f : coverageAt(shape.distance(px, py))) * opacity;
                    if (coverage <= 0) continue;
                    blendPixel(pixel(x, y), paint.at(px, py), coverage);
                }
            }
        }
    }
}

void Raster::fillOutlined(const Shape& shape, const Paint& paint, const Colour& line, float lineWidth) {
    // The line is painted after the fill, over its edge; a zero or negative width leaves the plain
    // fill.
    fill(shape, paint);
    if (lineWidth > 0) fill(shape.offset(-lineWidth / 2).ring(lineWidth), line);
}

void Raster::shadow(const Shape& shape, float dx, float dy, float softness, const Colour& colour) {
    Shape moved = shape.moved(dx, dy);
    // Softness below one pixel is raised to one, which keeps the division finite.
    float soft = std::max(softness, 1.0f);
    const Box b = moved.bounds().grown(soft);
    int x0 = std::max(0, static_cast<int>(std::floor(b.left)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.top)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(b.right)) + 1);
    int y1 = std::min(height_, static_cast<int>(std::ceil(b.bottom)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float d = moved.distance(x + 0.5f, y + 0.5f);
            // Smoothstep across the blurred edge. With softness 10, a pixel 5 inside gets full
            // strength, one on the edge 0.5 and one 5 outside nothing; the bounds are grown by the
            // softness so that the outer half is reached.
            float t = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            t = t * t * (3 - 2 * t);
            if (t > 0) blendPixel(pixel(x, y), colour, t);
        }
    }
}

void Raster::glow(const Shape& shape, float radius, const Colour& colour) {
    float reach = std::max(radius, 1.0f);
    const Box b = shape.bounds().grown(reach);
    int x0 = std::max(0, static_cast<int>(std::floor(b.left)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.top)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(b.right)) + 1);
    int y1 = std::min(height_, static_cast<int>(std::ceil(b.bottom)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float d = shape.distance(x + 0.5f, y + 0.5f);
            // Full strength inside, falling linearly to zero at `reach` outside and then squared.
            // With radius 200, a pixel 100 outside gets 0.5² = 0.25 of the colour's alpha.
            float t = d <= 0 ? 1.0f : std::clamp(1 - d / reach, 0.0f, 1.0f);
            t = t * t;
            if (t > 0) blendPixel(pixel(x, y), colour, t);
        }
    }
}

// The mask is row-major and must hold maskWidth × maskHeight values. Rows and columns that fall
// outside the picture are skipped, so the mask may hang over any edge. The paint is sampled at the
// target pixel centre, not in mask coordinates.
void Raster::fillMask(const std::vector<float>& mask, int maskWidth, int maskHeight, int x, int y,
                      const Paint& paint, float opacity) {
    for (int my = 0; my < maskHeight; ++my) {
        int ty = y + my;
        if (ty < 0 || ty >= height_) continue;
        for (int mx = 0; mx < maskWidth; ++mx) {
            int tx = x + mx;
            if (tx < 0 || tx >= width_) continue;
            float coverage = mask[static_cast<size_t>(my) * maskWidth + mx] * opacity;
            if (coverage <= 0) continue;
            blendPixel(pixel(tx, ty), paint.at(tx + 0.5f, ty + 0.5f), coverage);
        }
    }
}

// Source pixels are already premultiplied, so their colour channels are scaled by opacity only,
// not by the source alpha again. Parts that fall outside this picture are dropped.
void Raster::draw(const Raster& source, int x, int y, float opacity) {
    for (int sy = 0; sy < source.height_; ++sy) {
        int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < source.width_; ++sx) {
            int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
            const float* s = source.pixel(sx, sy);
            float a = s[3] * opacity;
            if (a <= 0) continue;
            float* t = pixel(tx, ty);
            float keep = 1 - a;
            t[0] = s[0] * opacity + t[0] * keep;
            t[1] = s[1] * opacity + t[1] * keep;
            t[2] = s[2] * opacity + t[2] * keep;
            t[3] = a + t[3] * keep;
        }
    }
}

// scaleX and scaleY count source pixels per target pixel. Drawing 200 source pixels into 100 gives
// 2, so target column tx covers source columns 2(tx − x) up to 2(tx − x + 1).
void Raster::drawScaled(const Raster& source, float x, float y, float width, float height, float opacity) {
    if (width <= 0 || height <= 0 || source.width_ == 0 || source.height_ == 0) return;
    float scaleX = source.width_ / width, scaleY = source.height_ / height;
    int tx0 = std::max(0, static_cast<int>(std::floor(x)));
    int ty0 = std::max(0, static_cast<int>(std::floor(y)));
    int tx1 = std::min(width_, static_cast<int>(std::ceil(x + width)));
    int ty1 = std::min(height_, static_cast<int>(std::ceil(y + height)));
    for (int ty = ty0; ty < ty1; ++ty) {
        float sy0 = (ty - y) * scaleY, sy1 = (ty + 1 - y) * scaleY;
        for (int tx = tx0; tx < tx1; ++tx) {
            float sx0 = (tx - x) * scaleX, sx1 = (tx + 1 - x) * scaleX;
            float sum[4] = {0, 0, 0, 0};
            float weight = 0;
            // Area averaging is used when either axis shrinks; bilinear sampling only when both
            // axes enlarge.
            if (scaleX >= 1 || scaleY >= 1) {
                // Area average over the source footprint of this pixel.
                int ix0 = std::max(0, static_cast<int>(std::floor(sx0)));
                int ix1 = std::min(source.width_, static_cast<int>(std::ceil(sx1)));
                int iy0 = std::max(0, static_cast<int>(std::floor(sy0)));
                int iy1 = std::min(source.height_, static_cast<int>(std::ceil(sy1)));
                for (int iy = iy0; iy < iy1; ++iy) {
                    // The weights are each source pixel's overlap with the footprint. A footprint
                    // from 1.5 to 3.5 weighs pixel 1 by 0.5, pixel 2 by 1 and pixel 3 by 0.5.
                    float wy = std::min<float>(iy + 1, sy1) - std::max<float>(iy, sy0);
                    if (wy <= 0) continue;
                    for (int ix = ix0; ix < ix1; ++ix) {
                        float wx = std::min<float>(ix + 1, sx1) - std::max<float>(ix, sx0);
                        if (wx <= 0) continue;
                        const float* s = source.pixel(ix, iy);
                        float w = wx * wy;
                        for (int c = 0; c < 4; ++c) sum[c] += s[c] * w;
                        weight += w;
                    }
                }
            } else {
                // Bilinear sample at the footprint's centre.
                float cx = (sx0 + sx1) / 2 - 0.5f, cy = (sy0 + sy1) / 2 - 0.5f;
                // The centre was moved by 0.5 from pixel edges to pixel centres; neighbours beyond
                // the source are clamped to its border pixel.
                int ix = static_cast<int>(std::floor(cx)), iy = static_cast<int>(std::floor(cy));
                float fx = cx - ix, fy = cy - iy;
                for (int k = 0; k < 4; ++k) {
                    int sx = std::clamp(ix + (k & 1), 0, source.width_ - 1);
                    int sy = std::clamp(iy + (k >> 1), 0, source.height_ - 1);
                    float w = ((k & 1) ? fx : 1 - fx) * ((k >> 1) ? fy : 1 - fy);
                    const float* s = source.pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += s[c] * w;
                    weight += w;
                }
            }
            // A footprint that touches no source pixel leaves the target pixel unchanged.
            if (weight <= 0) continue;
            // Edge pixels only partly covered by the target rectangle.
            float coverX = std::min<float>(tx + 1, x + width) - std::max<float>(tx, x);
            float coverY = std::min<float>(ty + 1, y + height) - std::max<float>(ty, y);
            // Dividing by weight normalises the sum, and coverX and coverY dim target pixels that
            // lie only partly inside the rectangle; with x = 10.25, column 10 is covered 0.75.
            float k = opacity * std::clamp(coverX, 0.0f, 1.0f) * std::clamp(coverY, 0.0f, 1.0f) / weight;
            float a = sum[3] * k;
            if (a <= 0) continue;
            float* t = pixel(tx, ty);
            float keep = 1 - a;
            for (int c = 0; c < 3; ++c) t[c] = sum[c] * k + t[c] * keep;
            t[3] = a + t[3] * keep;
        }
    }
}

// Every channel is scaled, not only alpha, because the pixels are premultiplied; fully transparent
// pixels are skipped.
void Raster::clipTo(const Shape& shape) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            float* p = pixel(x, y);
            if (p[3] <= 0) continue;
            float k = coverageAt(shape.distance(x + 0.5f, y + 0.5f));
            for (int c = 0; c < 4; ++c) p[c] *= k;
        }
    }
}

// Any part of the rectangle outside this picture stays transparent in the copy.
Raster Raster::cropped(int x, int y, int width, int height) const {
    Raster out(width, height);
    for (int oy = 0; oy < height; ++oy) {
        int sy = y + oy;
        if (sy < 0 || sy >= height_) continue;
        for (int ox = 0; ox < width; ++ox) {
            int sx = x + ox;
            if (sx < 0 || sx >= width_) continue;
            std::copy_n(pixel(sx, sy), 4, out.pixel(ox, oy));
        }
    }
    return out;
}

Raster Raster::greyed(float dim) const {
    Raster out = *this;
    for (size_t i = 0; i < out.pixels_.size(); i += 4) {
        float* p = &out.pixels_[i];
        // Luma with the Rec. 601 weights, taken on premultiplied values so that it stays
        // premultiplied under the unchanged alpha; dim 0.3 keeps 70 % of the brightness.
        float g = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) * (1 - dim);
        p[0] = p[1] = p[2] = g;
    }
    return out;
}

Raster Raster::mirrored() const {
    Raster out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) std::copy_n(pixel(width_ - 1 - x, y), 4, out.pixel(x, y));
    }
    return out;
}

// Undoes the premultiplication by dividing each colour channel by alpha.
std::vector<uint8_t> Raster::rgba8() const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        float a = pixels_[i + 3];
        uint8_t alpha = toByte(a);
        // An alpha that rounds to byte 0 writes an all-zero pixel, which also avoids dividing by a
        // tiny alpha.
        if (alpha == 0) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        for (int c = 0; c < 3; ++c) out[i + c] = toByte(pixels_[i + c] / a);
        out[i + 3] = alpha;
    }
    return out;
}

// Composites over `under` as if it were opaque, since its alpha is not read, so the bytes carry no
// transparency.
std::vector<uint8_t> Raster::rgb8(const Colour& under) const {
    std::vector<uint8_t> out(static_cast<size_t>(width_) * height_ * 3);
    for (size_t i = 0, o = 0; i < pixels_.size(); i += 4, o += 3) {
        float keep = 1 - pixels_[i + 3];
        out[o] = toByte(pixels_[i] + under.r * keep);
        out[o + 1] = toByte(pixels_[i + 1] + under.g * keep);
        out[o + 2] = toByte(pixels_[i + 2] + under.b * keep);
    }
    return out;
}

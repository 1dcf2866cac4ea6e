/*
 * Renders UTF-8 text into a Raster through one shared FreeType-backed rasteriser. shared opens the
 * font once, and every call that touches the rasteriser holds the face's mutex. draw rasterises
 * the whole string into a padded coverage bitmap under the lock, then releases it and paints
 * shadow, outline and fill from that mask. Outlines come from dilate, which grows a soft-edged
 * disc over the glyph coverage, and alignment shifts the mask by the measured advance.
 */
#include "Lettering.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "FontRasterizer.h"

namespace {
// Coverage per pixel in 0…1, stored row by row, width × height.
struct GlyphMask {
    std::vector<float> coverage;
    int width = 0, height = 0;
};

GlyphMask dilate(const GlyphMask& mask, float radius) {
    int r = static_cast<int>(std::ceil(radius));
    GlyphMask out;
    out.width = mask.width;
    out.height = mask.height;
    out.coverage.assign(mask.coverage.size(), 0);
    std::vector<std::pair<int, int>> offsets;
    std::vector<float> weights;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // An offset within radius + 0.5 gets weight 1, falling linearly to 0 across the last
            // pixel. For radius 1.5, (0,0) gets 1, (1,1) about 0.59 and (2,0) 0; only offsets with
            // positive weight are kept.
            float w =
                std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (w > 0) {
                offsets.emplace_back(dx, dy);
                weights.push_back(w);
            }
        }
    }
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            float best = 0;
            // Each output pixel takes the strongest weighted coverage within reach; the scan stops
            // once that reaches full coverage.
            for (size_t i = 0; i < offsets.size() && best < 1; ++i) {
                int sx = x + offsets[i].first, sy = y + offsets[i].second;
                // The output is the same size as the input, so the outline cannot grow past the
                // bitmap; draw pads the bitmap to leave room.
                if (sx < 0 || sy < 0 || sx >= mask.width || sy >= mask.height) continue;
                best = std::max(best, mask.coverage[static_cast<size_t>(sy) * mask.width + sx] * weights[i]);
            }
            out.coverage[static_cast<size_t>(y) * mask.width + x] = best;
        }
    }
    return out;
}

TextStyle rasterStyle(const LetterStyle& style) {
    TextStyle out;
    // Sizes round to whole pixels, with a minimum of 1.
    out.pixelSize = std::max(1, static_cast<int>(std::lround(style.size)));
    out.embolden = style.bold;
    out.letterSpacing = static_cast<int>(std::lround(style.letterSpacing));
    return out;
}
} // namespace

// The glyphs come from the content tool's FreeType rasteriser, opened on the proportional IPA
// Gothic (the image fonts use the same family).
struct Lettering::Face {
    // FreeType's face is not shared between threads: one painter at a time takes glyphs from it.
    std::mutex mutex;
    FontRasterizer rasterizer;
    // "no-font" remains when no font file could be opened.
    std::string identity = "no-font";
};

Lettering::Lettering() = default;
Lettering::~Lettering() = default;

Lettering& Lettering::shared() {
    static Lettering instance;
    static std::once_flag opened;
    // Runs once even if several threads ask at the same time. The proportional font is tried
    // first, then the other one, and the first file that exists and opens is kept. face_ is set
    // even when none opens, so available reports the closed rasteriser rather than a null face.
    std::call_once(opened, [] {
        auto face = std::make_unique<Face>();
        for (bool proportional : {true, false}) {
            std::filesystem::path path = FontRasterizer::defaultFontFile(proportional);
            std::string error;
            std::error_code ec;
            if (std::filesystem::exists(path, ec) && face->rasterizer.open(path, error)) {
                // The error_code overloads keep a missing or unreadable file from throwing.
                face->identity = path.string() + ":" + std::to_string(std::filesystem::file_size(path, ec));
                break;
            }
        }
        instance.face_ = std::move(face);
    });
    return instance;
}

bool Lettering::available() const {
    // False for an instance whose face was never set up or whose font did not open.
    return face_ && face_->rasterizer.isOpen();
}

std::string Lettering::fontIdentity() const {
    return face_ ? face_->identity : "no-font";
}

std::vector<char32_t> Lettering::decodeUtf8(std::string_view utf8) {
    std::u32string text = FontRasterizer::decodeUtf8(utf8);
    return std::vector<char32_t>(text.begin(), text.end());
}

float Lettering::measure(std::string_view utf8, const LetterStyle& style) const {
    if (!available()) return 0;
    std::lock_guard<std::mutex> lock(face_->mutex);
    // A closed font measures 0, and draw paints nothing.
    return static_cast<float>(face_->rasterizer.textWidth(utf8, rasterStyle(style)));
}

void Lettering::draw(Raster& target, std::string_view utf8, float x, float y,
                     const LetterStyle& style) const {
    if (!available()) return;
    const FontRasterizer& font = face_->rasterizer;
    TextStyle shape = rasterStyle(style);
    // Room around the em box for outlines, emboldening and glyphs that reach past it.
    int pad = static_cast<int>(std::ceil(style.outline + style.bold)) + shape.pixelSize / 4 + 2;
    std::unique_lock<std::mutex> lock(face_->mutex);
    int advance = font.textWidth(utf8, shape);
    CoverageBitmap bitmap(advance + 2 * pad, shape.pixelSize + 2 * pad);
    int pen = pad;
    for (char32_t c : FontRasterizer::decodeUtf8(utf8))
        pen += font.drawCharacter(c, shape, bitmap, pen, pad + font.ascent(shape.pixelSize));
    // Only the rasteriser is shared, so the lock is released before the mask is converted and
    // painted.
    lock.unlock();
    GlyphMask mask;
    mask.width = bitmap.width;
    mask.height = bitmap.height;
    mask.coverage.resize(bitmap.pixels.size());
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) mask.coverage[i] = bitmap.pixels[i] / 255.0f;
    float left = x;
    if (style.align == LetterStyle::Align::Centre) left -= advance / 2.0f;
    if (style.align == LetterStyle::Align::Right) left -= static_cast<float>(advance);
    int originX = static_cast<int>(std::lround(left)) - pad;
    int originY = static_cast<int>(std::lround(y)) - pad;
    // The outlined shape is the dilated mask; without an outline, the shadow uses the plain mask.
    GlyphMask outer = style.outline > 0 ? dilate(mask, style.outline) : mask;
    if (style.shadowX != 0 || style.shadowY != 0) {
        // The shadow uses the outlined shape and is painted first, then the outline, then the
        // fill, so each lies over the one before.
        target.fillMask(outer.coverage, outer.width, outer.height,
                        originX + static_cast<int>(std::lround(style.shadowX)),
                        originY + static_cast<int>(std::lround(style.shadowY)), style.shadowColour);
    }
    if (style.outline > 0)
        target.fillMask(outer.coverage, outer.width, outer.height, originX, originY, style.outlineColour);
    target.fillMask(mask.coverage, mask.width, mask.height, originX, originY, style.paint);
}

void Lettering::drawCentred(Raster& target, std::string_view utf8, float x, float y,
                            const LetterStyle& style) const {
    // Moves y up half an em, so that draw's top-of-em placement centres the text on y.
    draw(target, utf8, x, y - style.size / 2, style);
}

/*
 * Wraps a FreeType library and one face, held as void pointers so that the header does not include
 * FreeType, and draws glyphs into coverage bitmaps. open must succeed before ascent, advance,
 * drawCharacter or renderText are called. advance and drawCharacter both go through loadGlyph,
 * which sets the size, the horizontal scale and the emboldening and loads into the face's single
 * glyph slot, so each call replaces the previous glyph. renderText first measures the text with
 * advance, then draws it with drawCharacter. dilate and decodeUtf8 need no font.
 */
#include "FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace {

FT_Library libraryOf(void* p) {
    return static_cast<FT_Library>(p);
}
FT_Face faceOf(void* p) {
    return static_cast<FT_Face>(p);
}

} // namespace

FontRasterizer::FontRasterizer() = default;

FontRasterizer::~FontRasterizer() {
    // The face is released before the library it was created from.
    if (face_) FT_Done_Face(faceOf(face_));
    if (library_) FT_Done_FreeType(libraryOf(library_));
}

std::filesystem::path FontRasterizer::defaultFontFile(bool proportional) {
    return proportional ? "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"
                        : "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
}

bool FontRasterizer::open(const std::filesystem::path& fontFile, std::string& error) {
    // The library is created once and reused; opening another font only replaces the face.
    if (!library_) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            error = "FreeType could not be initialised";
            return false;
        }
        library_ = library;
    }
    // The old face is released first, so after a failed open isOpen is false.
    if (face_) {
        FT_Done_Face(faceOf(face_));
        face_ = nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(libraryOf(library_), fontFile.c_str(), 0, &face) != 0) {
        error = "cannot open the font " + fontFile.string() +
                " (install the Debian package fonts-ipafont-gothic: scripts/install-deps.sh)";
        return false;
    }
    // Faces without outlines are rejected, because loadGlyph loads outlines only
    // (FT_LOAD_NO_BITMAP) and scales and emboldens them.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        error = "the font " + fontFile.string() + " has no outlines";
        return false;
    }
    face_ = face;
    return true;
}

int FontRasterizer::ascent(int pixelSize) const {
    FT_Face face = faceOf(face_);
    // The descender is negative in font units. With ascender 880, descender −120 and size 24, this
    // gives 24·880/1000 = 21.12, rounded to 21.
    double span = static_cast<double>(face->ascender) - face->descender;
    // A face with no usable metrics falls back to 7/8 of the size: 21 for 24.
    if (span <= 0) return pixelSize * 7 / 8;
    return static_cast<int>(std::lround(pixelSize * face->ascender / span));
}

bool FontRasterizer::hasGlyph(char32_t c) const {
    return face_ && FT_Get_Char_Index(faceOf(face_), c) != 0;
}

bool FontRasterizer::loadGlyph(char32_t c, const TextStyle& style) const {
    FT_Face face = faceOf(face_);
    FT_UInt index = FT_Get_Char_Index(face, c);
    if (index == 0) return false;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, style.pixelSize)));
    // FT_Matrix holds 16.16 fixed-point values, so a scale of 0.5 gives xx = 32768 while yy stays
    // 1.0. FreeType applies this transform to the advance as well.
    FT_Matrix matrix{static_cast<FT_Fixed>(std::lround(style.horizontalScale * 65536.0)), 0, 0, 0x10000};
    FT_Set_Transform(face, &matrix, nullptr);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    if (style.embolden > 0) {
        // FreeType works in 26.6 units, so 1.5 pixels of emboldening becomes 96.
        FT_Pos strength = static_cast<FT_Pos>(std::lround(style.embolden * 64.0));
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        // Keep the strokes centred on where the regular glyph stands.
        FT_Outline_Translate(&slot->outline, -strength / 2, -strength / 2);
    }
    return true;
}

int FontRasterizer::advance(char32_t c, const TextStyle& style) const {
    if (!face_ || !loadGlyph(c, style)) return 0;
    // Adding 32 before the shift rounds the 26.6 advance to the nearest pixel: 1000/64 = 15.6
    // becomes 16. A missing glyph gives 0, with no letter spacing added.
    return static_cast<int>((faceOf(face_)->glyph->advance.x + 32) >> 6) + style.letterSpacing;
}

int FontRasterizer::textWidth(std::string_view utf8, const TextStyle& style) const {
    int width = 0;
    for (char32_t c : decodeUtf8(utf8)) width += advance(c, style);
    return width;
}

int FontRasterizer::drawCharacter(char32_t c, const TextStyle& style, CoverageBitmap& into, int penX,
                                  int baselineY) const {
    if (!face_ || !loadGlyph(c, style)) return 0;
    FT_GlyphSlot slot = faceOf(face_)->glyph;
    int advanceX = static_cast<int>((slot->advance.x + 32) >> 6) + style.letterSpacing;
    // A glyph that fails to render still returns its advance, so the pen moves on.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return advanceX;
    const FT_Bitmap& bitmap = slot->bitmap;
    int left = penX + slot->bitmap_left;
    // bitmap_top counts upward from the baseline, while bitmap rows count downward, so it is
    // subtracted.
    int top = baselineY - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        int y = top + static_cast<int>(row);
        if (y < 0 || y >= into.height) continue;
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            int x = left + static_cast<int>(col);
            if (x < 0 || x >= into.width) continue;
            uint8_t& target = into.pixels[static_cast<size_t>(y) * into.width + x];
            // Taking the maximum means overlapping glyphs never thin each other out; pixels
            // outside the bitmap are clipped.
            target = std::max(target, source[col]);
        }
    }
    return advanceX;
}

CoverageBitmap FontRasterizer::renderText(std::string_view utf8, const TextStyle& style) const {
    std::u32string text = decodeUtf8(utf8);
    int width = 0;
    for (char32_t c : text) width += advance(c, style);
    // The bitmap is at least 1×1, even for empty text. Its height is the em box, so ink above the
    // ascent or below the descent is cut off.
    CoverageBitmap bitmap(std::max(1, width), std::max(1, style.pixelSize));
    bitmap.baseline = ascent(style.pixelSize);
    int pen = 0;
    for (char32_t c : text) pen += drawCharacter(c, style, bitmap, pen, bitmap.baseline);
    return bitmap;
}

CoverageBitmap FontRasterizer::dilate(const CoverageBitmap& shape, double radius) {
    struct Tap {
        int dx, dy;
        double weight;
    };
    std::vector<Tap> taps;
    // Offsets up to radius + 0.5 are tried, and each gets full weight inside the radius, fading to
    // 0 over the next pixel. For radius 2, reach is 3; (0,1) weighs 1, (0,2) weighs 0.5, (1,2)
    // weighs 0.26, and (3,0) and (2,2) are dropped.
    int reach = static_cast<int>(std::ceil(radius + 0.5));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            double weight = std::clamp(radius + 0.5 - std::hypot(dx, dy), 0.0, 1.0);
            if (weight > 0) taps.push_back({dx, dy, weight});
        }
    CoverageBitmap grown(shape.width, shape.height);
    grown.baseline = shape.baseline;
    for (int y = 0; y < shape.height; ++y)
        for (int x = 0; x < shape.width; ++x) {
            double best = 0;
            for (const Tap& tap : taps) {
                uint8_t v = shape.at(x + tap.dx, y + tap.dy);
                // Each output pixel is the strongest weighted coverage around it. at() returns 0
                // outside the shape, and the result keeps the input size, so growth past the edges
                // is lost.
                if (v) best = std::max(best, v * tap.weight);
            }
            grown.pixels[static_cast<size_t>(y) * shape.width + x] = static_cast<uint8_t>(std::lround(best));
        }
    return grown;
}

std::u32string FontRasterizer::decodeUtf8(std::string_view utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) {
        auto byte = static_cast<uint8_t>(utf8[i]);
        // The lead byte sets the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and 11110xxx
        // is 4; continuation bytes and F8 to FF give 0.
        int length = byte < 0x80         ? 1
                     : (byte >> 5) == 6  ? 2
                     : (byte >> 4) == 14 ? 3
                     : (byte >> 3) == 30 ? 4
                                         : 0;
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E3 81 82: 0x03, then 0xC1, then 0x3042
        // (あ).
        char32_t c = length == 1 ? byte : byte & (0x3F >> (length - 1));
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Only the lead byte is replaced; decoding resumes at the next byte, so E3 41 gives U+FFFD
        // then "A".
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

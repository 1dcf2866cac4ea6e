#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// An 8-bit coverage picture: 0 is empty, 255 fully covered; rows top to bottom, width × height bytes.
struct CoverageBitmap {
    int width = 0;
    int height = 0;
    int baseline = 0; // row of the baseline of the text drawn into it
    std::vector<uint8_t> pixels;

    CoverageBitmap() = default;
    CoverageBitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

// How text is shaped: the em height in pixels, extra stroke weight, a horizontal squeeze and spacing.
struct TextStyle {
    int pixelSize = 24;
    double embolden = 0.0;        // pixels added to the stroke width (synthetic bold)
    double horizontalScale = 1.0; // 0.5 draws the glyphs half as wide, advances included
    int letterSpacing = 0;        // pixels added after every character
};

// Renders characters and lines of text with FreeType into coverage bitmaps. Used for the image fonts
// and for lettering inside generated pictures. The same font file and style give the same pixels.
class FontRasterizer {
  public:
    FontRasterizer();
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // The Debian font the content is drawn with: IPA Gothic (fonts-ipafont-gothic). The monospaced
    // face has half-width Latin letters, the proportional one suits headings and captions.
    static std::filesystem::path defaultFontFile(bool proportional = false);

    bool open(const std::filesystem::path& fontFile, std::string& error);
    bool isOpen() const { return face_ != nullptr; }

    // Distance from the baseline to the top and to the bottom of the em box at that size, pixels;
    // ascent + descent equals the pixel size.
    int ascent(int pixelSize) const;
    int descent(int pixelSize) const { return pixelSize - ascent(pixelSize); }
    bool hasGlyph(char32_t c) const;

    // Advance of one character, and of a whole UTF-8 line, in pixels (letter spacing included).
    int advance(char32_t c, const TextStyle& style) const;
    int textWidth(std::string_view utf8, const TextStyle& style) const;

    // Draws one character with its pen at (penX, baselineY) into the bitmap, keeping the larger
    // coverage where shapes meet. Returns the advance.
    int drawCharacter(char32_t c, const TextStyle& style, CoverageBitmap& into, int penX,
                      int baselineY) const;
    // A UTF-8 line on its own bitmap: as wide as its advances, as tall as the em box, with the
    // baseline at ascent. Characters the font lacks are skipped.
    CoverageBitmap renderText(std::string_view utf8, const TextStyle& style) const;

    // The shapes grown by radius pixels with a soft edge: the coverage of an outline drawn around them.
    static CoverageBitmap dilate(const CoverageBitmap& shape, double radius);
    // UTF-8 to code points; a malformed byte becomes U+FFFD.
    static std::u32string decodeUtf8(std::string_view utf8);

  private:
    bool loadGlyph(char32_t c, const TextStyle& style) const;

    void* library_ = nullptr; // FT_Library
    void* face_ = nullptr;    // FT_Face
};

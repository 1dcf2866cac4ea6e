#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Raster.h"

// Text painted into pictures (titles, captions, labels) with the project's Japanese font:
// filled with a paint, optionally emboldened, outlined and shadowed.
struct LetterStyle {
    enum class Align { Left, Centre, Right };
    float size = 24; // pixels per em
    Paint paint = Colour{1, 1, 1, 1};
    float bold = 0;    // extra stroke weight in pixels
    float outline = 0; // outline width in pixels, 0 for none
    Colour outlineColour{0, 0, 0, 1};
    float shadowX = 0, shadowY = 0; // shadow offset; no shadow when both are 0
    Colour shadowColour{0, 0, 0, 0.35f};
    float letterSpacing = 0; // extra pixels after each character
    Align align = Align::Left;
};

class Lettering {
  public:
    Lettering();
    ~Lettering();
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // The one instance; the font is opened on first use.
    static Lettering& shared();

    bool available() const;
    // Names the font file in use (its path and size), so that stamps change when the font does.
    std::string fontIdentity() const;

    float measure(std::string_view utf8, const LetterStyle& style) const;
    // Paints the text with the top of its em box at y; x is the left edge, centre or right edge
    // according to the alignment.
    void draw(Raster& target, std::string_view utf8, float x, float y, const LetterStyle& style) const;
    // The same, with the text vertically centred on y.
    void drawCentred(Raster& target, std::string_view utf8, float x, float y, const LetterStyle& style) const;

    static std::vector<char32_t> decodeUtf8(std::string_view utf8);

  private:
    struct Face;
    std::unique_ptr<Face> face_;
};

#pragma once
#include "gfx/Graphics01Base.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Image fonts: glyphs cut from the font sheets on first use and looked up through glyphMap, and
// the text drawing with its markup (【highlight】, ｜base《ruby》, hidden "[" "]").
class Graphics02Font : public Graphics01Base {
  public:
    static constexpr int kFontCount = 30;
    static constexpr int kGlyphCount = 3000;
    // Longest text drawn in one call, in UTF-16 units; a longer text is cut at a character.
    static constexpr size_t kTextUnitCapacity = 1024;

    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // Character code (low byte × 256 + high byte) → FontCache record; 0 where no record names it.
    void buildGlyphMap();
    // Cuts the glyphs of font k from "font\image_font%02d_0.png" when the record is valid and not loaded.
    void loadFont(int font);
    // The sheet of font k, as a game path.
    static std::string sheetPath(int font);
    // Deletes the glyphs of font k, or of every font 1 … 29 for -1; font 0 is never released.
    void releaseFonts(int font);

    // Draws one line of text at (x1, y1) with the easing of the left and top edges and the origin,
    // in textColor. budget, when given, is how many glyphs may still be drawn; characters beyond it
    // are laid out but not drawn, and what is left is stored back. With rightAlign the text ends at
    // x1. maxX (-1: none) holds the pen back at that x between characters. Returns the width.
    int drawText(int font, std::string_view text, int* budget = nullptr, bool draw = true,
                 bool rightAlign = false, int maxX = -1);

    // The typewriter prefix of a message line: the characters whose weight, running on from
    // *counter, stays below limit; "、" and "…" weigh 5 more, "。" 10 more. With reportEnd the
    // counter carries the weight on when the whole text was shown and becomes -1 otherwise.
    std::string textPrefix(std::string_view text, int* counter, double limit, bool reportEnd, bool* finished);
    // The same into a string the caller keeps, so that a message window redrawn every frame
    // allocates nothing once the string has grown.
    void textPrefix(std::string_view text, int* counter, double limit, bool reportEnd, bool* finished,
                    std::string& out);

    std::array<int, 65536> glyphMap{};
    // When set, every text drawn is appended here: what a screen shows, for the tests to read.
    std::vector<std::string>* textTrace = nullptr;

  protected:
    // Sets the draw brightness to a packed 0xRRGGBB colour.
    void applyColour(uint32_t colour);

  private:
    int drawTextUnits(int font, size_t unitCount, int* budget, bool draw, int xOffset, int maxX);

    std::array<char16_t, kTextUnitCapacity> textUnits_{};
};

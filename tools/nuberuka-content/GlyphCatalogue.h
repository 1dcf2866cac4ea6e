#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The characters every image font must have a glyph for, and their order: the FontCache table.
// Record 0 is the fallback "？" that the game draws for any character without a record; the others
// follow in ascending UTF-16 order, so the same characters always give the same sheets.
class GlyphCatalogue {
  public:
    static constexpr int kCapacity = 3000;
    static constexpr char16_t kFallback = u'\uFF1F'; // ？

    // False for the characters the text drawing never draws from a sheet: control characters, the
    // half-width space (an advance only), "[" and "]" (hidden), "【" "】" (highlight switches) and
    // "｜" "《" "》" (ruby markup).
    static bool needsGlyph(char16_t unit);
    // ASCII, kana, full-width digits, letters and the common punctuation.
    static std::u16string baseSet();

    // The base set, each character taken through Shift-JIS as the game would see it; characters
    // that Shift-JIS cannot hold are left out.
    void addBaseSet();
    void add(char16_t unit);
    void addText(std::u16string_view text);
    // Shift-JIS text, converted the way the game converts it for drawing.
    void addCp932(std::string_view text);

    // Record order: the fallback first, then ascending.
    std::vector<char16_t> ordered() const;
    // True when the catalogue fits its table; otherwise problem lists the characters that do not.
    bool fits(std::string& problem) const;
    // FontCache rows as UTF-8 TSV lines: index, low byte, high byte, 0, the character.
    std::vector<std::string> fontCacheRows() const;

  private:
    std::set<char16_t> units_;
};

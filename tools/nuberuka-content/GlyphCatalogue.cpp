/*
 * Collects the UTF-16 units that the texts need glyphs for, as decided by FontGlyphRules, and lays
 * them out as FontCache records with kFallback first. addBaseSet, add, addText and addCp932 feed
 * units_. ordered gives the record order, fits checks it against kCapacity and lists what
 * overflows, and fontCacheRows writes one table row per record.
 */
#include "GlyphCatalogue.h"

#include "ContentText.h"
#include "data/FontGlyphRules.h"
#include "platform/TextCodec.h"

bool GlyphCatalogue::needsGlyph(char16_t unit) {
    return FontGlyphRules::needsGlyph(unit);
}

std::u16string GlyphCatalogue::baseSet() {
    std::u16string set;
    // Printable ASCII from "!" to "~"; the space is left out.
    for (char16_t c = 0x21; c < 0x7F; ++c) set += c;      // ASCII
    for (char16_t c = 0x3041; c <= 0x3096; ++c) set += c; // hiragana
    for (char16_t c = 0x30A1; c <= 0x30F6; ++c) set += c; // katakana
    for (char16_t c = 0xFF10; c <= 0xFF19; ++c) set += c; // full-width digits
    for (char16_t c = 0xFF21; c <= 0xFF3A; ++c) set += c; // full-width capitals
    for (char16_t c = 0xFF41; c <= 0xFF5A; ++c) set += c; // full-width small letters
    set += u"　、。，．・：；？！゛゜ー―‐／～…‥‘’“”（）〔〕［］｛｝〈〉「」『』＋－±×÷＝≠＜＞"
           u"∞☆★○●◎◇◆□■△▲▽▼※〒→←↑↓〃々〆ゝゞヽヾ％＆＃＠＊＄￥°♪";
    return set;
}

void GlyphCatalogue::addBaseSet() {
    for (char16_t unit : baseSet()) {
        std::string cp932, problem;
        // Each base character goes through CP932 and back. Characters CP932 cannot encode are
        // dropped, and the rest are stored as TextCodec::cp932ToUtf16 returns them.
        if (ContentText::utf8ToCp932(ContentText::utf16UnitToUtf8(unit), cp932, problem)) addCp932(cp932);
    }
}

void GlyphCatalogue::add(char16_t unit) {
    // Units that FontGlyphRules rejects are never stored, whichever method adds them.
    if (needsGlyph(unit)) units_.insert(unit);
}

void GlyphCatalogue::addText(std::u16string_view text) {
    for (char16_t unit : text) add(unit);
}

void GlyphCatalogue::addCp932(std::string_view text) {
    addText(TextCodec::cp932ToUtf16(text));
}

std::vector<char16_t> GlyphCatalogue::ordered() const {
    // kFallback is always record 0, even when no text uses it; the loop skips it to avoid a
    // duplicate.
    std::vector<char16_t> order{kFallback};
    for (char16_t unit : units_)
        if (unit != kFallback) order.push_back(unit);
    return order;
}

bool GlyphCatalogue::fits(std::string& problem) const {
    std::vector<char16_t> order = ordered();
    if (order.size() <= static_cast<size_t>(kCapacity)) return true;
    problem = "the glyph catalogue (FontCache) holds " + std::to_string(kCapacity) +
              " characters, but the texts use " + std::to_string(order.size()) + "; these do not fit:";
    // Lists the units from index kCapacity onward, which would get no record.
    for (size_t i = kCapacity; i < order.size(); ++i) problem += " " + ContentText::describeUnit(order[i]);
    return false;
}

std::vector<std::string> GlyphCatalogue::fontCacheRows() const {
    std::vector<std::string> rows;
    std::vector<char16_t> order = ordered();
    // Records past kCapacity are left out here; fits reports them.
    for (size_t k = 0; k < order.size() && k < static_cast<size_t>(kCapacity); ++k) {
        char16_t unit = order[k];
        rows.push_back(std::to_string(k) + "\t" + std::to_string(unit & 0xFF) + "\t" +
                       std::to_string(unit >> 8) + "\t0\t" + ContentText::utf16UnitToUtf8(unit));
    }
    return rows;
}

#pragma once
#include <cstdint>

// Which UTF-16 code units the text drawing takes from a font sheet, and so need a FontCache record.
// The others are drawn specially: the half-width space is an advance only, "[" and "]" are hidden,
// 【 】 switch the highlight colour and ｜ 《 》 are ruby markup; control characters never appear.
namespace FontGlyphRules {

inline bool needsGlyph(char16_t unit) {
    if (unit < 0x20 || unit == 0x7F || unit == 0xFFFD) return false;
    if (unit >= 0xD800 && unit <= 0xDFFF) return false;
    switch (unit) {
    case 0x20:   // half-width space
    case 0x5B:   // [
    case 0x5D:   // ]
    case 0x3010: // 【
    case 0x3011: // 】
    case 0xFF5C: // ｜
    case 0x300A: // 《
    case 0x300B: // 》
        return false;
    default:
        return true;
    }
}

// The key of a code unit in the glyph map: low byte × 256 + high byte, as FontCache stores them.
inline int glyphKey(int lowByte, int highByte) {
    return (lowByte & 0xFF) * 256 + (highByte & 0xFF);
}
inline int glyphKey(char16_t unit) {
    return glyphKey(unit & 0xFF, unit >> 8);
}

} // namespace FontGlyphRules

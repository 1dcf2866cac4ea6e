#include "gfx/Graphics02Font.h"

#include "data/GadgetTableSet.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr char16_t kSpace = 0x20;
constexpr char16_t kOpenSquare = 0x5B;  // [
constexpr char16_t kCloseSquare = 0x5D; // ]
constexpr char16_t kSlash = 0x2F;
constexpr char16_t kHighlightOpen = 0x3010;  // 【
constexpr char16_t kHighlightClose = 0x3011; // 】
constexpr char16_t kRubyBar = 0xFF5C;        // ｜
constexpr char16_t kRubyOpen = 0x300A;       // 《
constexpr char16_t kRubyClose = 0x300B;      // 》

constexpr double kRubyScale = 0.55;
// Glyph cells beyond this are a broken Font row: the sizes are clamped so that no coordinate overflows.
constexpr int kMaxCell = 1024;
constexpr int kMaxAdvance = 1024;

// Truncates toward zero, as the layout does everywhere, keeping far-off positions inside int.
int truncToInt(double value) {
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

bool isFontNumber(int font) {
    return font >= 0 && font < Graphics02Font::kFontCount;
}

// Where ruby markup stands while a line is laid out. A group ｜base《ruby》 is walked twice: first
// to measure the base and the ruby, then, from the "｜" again, to draw them.
enum class RubyState { None, MeasureBase, MeasureRuby, Measured, DrawBase, DrawRuby };

} // namespace

void Graphics02Font::initialise(GadgetTableSet* tables) {
    Graphics01Base::initialise(tables);
    buildGlyphMap();
    releaseFonts(-1);
    drawScale = 1.0;
    textScale = 1.0;
}

void Graphics02Font::resetDrawState() {
    Graphics01Base::resetDrawState();
}

void Graphics02Font::buildGlyphMap() {
    glyphMap.fill(0);
    if (!tables_) return;
    for (int k = 0; k < kGlyphCount; ++k) {
        const FontCacheRecord& record = tables_->fontCache[static_cast<size_t>(k)];
        // Bytes outside 0 … 255 name no character; they must not alias another one.
        if (record.codeLow < 0 || record.codeLow > 255 || record.codeHigh < 0 || record.codeHigh > 255)
            continue;
        glyphMap[static_cast<size_t>(record.codeLow * 256 + record.codeHigh)] = k;
    }
}

std::string Graphics02Font::sheetPath(int font) {
    char path[40];
    std::snprintf(path, sizeof path, "font\\image_font%02d_0.png", font);
    return path;
}

void Graphics02Font::loadFont(int font) {
    if (!tables_ || !platform_ || !isFontNumber(font)) return;
    FontRecord& record = tables_->font[static_cast<size_t>(font)];
    if (!record.valid || record.loaded) return;
    int sheet = platform_->loadImage(sheetPath(font));
    int cell = std::clamp(record.size + 10, 0, kMaxCell);
    for (int j = 0; j < kGlyphCount; ++j) {
        if (!tables_->fontCache[static_cast<size_t>(j)].valid) continue;
        record.glyphHandles[static_cast<size_t>(j)] =
            platform_->deriveImage(sheet, cell * (j % 100), cell * (j / 100), cell, cell);
    }
    platform_->deleteImage(sheet);
    record.loaded = true;
}

void Graphics02Font::releaseFonts(int font) {
    if (!tables_) return;
    for (int k = 1; k < kFontCount; ++k) {
        if (font != -1 && font != k) continue;
        FontRecord& record = tables_->font[static_cast<size_t>(k)];
        if (!record.valid || !record.loaded) continue;
        for (int j = 0; j < kGlyphCount; ++j) {
            if (!tables_->fontCache[static_cast<size_t>(j)].valid) continue;
            int& glyph = record.glyphHandles[static_cast<size_t>(j)];
            if (platform_) platform_->deleteImage(glyph);
            glyph = 0;
        }
        record.loaded = false;
    }
}

void Graphics02Font::applyColour(uint32_t colour) {
    if (platform_) platform_->setBrightness((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

int Graphics02Font::drawText(int font, std::string_view text, int* budget, bool draw, bool rightAlign,
                             int maxX) {
    if (text.empty() || text == "-") return 0;
    if (draw && textTrace) textTrace->emplace_back(text);
    size_t unitCount = TextCodec::cp932ToUtf16(text, textUnits_.data(), textUnits_.size());
    if (!rightAlign) return drawTextUnits(font, unitCount, budget, draw, 0, maxX);
    // The measuring pass takes nothing from the budget: it only has to find the width, which does
    // not depend on how many glyphs are drawn, and the drawing pass needs the whole budget.
    int width = drawTextUnits(font, unitCount, nullptr, false, 0, -1);
    return drawTextUnits(font, unitCount, budget, true, -width, maxX);
}

int Graphics02Font::drawTextUnits(int font, size_t unitCount, int* budget, bool draw, int xOffset, int maxX) {
    if (unitCount == 0 || !tables_ || !isFontNumber(font)) return 0;
    int x = x1 + xOffset;
    int y = y1;
    if (draw) {
        x += easedDisplacement(0);
        y += easedDisplacement(1);
    }
    x += originX;
    y += originY;

    applyColour(textColor);
    loadFont(font);
    const FontRecord& record = tables_->font[static_cast<size_t>(font)];
    const int cell = std::clamp(record.size + 10, 0, kMaxCell);
    const int fullAdvance = std::clamp(record.fullWidthAdvance, -kMaxAdvance, kMaxAdvance);
    const int halfAdvance = std::clamp(record.halfWidthAdvance, -kMaxAdvance, kMaxAdvance);
    const double scale = drawScale * textScale;
    int n = budget ? *budget : 9999;

    auto drawGlyph = [&](char16_t unit, double left, double top, double right, double bottom) {
        if (!draw || !platform_) return;
        int glyph = glyphMap[static_cast<size_t>((unit & 0xFF) * 256 + (unit >> 8))];
        if (glyph < 0 || glyph >= kGlyphCount) return;
        int glyphHandle = record.glyphHandles[static_cast<size_t>(glyph)];
        if (glyphHandle == 0 || glyphHandle == -1) return; // a sheet that failed to load draws nothing
        platform_->drawStretched(truncToInt(left), truncToInt(top), truncToInt(right), truncToInt(bottom),
                                 glyphHandle, true);
    };

    // Ruby group state: see RubyState. A "｜" with no "《…》" after it, up to the end of the line,
    // is no group: the line is laid out again from there as plain text, without ruby markup.
    RubyState ruby = RubyState::None;
    bool rubyMarkupOff = false;
    size_t barAt = 0;
    int baseStart = 0, savedY = 0, rubyStart = 0, afterBase = 0;
    int baseCount = 0, rubyCount = 0, baseWidth = 0, rubyWidth = 0, baseGap = 0, rubyGap = 0;
    int rubyBudget = 0;
    bool highlighted = false, highlightedAtBar = false;

    for (size_t i = 0; i < unitCount; ++i) {
        const char16_t unit = textUnits_[i];
        const int advance = (unit >> 8) != 0 ? fullAdvance : halfAdvance;
        switch (unit) {
        case kSpace:
            x += halfAdvance / 3;
            break;
        case kOpenSquare:
        case kCloseSquare:
            break;
        case kHighlightOpen:
            highlighted = true;
            applyColour(highlightColor);
            break;
        case kHighlightClose:
            highlighted = false;
            applyColour(textColor);
            break;
        case kRubyBar:
            if (rubyMarkupOff) break;
            if (ruby == RubyState::None) {
                ruby = RubyState::MeasureBase;
                barAt = i;
                baseStart = x;
                savedY = y;
                baseCount = 0;
                rubyBudget = n;
                highlightedAtBar = highlighted;
            } else if (ruby == RubyState::Measured) {
                ruby = RubyState::DrawBase;
                rubyBudget = n;
            }
            // A "｜" inside a group (nesting) is ignored.
            break;
        case kRubyOpen:
            if (rubyMarkupOff) break;
            if (ruby == RubyState::MeasureBase) {
                ruby = RubyState::MeasureRuby;
                baseWidth = x - baseStart;
                rubyStart = x;
                rubyCount = 0;
            } else if (ruby == RubyState::DrawBase) {
                ruby = RubyState::DrawRuby;
                afterBase = x;
                x = baseStart;
                rubyGap = baseWidth > rubyWidth ? (baseWidth - rubyWidth) / (rubyCount + 1) : 0;
                x += rubyGap;
            }
            // A "《" outside a group, or a second one inside it, is ignored.
            break;
        case kRubyClose:
            if (rubyMarkupOff) break;
            if (ruby == RubyState::MeasureRuby) {
                ruby = RubyState::Measured;
                rubyWidth = x - rubyStart;
                x = baseStart;
                baseGap = baseWidth < rubyWidth ? (rubyWidth - baseWidth) / (baseCount + 1) : 0;
                x += baseGap;
                highlighted = highlightedAtBar;
                applyColour(highlighted ? highlightColor : textColor);
                i = barAt - 1; // the loop's ++i resumes at the "｜" (wraps around and back when barAt is 0)
                continue;      // no maxX step: this is no character of its own
            } else if (ruby == RubyState::DrawRuby) {
                ruby = RubyState::None;
                x = afterBase;
                y = savedY;
            }
            // A "》" outside a group, or before its "《", is ignored.
            break;
        default:
            switch (ruby) {
            case RubyState::None:
                if (n > 0) {
                    drawGlyph(unit, x - 5, y - 5, x + textScale * (cell * drawScale - 5),
                              y + cell * drawScale - 5);
                    n -= 1;
                }
                x = truncToInt(x + (unit == kSlash ? 0.75 : scale) * advance);
                break;
            case RubyState::MeasureBase:
                x += advance;
                baseCount += 1;
                break;
            case RubyState::MeasureRuby:
                x += truncToInt(kRubyScale * advance);
                rubyCount += 1;
                break;
            case RubyState::Measured: // not reached: the walk resumes at the "｜"
                break;
            case RubyState::DrawBase:
                if (n > 0) {
                    drawGlyph(unit, x - 5, y - 5, x + cell * drawScale * textScale - 5,
                              y + cell * drawScale - 5);
                    n -= 1;
                }
                x = truncToInt(x + scale * advance) + baseGap;
                break;
            case RubyState::DrawRuby:
                y = truncToInt(savedY - kRubyScale * cell) + 14;
                if (rubyBudget > 0) {
                    drawGlyph(unit, x - 5, y - 5, x + kRubyScale * cell - 5, y + kRubyScale * cell - 8);
                    rubyBudget -= 1;
                }
                x = truncToInt(x + kRubyScale * advance) + rubyGap;
                break;
            }
            break;
        }

        if (i + 1 == unitCount && (ruby == RubyState::MeasureBase || ruby == RubyState::MeasureRuby)) {
            // The group never closed: lay the rest out again from the "｜" as plain text.
            ruby = RubyState::None;
            rubyMarkupOff = true;
            x = baseStart;
            y = savedY;
            highlighted = highlightedAtBar;
            applyColour(highlighted ? highlightColor : textColor);
            i = barAt; // the "｜" itself is skipped
            if (i + 1 >= unitCount) break;
            continue;
        }
        if (i + 1 < unitCount && maxX != -1 && x > maxX) x = maxX;
    }
    if (ruby == RubyState::DrawRuby) {
        x = afterBase;
        y = savedY;
    }

    if (budget) *budget = n;
    applyColour(0xFFFFFF);
    return x - originX - x1;
}

void Graphics02Font::textPrefix(std::string_view text, int* counter, double limit, bool reportEnd,
                                bool* finished, std::string& out) {
    out.clear();
    int start = counter ? *counter : 0;
    if (start == -1) return;
    double weight = start;
    size_t i = 0;
    while (weight < limit && i < text.size()) {
        auto byte = static_cast<uint8_t>(text[i]);
        // Only real Shift-JIS lead bytes pair with the next byte: a half-width katakana (0xA1 …
        // 0xDF) is one character of one byte, and must not take half of the next character with it.
        bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
        if (lead && i + 1 < text.size()) {
            auto trail = static_cast<uint8_t>(text[i + 1]);
            out.append(text.substr(i, 2));
            weight += 1;
            if (byte == 0x81 && trail == 0x41) weight += 5;  // 、
            if (byte == 0x81 && trail == 0x42) weight += 10; // 。
            if (byte == 0x81 && trail == 0x63) weight += 5;  // …
            i += 2;
        } else {
            out.push_back(text[i]);
            weight += 1;
            i += 1;
        }
    }
    if (reportEnd) {
        if (finished) *finished = false;
        if (i >= text.size()) {
            if (counter) *counter = static_cast<int>(weight);
            if (finished) *finished = true;
        } else if (counter) {
            *counter = -1;
        }
    }
}

std::string Graphics02Font::textPrefix(std::string_view text, int* counter, double limit, bool reportEnd,
                                       bool* finished) {
    std::string out;
    textPrefix(text, counter, limit, reportEnd, finished, out);
    return out;
}

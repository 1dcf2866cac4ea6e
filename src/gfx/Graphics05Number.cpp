/*
 * Handles the number fonts. Each font's sheet is loaded once and cut into ten equal cells, with
 * digit d at x = d × digitWidth, and these cells can be released again. drawNumber lays a value
 * out digit by digit from the right through the shared x1/y1/x2/y2/handle state and drawCurrent.
 * While a roll is in progress it draws the old value first and the new one over it. It restores
 * x1, y1 and full brightness before returning.
 */
#include "gfx/Graphics05Number.h"

#include "data/GadgetTableSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

bool isNumberFont(int font) {
    return font >= 0 && font < Graphics05Number::kNumberFontCount;
}

int64_t magnitude(int value) {
    // Widening before negating keeps the magnitude of the most negative int (2147483648)
    // representable.
    return value < 0 ? -static_cast<int64_t>(value) : value;
}

// Zero counts as one digit; 12345 gives 5.
int decimalDigitCount(int64_t value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

int truncToInt(double value) {
    return static_cast<int>(std::clamp(value, -1e9, 1e9));
}

} // namespace

void Graphics05Number::initialise(GadgetTableSet* tables) {
    Graphics04Background::initialise(tables);
    releaseNumberFonts(-1);
}

void Graphics05Number::resetDrawState() {
    Graphics04Background::resetDrawState();
}

void Graphics05Number::loadNumberFont(int font) {
    if (!tables_ || !platform_ || !isNumberFont(font)) return;
    FontNumberRecord& record = tables_->fontNumber[static_cast<size_t>(font)];
    if (!record.valid || record.loaded) return;
    char path[40];
    std::snprintf(path, sizeof path, "font\\image_number_%02d.png", font);
    int sheet = platform_->loadImage(path);
    for (int d = 0; d < 10; ++d)
        record.digitHandles[static_cast<size_t>(d)] =
            platform_->deriveImage(sheet, d * record.digitWidth, 0, record.digitWidth, record.digitHeight);
    platform_->deleteImage(sheet);
    record.loaded = true;
}

void Graphics05Number::releaseNumberFonts(int font) {
    if (!tables_) return;
    // Starts at 1, so number font 0 is never released.
    for (int k = 1; k < kNumberFontCount; ++k) {
        if (font != -1 && font != k) continue;
        FontNumberRecord& record = tables_->fontNumber[static_cast<size_t>(k)];
        if (!record.valid || !record.loaded) continue;
        for (int32_t& digit : record.digitHandles) {
            if (platform_) platform_->deleteImage(digit);
            digit = 0;
        }
        record.loaded = false;
    }
}

void Graphics05Number::drawNumber(int font, int value, int digits, bool zeroPad, int oldValue, int progress,
                                  int progressTotal) {
    if (!tables_ || !isNumberFont(font)) return;
    // Any negative field width becomes -1 (fit the number); wider fields are capped at 16.
    digits = digits < 0 ? -1 : std::min(digits, kMaxDigits);
    // Without a total there is no roll to show: the new value stands alone.
    if (progressTotal <= 0) progress = 0;
    const int startX = x1, startY = y1;
    // Each channel is divided by 2.5, blue after a 1.2 boost capped at 255: 0xFFFFFF becomes
    // 0x66667A.
    const uint32_t dimmed = (static_cast<uint32_t>(((textColor >> 16) & 0xFF) / 2.5) << 16) |
                            (static_cast<uint32_t>(((textColor >> 8) & 0xFF) / 2.5) << 8) |
                            static_cast<uint32_t>(std::min(255.0, (textColor & 0xFF) * 1.2 / 2.5));
    const bool rolling = progress != 0 && progress != -1;
    applyColour(textColor);

    // Pass 0 draws the old value (only while it still shows), pass 1 the new one over it.
    for (int pass = 0; pass < 2; ++pass) {
        // Progress 0 or -1 (and anything below 1) skips the old value, so only the new one is
        // drawn.
        if (pass == 0 && progress < 1) continue;
        int64_t number = magnitude(pass == 0 ? oldValue : value);
        int64_t other = magnitude(pass == 0 ? value : oldValue);
        loadNumberFont(font);
        const FontNumberRecord& record = tables_->fontNumber[static_cast<size_t>(font)];
        int count = decimalDigitCount(number);
        // Shifts a shorter number to the right end of the field: a field of 5 and value 42 give
        // lead 3, so the digits land in positions 3 and 4. A number longer than the field gives a
        // negative lead, which starts it left of x1.
        int lead = digits != -1 ? digits - count : 0;
        int pad = 0;
        // With padding the loop runs over the whole field. Once the number is used up, number % 10
        // yields 0, so the left pad positions draw zeros.
        if (zeroPad && digits != -1) {
            pad = digits - count;
            count = digits;
            lead = 0;
        }
        const double scale = drawScale * textScale;
        const int height = truncToInt(record.digitHeight * scale);
        for (int i = count; i >= 1; --i) {
            const int digit = static_cast<int>(number % 10);
            handle = record.digitHandles[static_cast<size_t>(digit)];
            x1 = startX + truncToInt(record.digitAdvance * static_cast<double>(lead + i - 1) * scale);
            x2 = x1 + truncToInt(record.digitWidth * scale);
            y1 = startY;
            y2 = startY + height;
            if (rolling && digit != static_cast<int>(other % 10)) {
                // Height 40 with progress 1 of 4 gives split 10. The old digit keeps rows startY …
                // startY+10 and the new digit takes the rest.
                int split = truncToInt(height * static_cast<double>(progress) / progressTotal);
                // The clamp keeps split within the digit when progress exceeds the total or is
                // negative.
                split = std::clamp(split, 0, std::max(height, 0));
                if (pass == 0)
                    y2 = startY + split;
                else
                    y1 = startY + split;
            }
            // The loop walks from the right, so i ≤ pad are the leftmost positions, the padding
            // zeros.
            applyColour(i <= pad ? dimmed : textColor);
            drawCurrent();
            number /= 10;
            other /= 10;
        }
    }
    // Puts back the pen that the digit loop moved.
    x1 = startX;
    y1 = startY;
    applyColour(0xFFFFFF);
}

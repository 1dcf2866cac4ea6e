/*
 * Parses hex colour text into a Colour and derives new colours from it, all channels staying as
 * floats from 0 to 1. Lightening, darkening and greying all keep the colour's own alpha.
 */
#include "Colour.h"

#include <algorithm>

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Colour> Colour::parseHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    int channels[4] = {0, 0, 0, 255};
    // Each pass reads two digits after the '#', so a 7-character text fills only red, green and
    // blue, and alpha keeps its 255. For example, "#ff8000" gives 255, 128, 0, 255.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = hexDigit(text[i + 1]);
        int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = high * 16 + low;
    }
    return rgb(channels[0], channels[1], channels[2], channels[3]);
}

Colour Colour::shade(float amount) const {
    if (amount >= 0) return mix(Colour{1, 1, 1, a}, std::min(amount, 1.0f));
    return mix(Colour{0, 0, 0, a}, std::min(-amount, 1.0f));
}

Colour Colour::mix(const Colour& other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Colour Colour::grey() const {
    // Weights the channels by how bright each looks to the eye, so pure green (0.587) greys
    // lighter than pure blue (0.114).
    float y = 0.299f * r + 0.587f * g + 0.114f * b;
    return {y, y, y, a};
}

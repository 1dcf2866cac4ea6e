#pragma once
#include <optional>
#include <string_view>

// A colour with straight (not premultiplied) alpha, every channel 0 … 1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;

    static Colour rgb(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    // "#rrggbb" or "#rrggbbaa".
    static std::optional<Colour> parseHex(std::string_view text);

    Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards white (amount > 0) or towards black (amount < 0), keeping alpha.
    Colour shade(float amount) const;
    Colour mix(const Colour& other, float t) const;
    // Grey of the same lightness.
    Colour grey() const;
};

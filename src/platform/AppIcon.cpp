/*
 * Paints the icon as a square of side × side pixels by sampling a fixed design. colourAt gives the
 * colour at one point of a 32-unit square centred on the origin. paint maps 4 × 4 evenly spaced
 * sample points inside each pixel into that square and blends what they hit. A side of 0 or less
 * gives an empty vector.
 */
#include "platform/AppIcon.h"

#include <cmath>

namespace {

// The design, on a 32-unit square centred on the origin.
constexpr double kRimRadius = 15.5;
constexpr double kGoldRadius = 13.0;
constexpr double kHighlightRadius = 8.0;
constexpr double kHoleHalfSide = 2.0;
constexpr uint32_t kRim = 0xFF6B3A10u;
constexpr uint32_t kGold = 0xFFF2B630u;
constexpr uint32_t kHighlight = 0xFFFFD86Au;

uint32_t colourAt(double x, double y) {
    // The centre square is tested first so that it cuts through the innermost disc. The circles
    // follow from smallest to largest, so the first radius that contains the point picks the
    // colour.
    if (std::abs(x) < kHoleHalfSide && std::abs(y) < kHoleHalfSide) return kRim;
    double distance = x * x + y * y;
    if (distance < kHighlightRadius * kHighlightRadius) return kHighlight;
    if (distance < kGoldRadius * kGoldRadius) return kGold;
    if (distance < kRimRadius * kRimRadius) return kRim;
    return 0;
}

} // namespace

namespace AppIcon {

std::vector<uint32_t> paint(int side) {
    constexpr int kSamples = 4;
    std::vector<uint32_t> pixels(side > 0 ? static_cast<size_t>(side) * static_cast<size_t>(side) : 0);
    if (side <= 0) return pixels;
    // Design units per pixel. For example, side 64 gives 0.5, so sample (0, 0) of pixel (0, 0)
    // lands at x = (0 + 0.125) × 0.5 − 16 = −15.9375.
    const double unit = 32.0 / side;
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            // Colours are averaged weighted by their coverage, so the smoothed rim does not darken.
            double alpha = 0, red = 0, green = 0, blue = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    double x = (px + (sx + 0.5) / kSamples) * unit - 16.0;
                    double y = (py + (sy + 0.5) / kSamples) * unit - 16.0;
                    uint32_t c = colourAt(x, y);
                    double a = (c >> 24) / 255.0;
                    alpha += a;
                    red += a * ((c >> 16) & 0xFF);
                    green += a * ((c >> 8) & 0xFF);
                    blue += a * (c & 0xFF);
                }
            }
            uint32_t out = 0;
            // When every sample is transparent the pixel stays 0, and no division by a zero weight
            // happens.
            if (alpha > 0) {
                auto channel = [&](double sum) { return static_cast<uint32_t>(std::lround(sum / alpha)); };
                // Coverage becomes alpha. For example, 8 of 16 samples on the rim and 8 outside
                // give lround(8 × 255 / 16) = 128, while the colour sums, divided by the same
                // weight, stay the rim's own.
                uint32_t a = static_cast<uint32_t>(std::lround(alpha * 255.0 / (kSamples * kSamples)));
                out = (a << 24) | (channel(red) << 16) | (channel(green) << 8) | channel(blue);
            }
            pixels[static_cast<size_t>(py) * static_cast<size_t>(side) + static_cast<size_t>(px)] = out;
        }
    }
    return pixels;
}

} // namespace AppIcon

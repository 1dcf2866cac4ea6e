/*
 * Checks the painted app icon: sampled design points keep their colour at four sizes, and the
 * 256-pixel icon has many partly transparent edge pixels.
 */
#include "platform/AppIcon.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(AppIcon, TheCoinLooksTheSameAtEverySize) {
    // Points of the 32-unit design (centre 16, 16) and the colour they must have at every size.
    const struct {
        double x, y;
        uint32_t colour;
        const char* what;
    } points[] = {
        {16.0, 16.0, 0xFF6B3A10u, "the square hole"}, {16.0, 10.5, 0xFFFFD86Au, "the highlight"},
        {16.0, 5.0, 0xFFF2B630u, "the gold"},         {16.0, 2.0, 0xFF6B3A10u, "the rim"},
        {1.0, 1.0, 0x00000000u, "outside the coin"},  {30.5, 30.5, 0x00000000u, "the far corner"},
    };
    for (int side : {32, 48, 64, 256}) {
        std::vector<uint32_t> pixels = AppIcon::paint(side);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(side * side));
        for (const auto& p : points) {
            // Design points scale by side/32 and truncate: (30.5, 30.5) at side 48 gives 45.75 and
            // lands on pixel 45.
            int x = static_cast<int>(p.x * side / 32.0), y = static_cast<int>(p.y * side / 32.0);
            EXPECT_EQ(pixels[static_cast<size_t>(y * side + x)], p.colour) << p.what << " at size " << side;
        }
    }
}

TEST(AppIcon, LargeIconsHaveSmoothEdges) {
    std::vector<uint32_t> pixels = AppIcon::paint(256);
    int partial = 0;
    for (uint32_t pixel : pixels) {
        // The top byte is the alpha; the lower three bytes are the colour compared below.
        uint32_t alpha = pixel >> 24;
        if (alpha > 0 && alpha < 255) {
            ++partial;
            // A smoothed rim keeps the rim's colour; only its coverage changes.
            EXPECT_EQ(pixel & 0xFFFFFFu, 0x6B3A10u);
        }
    }
    EXPECT_GT(partial, 100) << "the coin's outline is smoothed";
}

} // namespace

#pragma once
#include <cstdint>
#include <vector>

// The game's icon, a gold coin with a square hole, painted at any size. The window shows it and
// the desktop's menu shows the same picture, painted by the content tool at the theme's sizes.
namespace AppIcon {
// side × side pixels, 0xAARRGGBB, rows top to bottom; edges are smoothed by 4 × 4 samples per pixel.
std::vector<uint32_t> paint(int side);
} // namespace AppIcon

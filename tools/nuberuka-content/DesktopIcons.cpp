/*
 * Renders the application icon at each hicolor size and stores it as a PNG in the theme's folder
 * layout. For each size, AppIcon::paint gives ARGB words, which are reordered into RGBA bytes,
 * encoded by PngWriter and written to hicolor/NxN/apps/name.png. The first size that fails stops
 * the loop with a message.
 */
#include "DesktopIcons.h"

#include "PngWriter.h"
#include "platform/AppIcon.h"

#include <fstream>

const std::vector<int>& DesktopIcons::sizes() {
    static const std::vector<int> kSizes{16, 24, 32, 48, 64, 128, 256};
    return kSizes;
}

bool DesktopIcons::write(const std::filesystem::path& outDir, const std::string& name, std::string& error) {
    for (int side : sizes()) {
        std::vector<uint32_t> argb = AppIcon::paint(side);
        std::vector<uint8_t> rgba;
        rgba.reserve(argb.size() * 4);
        // Each word 0xAARRGGBB becomes the bytes R, G, B, A; for example 0x80FF2000 gives FF 20 00
        // 80.
        for (uint32_t pixel : argb) {
            rgba.push_back(static_cast<uint8_t>(pixel >> 16));
            rgba.push_back(static_cast<uint8_t>(pixel >> 8));
            rgba.push_back(static_cast<uint8_t>(pixel));
            rgba.push_back(static_cast<uint8_t>(pixel >> 24));
        }
        std::vector<uint8_t> png = PngWriter::encodeRgba(side, side, rgba);
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        const std::filesystem::path folder = outDir / "hicolor" / size / "apps";
        std::error_code ec;
        // The error code is not checked here; a folder that could not be made shows up as a failed
        // write just below.
        std::filesystem::create_directories(folder, ec);
        std::ofstream file(folder / (name + ".png"), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // An empty encoding counts as a failure, as does any error while opening or writing the
        // stream.
        if (png.empty() || !file) {
            error = "cannot write the " + size + " icon in " + folder.string();
            return false;
        }
    }
    return true;
}

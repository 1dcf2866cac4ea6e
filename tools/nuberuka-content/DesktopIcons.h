#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The game's icon for the desktop's menu: the window icon's picture (AppIcon) at the sizes of the
// hicolor icon theme, as PNG files laid out the way the theme is installed.
class DesktopIcons {
  public:
    static const std::vector<int>& sizes();
    // Writes outDir/hicolor/<N>x<N>/apps/<name>.png for every size; false with a message on failure.
    static bool write(const std::filesystem::path& outDir, const std::string& name, std::string& error);
};

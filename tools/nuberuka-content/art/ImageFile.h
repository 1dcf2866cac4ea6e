#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes pictures as PNG (RGBA) or JPEG (RGB). The bytes depend only on the pixels, so the same
// picture always gives the same file. Files are written beside the target and renamed into place.
class ImageFile {
  public:
    static bool writePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width,
                         int height, std::string& error);
    static bool writeJpeg(const std::filesystem::path& path, const std::vector<uint8_t>& rgb, int width,
                          int height, int quality, std::string& error);
    // Reads a PNG back as RGBA (for tests and previews).
    static bool readPng(const std::filesystem::path& path, std::vector<uint8_t>& rgba, int& width,
                        int& height);
};

#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Finds the text of the string literals in C++ sources, so that every character the game's code
// can draw gets a glyph. Comments, character literals and digit separators are skipped; simple
// escapes are decoded, numeric escapes left out (they are bytes, not characters).
class SourceLiteralScanner {
  public:
    // The contents of every string literal of one source text (UTF-8), in order.
    static std::vector<std::string> scan(std::string_view source);
    // Every .h and .cpp file under the folder, in name order.
    static std::vector<std::filesystem::path> sourceFiles(const std::filesystem::path& folder);
};

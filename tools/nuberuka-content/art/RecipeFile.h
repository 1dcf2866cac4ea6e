#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One line of a recipe: a word saying what it makes, positional words and key=value settings.
// Values with spaces are written in double quotes; a '#' followed by a space starts a comment.
//   image 113 group=13 size=1061x207 paint=messageWindow
struct RecipeLine {
    std::string file;
    int number = 0; // line number in its file
    std::string raw;
    std::string kind;
    std::vector<std::string> args;
    std::map<std::string, std::string> keys;

    bool has(const std::string& key) const { return keys.count(key) != 0; }
    std::string text(const std::string& key, const std::string& fallback = "") const;
    // The settings the line names, for error messages: "file:line".
    std::string where() const { return file + ":" + std::to_string(number); }
};

class RecipeFile {
  public:
    // Reads and splits a recipe file; false with a message naming the line on a syntax error.
    static bool read(const std::filesystem::path& path, std::vector<RecipeLine>& lines, std::string& error);
    static bool parseLine(const std::string& text, RecipeLine& line, std::string& error);

    // Typed readers of settings: false with a message when the value is malformed.
    static bool integer(const RecipeLine& line, const std::string& key, int& value, std::string& error);
    static bool number(const RecipeLine& line, const std::string& key, float& value, std::string& error);
    // "WIDTHxHEIGHT"
    static bool size(const RecipeLine& line, const std::string& key, int& width, int& height,
                     std::string& error);
    static std::optional<int> toInteger(const std::string& text);
};

/*
 * Loads named colours from recipe lines and resolves colour text against them: "#" hex, a plain
 * name, or a name with "/alpha".
 */
#include "Palette.h"

#include <cstdlib>
#include <vector>

bool Palette::load(const std::filesystem::path& path, std::string& error) {
    std::vector<RecipeLine> lines;
    if (!RecipeFile::read(path, lines, error)) return false;
    for (const RecipeLine& line : lines) {
        if (line.kind != "colour" || line.args.size() != 2) {
            error = line.where() + ": expected 'colour NAME #rrggbb'";
            return false;
        }
        // Values resolve against colours already loaded, so a line may name an earlier colour, as
        // in "colour shade ink/0.5"; a repeated name overwrites the earlier one.
        auto colour = find(line.args[1]);
        if (!colour) {
            error = line.where() + ": '" + line.args[1] + "' is not a colour";
            return false;
        }
        colours_[line.args[0]] = *colour;
    }
    return true;
}

std::optional<Colour> Palette::find(const std::string& nameOrHex) const {
    if (!nameOrHex.empty() && nameOrHex[0] == '#') return Colour::parseHex(nameOrHex);
    std::string name = nameOrHex;
    float alpha = -1;
    size_t slash = name.find('/');
    if (slash != std::string::npos) {
        std::string tail = name.substr(slash + 1);
        char* end = nullptr;
        alpha = std::strtof(tail.c_str(), &end);
        // "ink/0.5" gives ink at alpha 0.5, while "ink/", "ink/x" and "ink/1.5" all fail instead
        // of falling back to plain ink.
        if (tail.empty() || end != tail.c_str() + tail.size() || alpha < 0 || alpha > 1) return std::nullopt;
        name = name.substr(0, slash);
    }
    auto it = colours_.find(name);
    if (it == colours_.end()) return std::nullopt;
    return alpha >= 0 ? it->second.withAlpha(alpha) : it->second;
}

bool Palette::colour(const RecipeLine& line, const std::string& key, const std::string& fallback, Colour& out,
                     std::string& error) const {
    // The fallback goes through the same lookup, so it may itself be a name or hex.
    std::string value = line.text(key, fallback);
    auto found = find(value);
    if (!found) {
        error = line.where() + ": " + key + "=" + value + " is neither a palette colour nor #rrggbb";
        return false;
    }
    out = *found;
    return true;
}

Colour Palette::operator[](const std::string& name) const {
    auto found = find(name);
    return found ? *found : Colour{1, 0, 1, 1};
}

/*
 * Groups a recipe file's lines into entries. Each line that is not a layer opens an entry, and the
 * '+' lines after it become that entry's layers.
 */
#include "RecipeBook.h"

// Joins the raw line texts with newlines, so any change to a line, even to its comment or spacing,
// changes the fingerprint.
std::string RecipeEntry::fingerprint() const {
    std::string out = line.raw;
    for (const RecipeLine& layer : layers) {
        out += '\n';
        out += layer.raw;
    }
    return out;
}

bool RecipeBook::read(const std::filesystem::path& path, bool optional, std::vector<RecipeEntry>& entries,
                      std::string& error) {
    std::error_code ec;
    if (optional && !std::filesystem::exists(path, ec)) return true;
    std::vector<RecipeLine> lines;
    if (!RecipeFile::read(path, lines, error)) return false;
    for (RecipeLine& line : lines) {
        if (line.kind == "+") {
            if (entries.empty()) {
                error = line.where() + ": a '+' layer line must follow the picture it belongs to";
                return false;
            }
            entries.back().layers.push_back(std::move(line));
        } else {
            entries.push_back({std::move(line), {}});
        }
    }
    return true;
}

#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>
// Table rows produced by generators, as UTF-8 TSV lines without line end, appended after the authored
// rows of content/tables/<Table>.tsv (a later row with the same index wins, as in the loader).
struct GeneratedRows {
    std::map<std::string, std::vector<std::string>> byTable;
};
// Each writes its files under dataDir (game layout: resource/cg/..., bgm/..., resource/se/...), reading
// its recipes under contentDir and keeping its record of what it made in stampDir, outside the data
// tree (which holds only what the game reads); returns false with a message on a bad recipe.
bool buildPictures(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                   const std::filesystem::path& stampDir, GeneratedRows& rows, std::string& error);
bool buildSounds(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                 const std::filesystem::path& stampDir, GeneratedRows& rows, std::string& error);

#pragma once
#include <filesystem>
#include <string>
#include <vector>

// What one build of the content pack reads and writes.
struct ContentBuildOptions {
    std::filesystem::path contentDir;  // content/: tables, events, picture and sound recipes
    std::filesystem::path sourceDir;   // the game's sources, scanned for the characters they draw
    std::filesystem::path dataDir;     // the data tree the game is started with
    std::filesystem::path cacheDir;    // the tool's own records, outside the data tree
    std::filesystem::path fontFile;    // the font the image fonts are rendered from
    std::filesystem::path licenceFile; // that font's licence, shipped beside the font sheets
    std::filesystem::path stampFile;   // touched after a successful build (optional)
    bool withArt = true;               // run the picture and sound generators
};

// Builds the data tree from content/: the 89 gadget tables converted to the game's encoding with
// the generated rows added, the event scripts sorted into their files, the glyph catalogue, the
// image and number fonts, and (through the generators) every picture and sound.
class ContentBuilder {
  public:
    explicit ContentBuilder(ContentBuildOptions options) : options_(std::move(options)) {}

    // False when anything is wrong; errors() then lists every problem with its file and line.
    bool build();
    const std::vector<std::string>& errors() const { return errors_; }
    const std::string& summary() const { return summary_; }

    // Writes the header line of every table file under content/tables/, creating missing files.
    static bool fixHeaders(const std::filesystem::path& contentDir, std::string& report);

  private:
    ContentBuildOptions options_;
    std::vector<std::string> errors_;
    std::string summary_;
};

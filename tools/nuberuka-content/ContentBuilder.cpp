/*
 * Builds the game's data tree from the content folder in two phases: first every table, event
 * script, glyph catalogue entry and font sheet job is read and checked, gathering problems in
 * errors_, and only when none were found is anything written through OutputTree. Tables come from
 * tables/<name>.tsv for each entry of GadgetTableSet, optionally extended by rows from the picture
 * and sound generators, while FontCache is filled from the glyph catalogue instead of being
 * authored. Font sheets are redrawn only when their stored key differs; the key hashes the
 * renderer version, the font file, the glyph order and the row's settings. fixHeaders separately
 * rewrites the first line of each table file.
 */
#include "ContentBuilder.h"

#include "ContentText.h"
#include "EventScriptSource.h"
#include "FontRasterizer.h"
#include "FontSheetWriter.h"
#include "GlyphCatalogue.h"
#include "OutputTree.h"
#include "PngWriter.h"
#include "SourceLiteralScanner.h"
#include "TableSource.h"
#include "data/GadgetTableSet.h"

#if NUBERUKA_CONTENT_ART
#include "art/ArtBuild.h"
#endif

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

// Bump when the look of rendered glyphs changes, so cached font sheets are drawn again.
constexpr const char* kGlyphRendererVersion = "glyphs-1";

// An unreadable or missing file yields an empty string, which the licence check and fixHeaders
// treat as having nothing.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A trailing separator leaves the filename empty, so the parent is used: "content/" gives
// "content". The label prefixes every error location.
std::string folderLabel(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();
    return normal.filename().string();
}

// Joins a row back into one tab-separated line so the whole row goes through a single encoding
// conversion.
std::string joinFields(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
    return line;
}

// Zero-pads to two digits, e.g. 3 gives "03", for the font sheet file names.
std::string twoDigits(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

} // namespace

bool ContentBuilder::build() {
    // Clearing errors_ lets the same builder run again without old problems blocking the write
    // phase.
    errors_.clear();
    const std::string contentLabel = folderLabel(options_.contentDir);
    OutputTree output(options_.dataDir, options_.cacheDir);

    // Tables as authored.
    std::map<std::string, std::unique_ptr<TableSource>> tables;
    for (const GadgetTable& table : GadgetTableSet::tables()) {
        auto source = std::make_unique<TableSource>(table);
        std::string file = std::string("tables/") + table.name + ".tsv";
        source->readFile(options_.contentDir / file, contentLabel + "/" + file, errors_);
        tables[table.name] = std::move(source);
    }
    // FontCache must hold only its header here, because its rows are generated below from the
    // catalogue.
    if (!tables["FontCache"]->rows().empty())
        errors_.push_back(contentLabel +
                          "/tables/FontCache.tsv: holds rows, but the glyph catalogue is built by "
                          "the content tool from the texts; keep only the header");

        // Pictures and sounds, with the rows they add.
#if NUBERUKA_CONTENT_ART
    if (options_.withArt) {
        GeneratedRows generated;
        std::string error;
        // Generator stamps live under the cache folder; an old .stamps folder in the data tree is
        // removed, and failing to remove it is not an error.
        const std::filesystem::path stampDir = options_.cacheDir / "art";
        // Builds before the records moved to the cache left them in the data tree.
        std::error_code ignored;
        std::filesystem::remove_all(options_.dataDir / ".stamps", ignored);
        if (!buildPictures(options_.contentDir, options_.dataDir, stampDir, generated, error))
            errors_.push_back("pictures: " + error);
        // Cleared so a sound failure message doesn't carry text left by the picture step.
        error.clear();
        if (!buildSounds(options_.contentDir, options_.dataDir, stampDir, generated, error))
            errors_.push_back("sounds: " + error);
        // Each generated row is added to its named table with a 1-based label such as "generated
        // row 1 of X"; a name that matches no table is an error.
        for (const auto& [name, lines] : generated.byTable) {
            auto it = tables.find(name);
            if (it == tables.end()) {
                errors_.push_back("a generator made rows for \"" + name + "\", which is no table");
                continue;
            }
            for (size_t i = 0; i < lines.size(); ++i)
                it->second->addGeneratedRow(
                    lines[i], "generated row " + std::to_string(i + 1) + " of " + name, errors_);
        }
    }
#endif

    EventScriptSource events;
    events.readFolder(options_.contentDir / "events", contentLabel + "/events", errors_);

    // The glyph catalogue: every character of the tables, the scripts and the game's own texts.
    GlyphCatalogue glyphs;
    glyphs.addBaseSet();
    // On a failed conversion nothing from that text is added and the problem is returned; only the
    // source literal loop turns it into an error.
    auto addUtf8 = [&glyphs](const std::string& utf8) {
        std::string cp932, problem;
        if (ContentText::utf8ToCp932(utf8, cp932, problem)) glyphs.addCp932(cp932);
        return problem;
    };
    for (const auto& [name, source] : tables)
        for (const TableSourceRow& row : source->rows()) addUtf8(joinFields(row.fields));
    // Scripts are rendered already in CP932, so their bytes go straight into the catalogue.
    std::map<int, std::string> scriptFiles = events.render(errors_);
    for (const auto& [number, bytes] : scriptFiles) glyphs.addCp932(bytes);
    int literalCount = 0;
    for (const auto& file : SourceLiteralScanner::sourceFiles(options_.sourceDir))
        for (const std::string& literal : SourceLiteralScanner::scan(readFile(file))) {
            ++literalCount;
            std::string problem = addUtf8(literal);
            if (!problem.empty()) errors_.push_back(file.string() + ": a string literal: " + problem);
        }
    std::string problem;
    if (!glyphs.fits(problem)) errors_.push_back(problem);
    std::vector<std::string> cacheRows = glyphs.fontCacheRows();
    // FontCache gets the catalogue rows before the tables are rendered, so its rendered file holds
    // them.
    for (const std::string& row : cacheRows)
        tables["FontCache"]->addGeneratedRow(row, "glyph catalogue", errors_);

    // Everything is checked before anything is written.
    std::map<std::string, std::string> tableFiles;
    for (const auto& [name, source] : tables) tableFiles[name] = source->render(errors_);
    // digits picks the number font writer, which uses width and height; image fonts use size and
    // halfAdvance. key decides whether a cached sheet can be kept.
    struct FontJob {
        std::string path;
        std::string key;
        int size = 0, halfAdvance = 0, width = 0, height = 0;
        bool digits = false;
        GlyphLook look;
    };
    std::vector<FontJob> fontJobs;
    FontRasterizer font;
    std::string error;
    if (!font.open(options_.fontFile, error)) errors_.push_back(error);
    // Hashing the font file's bytes means a changed font redraws every sheet.
    std::string fontKey = OutputTree::hashKey(readFile(options_.fontFile));
    std::vector<char16_t> order = glyphs.ordered();
    // Glyphs past kCapacity are dropped; the order is hashed as raw UTF-16 bytes, so any change in
    // which glyphs come or in their order redraws the image fonts. Number fonts leave orderKey out
    // of their key.
    if (order.size() > static_cast<size_t>(GlyphCatalogue::kCapacity))
        order.resize(GlyphCatalogue::kCapacity);
    std::string orderKey = OutputTree::hashKey(
        std::string(reinterpret_cast<const char*>(order.data()), order.size() * sizeof(char16_t)));
    for (const TableSourceRow& row : tables["Font"]->rows()) {
        FontJob job;
        job.halfAdvance = std::atoi(row.fields[4].c_str());
        job.size = std::atoi(row.fields[5].c_str());
        // A non-numeric field reads as 0 through atoi, so it is rejected here as well.
        if (job.size < 4 || job.size > 200 || job.halfAdvance < 1) {
            errors_.push_back(row.origin +
                              ": a font needs a size of 4 … 200 (column 5) and a half-width advance");
            continue;
        }
        if (!GlyphLook::parse(row.fields[14], job.look, error)) {
            errors_.push_back(row.origin + ": column 14: " + error);
            continue;
        }
        // The file name follows the row index, e.g. row 3 gives font/image_font03_0.png.
        job.path = "font/image_font" + twoDigits(row.index) + "_0.png";
        // The "/" separators keep settings such as 1 and 23 apart from 12 and 3 in the hashed
        // text.
        job.key = OutputTree::hashKey(std::string(kGlyphRendererVersion) + fontKey + orderKey +
                                      row.fields[4] + "/" + row.fields[5] + "/" + job.look.describe());
        fontJobs.push_back(job);
    }
    for (const TableSourceRow& row : tables["FontNumber"]->rows()) {
        FontJob job;
        job.digits = true;
        job.height = std::atoi(row.fields[3].c_str());
        job.width = std::atoi(row.fields[6].c_str());
        // Number fonts need a digit height of 4 … 400 and a width of 3 … 400.
        if (job.height < 4 || job.width < 3 || job.height > 400 || job.width > 400) {
            errors_.push_back(row.origin +
                              ": a number font needs a digit height (column 3) and width (column 6)");
            continue;
        }
        if (!GlyphLook::parse(row.fields[8], job.look, error)) {
            errors_.push_back(row.origin + ": column 8: " + error);
            continue;
        }
        job.path = "font/image_number_" + twoDigits(row.index) + ".png";
        job.key = OutputTree::hashKey(std::string(kGlyphRendererVersion) + fontKey + row.fields[3] + "/" +
                                      row.fields[6] + "/" + job.look.describe());
        fontJobs.push_back(job);
    }
    std::string licence;
    // The licence is optional; when named, an empty read counts as a problem.
    if (!options_.licenceFile.empty()) {
        licence = readFile(options_.licenceFile);
        if (licence.empty())
            errors_.push_back("cannot read the font licence " + options_.licenceFile.string());
    }
    if (!errors_.empty()) return false; // nothing written, and the record of the last good run is kept

    for (const auto& [name, bytes] : tableFiles)
        if (!output.write("Data/gadget/" + name + ".txt", bytes, error)) errors_.push_back(error);
    for (const auto& [number, bytes] : scriptFiles) {
        char path[64];
        // Script numbers are zero-padded to five digits, e.g. 12 gives Data/event/00012.txt.
        std::snprintf(path, sizeof path, "Data/event/%05d.txt", number);
        if (!output.write(path, bytes, error)) errors_.push_back(error);
    }
    int rendered = 0;
    for (const FontJob& job : fontJobs) {
        // A sheet whose stored key still matches is skipped; otherwise it is rendered, encoded as
        // PNG, written, and its key recorded.
        if (output.isFresh(job.path, job.key)) continue;
        RgbaPicture sheet =
            job.digits ? FontSheetWriter::numberFontSheet(font, job.width, job.height, job.look)
                       : FontSheetWriter::imageFontSheet(font, order, job.size, job.halfAdvance, job.look);
        std::vector<uint8_t> png = PngWriter::encodeRgba(sheet.width, sheet.height, sheet.pixels);
        if (!output.write(job.path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                          error))
            errors_.push_back(error);
        output.remember(job.path, job.key);
        ++rendered;
    }
    // This fragment is spliced into the full summary built after a successful finish.
    summary_ += std::to_string(rendered) + " font sheets rendered, ";
    if (!licence.empty() &&
        !output.write("font/LICENSE-" + options_.fontFile.stem().string() + ".txt", licence, error))
        errors_.push_back(error);

    // finish is only reached when every write succeeded.
    if (!errors_.empty()) return false;
    if (!output.finish(error)) {
        errors_.push_back(error);
        return false;
    }
    // The stamp is written only after the whole build succeeded.
    if (!options_.stampFile.empty()) {
        std::ofstream stamp(options_.stampFile, std::ios::trunc);
        stamp << "content built\n";
    }
    // The glyph count is capped at kCapacity to match the truncated order.
    summary_ = "content: " + std::to_string(tables.size()) + " tables, " +
               std::to_string(events.events().size()) + " events in " + std::to_string(scriptFiles.size()) +
               " script files, " +
               std::to_string(std::min<size_t>(cacheRows.size(), GlyphCatalogue::kCapacity)) + " glyphs (" +
               std::to_string(literalCount) + " source literals), " + summary_ +
               std::to_string(output.writtenCount()) + " files written, " +
               std::to_string(output.unchangedCount()) + " unchanged";
    return true;
}

// A file whose first line starts with a tab is taken as having a header: left alone if it matches
// after a trailing CR is dropped, otherwise that line is replaced. Any other file, including a
// missing or empty one, gets the header put in front. The first failed write stops the loop and
// returns false, with earlier files already changed.
bool ContentBuilder::fixHeaders(const std::filesystem::path& contentDir, std::string& report) {
    std::error_code ec;
    // Errors here are ignored; a folder that can't be made shows up as a failed write below.
    std::filesystem::create_directories(contentDir / "tables", ec);
    int changed = 0;
    for (const GadgetTable& table : GadgetTableSet::tables()) {
        std::filesystem::path path = contentDir / "tables" / (std::string(table.name) + ".tsv");
        std::string header = TableSource::headerFor(table);
        std::string text = readFile(path);
        std::string fixed;
        if (!text.empty() && text[0] == '\t') {
            size_t end = text.find('\n');
            std::string first = text.substr(0, end == std::string::npos ? text.size() : end);
            if (!first.empty() && first.back() == '\r') first.pop_back();
            if (first == header) continue;
            fixed = header + "\n" + (end == std::string::npos ? "" : text.substr(end + 1));
        } else {
            fixed = header + "\n" + text;
        }
        // Binary mode keeps the rest of the file byte for byte, line ends included.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << fixed;
        if (!out) {
            report += "cannot write " + path.string() + "\n";
            return false;
        }
        report += "header written: " + path.string() + "\n";
        ++changed;
    }
    report += std::to_string(changed) + " table files changed\n";
    return true;
}

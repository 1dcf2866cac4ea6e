/*
 * Builds every generated picture of the data tree from the recipe files under content/pictures:
 * packed sheets of numbered images and their stills, standalone files, backgrounds, characters and
 * icons. run loads the palette and cast first and folds them into baseHash_, then runs the stages
 * in order. Each stage parses its recipe, appends the game-table rows it implies to rows_, and
 * queues a job only for outputs whose stamp hash changed or whose file is missing. Each job paints
 * through PainterCatalogue, writes the image and records its new stamp, and run saves the stamps
 * at the end even after a failure.
 */
#include "PictureBuilder.h"

#include <algorithm>
#include <map>
#include <set>

#include "CharacterBuilder.h"
#include "IconBuilder.h"
#include "ImageFile.h"
#include "Lettering.h"
#include "PainterCatalogue.h"
#include "ParallelJobs.h"
#include "Raster.h"
#include "SheetPacker.h"
#include "TableRow.h"

namespace fs = std::filesystem;

namespace {
// Exclusive upper bounds: image numbers 1 … 999, groups 1 … 69, backgrounds 1 … 119, and stills
// only for image numbers below 2500.
constexpr int kImageCapacity = 1000;
constexpr int kGroupCount = 70;
constexpr int kStillCapacity = 2500;
constexpr int kBackgroundCapacity = 120;
constexpr int kMaxSheetSide = 4096;

// Group 7 gives "resource/cg/imagearchive_07.png", and that string is both the stamp key and the
// path under the data tree.
std::string sheetPath(int group) {
    char name[64];
    std::snprintf(name, sizeof name, "resource/cg/imagearchive_%02d.png", group);
    return name;
}

// Windows-style path as the game's tables write them.
std::string gamePath(std::string path) {
    // For example, "a/b.png" becomes "a\b.png".
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}
} // namespace

PictureBuilder::PictureBuilder(fs::path contentDir, fs::path dataDir, const fs::path& stampDir,
                               GeneratedRows& rows)
    : contentDir_(std::move(contentDir)), dataDir_(std::move(dataDir)), rows_(rows),
      stamps_(dataDir_, stampDir, "pictures") {}

bool PictureBuilder::run(std::string& error) {
    // painted_ counts the outputs queued for painting in this run and starts again at 0 on each
    // call.
    painted_ = 0;
    fs::path palettePath = contentDir_ / "pictures" / "palette.txt";
    if (!palette_.load(palettePath, error)) return false;
    // baseHash_ chains the generator sources, the palette file, the font identity and, below, the
    // cast lines; every output hash is seeded from it, so a change to any of these remakes
    // everything.
    baseHash_ = OutputStamps::hash(Lettering::shared().fontIdentity(),
                                   OutputStamps::hashFile(palettePath, OutputStamps::generatorHash()));
    // The cast first: other pictures may show them.
    std::vector<RecipeEntry> characters;
    if (!RecipeBook::read(contentDir_ / "pictures" / "characters.txt", true, characters, error)) return false;
    cast_.clear();
    std::string castText;
    for (const RecipeEntry& entry : characters) {
        // Lines that are not "character N" with N > 0 are skipped here, not rejected, and an N
        // that does not read as an integer counts as 0.
        if (entry.line.kind != "character" || entry.line.args.size() != 1) continue;
        int number = RecipeFile::toInteger(entry.line.args[0]).value_or(0);
        if (number <= 0) continue;
        CharacterLook look;
        if (!CharacterBuilder::readLook(entry.line, palette_, look, error)) return false;
        cast_[number] = look;
        // Only the raw text of accepted cast lines enters the hash, in file order.
        castText += entry.line.raw + "\n";
    }
    baseHash_ = OutputStamps::hash(castText, baseHash_);
    // The stages short-circuit, so the first failure skips every later one.
    bool ok = buildSheets(error) && buildFiles(error) && buildBackgrounds(error) && buildCharacters(error) &&
              buildIcons(error);
    std::string saveError;
    // Saving after a failure keeps the stamps of outputs that were written; a save error is
    // reported only when the build itself succeeded, so the build's own error takes precedence.
    if (!stamps_.save(saveError) && ok) {
        error = saveError;
        return false;
    }
    return ok;
}

bool PictureBuilder::paintEntry(const RecipeEntry& entry, int width, int height, Raster& out,
                                std::string& error) const {
    // A fresh raster each time means nothing of an earlier picture carries over; the cast is
    // passed for "+ cast" layers.
    out = Raster(width, height);
    PaintJob job{entry.line, entry.layers, palette_, &cast_};
    return PainterCatalogue::standard().paint(out, job, error);
}

bool PictureBuilder::writePicture(const std::string& relativePath, const Raster& picture,
                                  std::string& error) const {
    fs::path path = dataDir_ / relativePath;
    std::string extension = path.extension().string();
    // JPEG has no alpha, so the picture is flattened over opaque black; any other extension,
    // including ".JPG" since the comparison is exact, is written as PNG.
    if (extension == ".jpg") {
        return ImageFile::writeJpeg(path, picture.rgb8(Colour{0, 0, 0, 1}), picture.width(), picture.height(),
                                    90, error);
    }
    return ImageFile::writePng(path, picture.rgba8(), picture.width(), picture.height(), error);
}

bool PictureBuilder::buildSheets(std::string& error) {
    std::vector<RecipeEntry> entries;
    if (!RecipeBook::read(contentDir_ / "pictures" / "sheets.txt", true, entries, error)) return false;

    struct Record {
        const RecipeEntry* entry;
        int number, group, width, height, frames;
    };
    std::map<int, std::vector<Record>> byGroup;
    std::set<int> numbers;
    for (const RecipeEntry& entry : entries) {
        const RecipeLine& line = entry.line;
        if (line.kind == "sheet") {
            auto group = line.args.size() == 1 ? RecipeFile::toInteger(line.args[0]) : std::nullopt;
            if (!group || *group < 1 || *group >= kGroupCount) {
                error = line.where() + ": expected 'sheet GROUP' with a group from 1 to 69";
                return false;
            }
            // Touching the map gives a declared group an entry even with no images, so its sheet
            // is still written, at 4 × 4 pixels.
            byGroup[*group];
            continue;
        }
        if (line.kind != "image") {
            error = line.where() + ": expected 'image' or 'sheet', not '" + line.kind + "'";
            return false;
        }
        auto number = line.args.size() == 1 ? RecipeFile::toInteger(line.args[0]) : std::nullopt;
        if (!number || *number < 1 || *number >= kImageCapacity) {
            error = line.where() + ": expected 'image NUMBER' with a number from 1 to 999";
            return false;
        }
        // Image numbers must be unique across all groups, not just within one.
        if (!numbers.insert(*number).second) {
            error = line.where() + ": image " + std::to_string(*number) + " is made twice";
            return false;
        }
        Record record{&entry, *number, 0, 0, 0, 0};
        if (!RecipeFile::integer(line, "group", record.group, error)) return false;
        // Group 0 holds every unused record, so nothing real lives there.
        if (record.group < 1 || record.group >= kGroupCount) {
            error = line.where() + ": group=" + std::to_string(record.group) + " must be 1 to 69";
            return false;
        }
        if (!RecipeFile::size(line, "size", record.width, record.height, error)) return false;
        if (!RecipeFile::integer(line, "frames", record.frames, error)) return false;
        byGroup[record.group].push_back(record);
    }

    ParallelJobs jobs;
    // items[i] is read back as the position of records[i], so both lists are built in the same
    // order.
    for (auto& [group, records] : byGroup) {
        std::vector<SheetPacker::Item> items;
        for (const Record& r : records) items.push_back({r.number, r.width, r.height, 0, 0});
        SheetPacker::Result sheet = SheetPacker::pack(items);
        if (items.empty()) sheet = {4, 4};
        // Every video card takes textures of 4096 pixels; larger sheets might not load at all.
        if (sheet.width > kMaxSheetSide || sheet.height > kMaxSheetSide) {
            error = "group " + std::to_string(group) + " needs a sheet of " + std::to_string(sheet.width) +
                    " x " + std::to_string(sheet.height) + " pixels, more than " +
                    std::to_string(kMaxSheetSide) +
                    ": move some of its pictures to another group or make them smaller";
            return false;
        }
        // The sheet hash covers each record's fingerprint and position, as in "...@128,0", so a
        // repack that only moves a picture still remakes the sheet.
        uint64_t hash = OutputStamps::hash("sheet", baseHash());
        for (size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            const SheetPacker::Item& item = items[i];
            hash = OutputStamps::hash(records[i].entry->fingerprint() + "@" + std::to_string(item.x) + "," +
                                          std::to_string(item.y),
                                      hash);
            std::string name = r.entry->line.text("name", r.entry->line.text("paint"));
            // Table rows are appended for every record, whether or not the sheet is repainted.
            rows_.byTable["Image"].push_back(
                TableRow::join({std::to_string(r.number), "0", "0", "0", std::to_string(r.height), "0",
                                std::to_string(r.frames), std::to_string(group), "0", std::to_string(r.width),
                                std::to_string(item.x), std::to_string(item.y), TableRow::text(name), "-"}));
        }
        std::string relative = sheetPath(group);
        bool sheetFresh = stamps_.upToDate(relative, hash);
        std::vector<const Record*> stills;
        for (const Record& r : records) {
            std::string still = r.entry->line.text("still");
            if (still.empty() || r.number >= kStillCapacity) continue;
            rows_.byTable["ImageStillDetail"].push_back(TableRow::still(r.number, gamePath(still)));
            uint64_t stillHash =
                OutputStamps::hash(r.entry->fingerprint(), OutputStamps::hash("still", baseHash()));
            if (!stamps_.upToDate(still, stillHash)) stills.push_back(&r);
        }
        // Nothing in this group needs painting, so no job is queued.
        if (sheetFresh && stills.empty()) continue;
        painted_ += (sheetFresh ? 0 : 1) + static_cast<int>(stills.size());
        // One job per sheet: it paints the pictures, writes the sheet and the stills it holds.
        jobs.add([this, &records, items, sheet, relative, hash, sheetFresh, stills](std::string& jobError) {
            std::map<int, Raster> painted;
            if (!sheetFresh) {
                // The sheet starts fully transparent, and each picture's rows are copied in at its
                // packed offset; with the item at (64, 32) in a 256-wide sheet, row 0 starts at
                // byte (32 × 256 + 64) × 4 = 33024.
                std::vector<uint8_t> pixels(static_cast<size_t>(sheet.width) * sheet.height * 4, 0);
                for (size_t i = 0; i < records.size(); ++i) {
                    Raster picture;
                    if (!paintEntry(*records[i].entry, records[i].width, records[i].height, picture,
                                    jobError))
                        return false;
                    std::vector<uint8_t> bytes = picture.rgba8();
                    for (int y = 0; y < picture.height(); ++y) {
                        std::copy_n(bytes.data() + static_cast<size_t>(y) * picture.width() * 4,
                                    picture.width() * 4,
                                    pixels.data() +
                                        (static_cast<size_t>(items[i].y + y) * sheet.width + items[i].x) * 4);
                    }
                    painted.emplace(records[i].number, std::move(picture));
                }
                if (!ImageFile::writePng(dataDir_ / relative, pixels, sheet.width, sheet.height, jobError))
                    return false;
                // The stamp is recorded only after the PNG is written, so a failed write records
                // nothing and the sheet is remade next run.
                stamps_.record(relative, hash);
            }
            for (const Record* r : stills) {
                std::string still = r->entry->line.text("still");
                auto it = painted.find(r->number);
                Raster picture;
                // Pictures painted for the sheet above are reused; when the sheet was up to date,
                // each still is painted on its own.
                if (it != painted.end()) {
                    picture = it->second;
                } else if (!paintEntry(*r->entry, r->width, r->height, picture, jobError)) {
                    return false;
                }
                if (!writePicture(still, picture, jobError)) return false;
                stamps_.record(still, OutputStamps::hash(r->entry->fingerprint(),
                                                         OutputStamps::hash("still", baseHash())));
            }
            return true;
        });
    }
    return jobs.runAll(error);
}

bool PictureBuilder::buildFiles(std::string& error) {
    std::vector<RecipeEntry> entries;
    if (!RecipeBook::read(contentDir_ / "pictures" / "files.txt", true, entries, error)) return false;
    ParallelJobs jobs;
    for (const RecipeEntry& entry : entries) {
        const RecipeLine& line = entry.line;
        if (line.kind != "file" || line.args.size() != 1) {
            error = line.where() + ": expected 'file PATH size=WxH paint=...'";
            return false;
        }
        const std::string& relative = line.args[0];
        // Rejects any ".." substring, including names such as "a..b.png", as well as an empty path
        // and one starting with "/".
        if (relative.find("..") != std::string::npos || relative.empty() || relative[0] == '/') {
            error = line.where() + ": the path must stay inside the data tree";
            return false;
        }
        int width = 0, height = 0;
        if (!RecipeFile::size(line, "size", width, height, error)) return false;
        uint64_t hash = OutputStamps::hash(entry.fingerprint(), OutputStamps::hash("file", baseHash()));
        if (stamps_.upToDate(relative, hash)) continue;
        ++painted_;
        // entry is captured by reference and stays valid because entries lives until runAll
        // returns.
        jobs.add([this, &entry, width, height, relative, hash](std::string& jobError) {
            Raster picture;
            if (!paintEntry(entry, width, height, picture, jobError) ||
                !writePicture(relative, picture, jobError))
                return false;
            stamps_.record(relative, hash);
            return true;
        });
    }
    return jobs.runAll(error);
}

bool PictureBuilder::buildBackgrounds(std::string& error) {
    std::vector<RecipeEntry> entries;
    if (!RecipeBook::read(contentDir_ / "pictures" / "backgrounds.txt", true, entries, error)) return false;
    std::set<int> numbers;
    ParallelJobs jobs;
    for (const RecipeEntry& entry : entries) {
        const RecipeLine& line = entry.line;
        auto number = line.args.size() == 1 ? RecipeFile::toInteger(line.args[0]) : std::nullopt;
        if (line.kind != "background" || !number || *number < 1 || *number >= kBackgroundCapacity) {
            error = line.where() + ": expected 'background NUMBER' with a number from 1 to 119";
            return false;
        }
        if (!numbers.insert(*number).second) {
            error = line.where() + ": background " + std::to_string(*number) + " is made twice";
            return false;
        }
        int tone = 0;
        if (!RecipeFile::integer(line, "tone", tone, error)) return false;
        if (tone < 0 || tone > 3) {
            error = line.where() + ": tone must be 0 to 3";
            return false;
        }
        char relative[64];
        // Number 7 gives "resource/bg/bg007.jpg", so writePicture stores it as JPEG.
        std::snprintf(relative, sizeof relative, "resource/bg/bg%03d.jpg", *number);
        // The table row is added even when the picture is up to date.
        rows_.byTable["ImageBackground"].push_back(
            TableRow::join({std::to_string(*number), "0", "0", "0", "0", "0", "0", std::to_string(tone),
                            TableRow::text(line.text("name", "-")), "-"}));
        uint64_t hash = OutputStamps::hash(entry.fingerprint(), OutputStamps::hash("background", baseHash()));
        if (stamps_.upToDate(relative, hash)) continue;
        ++painted_;
        jobs.add([this, &entry, path = std::string(relative), hash](std::string& jobError) {
            Raster picture;
            // Backgrounds are always painted at 1280 × 720.
            if (!paintEntry(entry, 1280, 720, picture, jobError) || !writePicture(path, picture, jobError))
                return false;
            stamps_.record(path, hash);
            return true;
        });
    }
    return jobs.runAll(error);
}

bool PictureBuilder::buildCharacters(std::string& error) {
    // The character and icon stages run their own builders with the shared palette, stamps, base
    // hash and rows, then add their painted counts to painted_.
    CharacterBuilder builder(contentDir_ / "pictures" / "characters.txt", dataDir_, palette_, stamps_,
                             baseHash(), rows_);
    if (!builder.run(error)) return false;
    painted_ += builder.paintedCount();
    return true;
}

bool PictureBuilder::buildIcons(std::string& error) {
    IconBuilder builder(contentDir_ / "pictures" / "icons.txt", dataDir_, palette_, stamps_, baseHash(),
                        rows_);
    if (!builder.run(error)) return false;
    painted_ += builder.paintedCount();
    return true;
}

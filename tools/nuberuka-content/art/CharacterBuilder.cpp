/*
 * Reads a recipe of character, visitor and face lines, checks each one, appends rows to named
 * tables in rows_, and queues painting jobs for images that are out of date. run drives the pass:
 * it rejects layer lines and bad or repeated numbers, sends each line to makeCharacter,
 * makeVisitor or makeFace, and runs the queued jobs only at the end. An image is skipped when
 * stamps_ already holds the hash of its line text, seeded with the line kind and baseHash_.
 * readLook turns a line into a CharacterLook, taking palette defaults for any colours the line
 * leaves out.
 */
#include "CharacterBuilder.h"

#include <set>

#include "ImageFile.h"
#include "ParallelJobs.h"
#include "RecipeBook.h"
#include "TableRow.h"

namespace {
// Numbers must stay below this, so characters and visitors run from 1 to 499.
constexpr int kCharacterCapacity = 500;
// Face numbers must stay below this, so faces run from 1 to 49.
constexpr int kFaceCapacity = 50;
// Side length in pixels of each small face that makeCharacter writes.
constexpr int kSmallFaceSize = 160;

// b defaults to 0 so that one-placeholder patterns can share this helper. For example,
// "resource/chara_s/i%03d_%02d.png" with 7 and 2 gives "resource/chara_s/i007_02.png". snprintf
// cuts off any text past 95 characters.
std::string numbered(const char* pattern, int a, int b = 0) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Both bounds are inclusive. For example, mouth=3 against 1 to 2 fails with an error naming the
// line and the key.
bool checkRange(const RecipeLine& line, const char* key, int value, int low, int high, std::string& error) {
    if (value >= low && value <= high) return true;
    error = line.where() + ": " + key + " must be " + std::to_string(low) + " to " + std::to_string(high);
    return false;
}
} // namespace

// Checks each field as it reads it and stops at the first failure. The ears, mask and glasses keys
// are never errors: any value other than "cat" or "yes" simply turns the feature off. The colours
// are resolved in order through &&, so a failing colour leaves every later colour at its default.
bool CharacterBuilder::readLook(const RecipeLine& line, const Palette& palette, CharacterLook& look,
                                std::string& error) {
    look.name = line.text("name", "-");
    look.style = line.text("style", "long");
    static const std::set<std::string> kStyles = {"long", "bob", "twintail", "short", "bun"};
    if (!kStyles.count(look.style)) {
        error = line.where() + ": style=" + look.style + " is not long, bob, twintail, short or bun";
        return false;
    }
    look.accessory = line.text("accessory", "none");
    static const std::set<std::string> kAccessories = {"ribbon", "clip", "flower", "none"};
    if (!kAccessories.count(look.accessory)) {
        error = line.where() + ": accessory=" + look.accessory + " is not ribbon, clip, flower or none";
        return false;
    }
    look.catEars = line.text("ears", "none") == "cat";
    look.mask = line.text("mask", "no") == "yes";
    look.hat = line.text("hat", "none");
    static const std::set<std::string> kHats = {"cap", "hood", "none"};
    if (!kHats.count(look.hat)) {
        error = line.where() + ": hat=" + look.hat + " is not cap, hood or none";
        return false;
    }
    look.glasses = line.text("glasses", "no") == "yes";
    return palette.colour(line, "hair", "honeyDeep", look.hair, error) &&
           palette.colour(line, "eyes", "teal", look.eyes, error) &&
           palette.colour(line, "outfit", "coral", look.outfit, error) &&
           palette.colour(line, "trim", "cream", look.trim, error) &&
           palette.colour(line, "accent", "honey", look.accent, error) &&
           palette.colour(line, "skin", "skin", look.skin, error) &&
           palette.colour(line, "skinShade", "skinShade", look.skinShade, error) &&
           palette.colour(line, "blush", "blush", look.blush, error) &&
           palette.colour(line, "ink", "ink", look.ink, error);
}

bool CharacterBuilder::run(std::string& error) {
    std::vector<RecipeEntry> entries;
    if (!RecipeBook::read(recipePath_, true, entries, error)) return false;
    // Characters and visitors share one number set, because both write the same dot%03d.png file
    // and a shared number would overwrite it.
    std::set<int> characters, faces;
    for (const RecipeEntry& entry : entries) {
        const RecipeLine& line = entry.line;
        if (!entry.layers.empty()) {
            error = entry.layers.front().where() + ": characters take no layer lines";
            return false;
        }
        // Holds a value only when the line has exactly one argument and that argument parses as an
        // integer; anything else is nullopt and is rejected below.
        auto number = line.args.size() == 1 ? RecipeFile::toInteger(line.args[0]) : std::nullopt;
        if (line.kind == "character" || line.kind == "visitor") {
            if (!number || *number < 1 || *number >= kCharacterCapacity) {
                error = line.where() + ": expected '" + line.kind + " NUMBER' with a number from 1 to 499";
                return false;
            }
            if (!characters.insert(*number).second) {
                error = line.where() + ": character " + std::to_string(*number) + " is made twice";
                return false;
            }
            bool made = line.kind == "character" ? makeCharacter(line, *number, error)
                                                 : makeVisitor(line, *number, error);
            if (!made) return false;
        } else if (line.kind == "face") {
            if (!number || *number < 1 || *number >= kFaceCapacity || *number == 28) {
                error = line.where() + ": expected 'face NUMBER' with a number from 1 to 49 other than 28";
                return false;
            }
            if (!faces.insert(*number).second) {
                error = line.where() + ": face " + std::to_string(*number) + " is made twice";
                return false;
            }
            if (!makeFace(line, *number, error)) return false;
        } else {
            error = line.where() + ": expected 'character', 'visitor' or 'face', not '" + line.kind + "'";
            return false;
        }
    }
    // No image is painted until every line has passed its checks. If a line fails earlier, this
    // method returns before any queued job runs.
    return jobs_.runAll(error);
}

bool CharacterBuilder::makeFace(const RecipeLine& line, int number, std::string& error) {
    // These defaults apply when the line leaves a key out.
    int eyes = 2, base = 0, brows = 1, mouth = 1, idle = 1;
    if (!RecipeFile::integer(line, "eyes", eyes, error) || !RecipeFile::integer(line, "base", base, error) ||
        !RecipeFile::integer(line, "brows", brows, error) ||
        !RecipeFile::integer(line, "mouth", mouth, error) ||
        !RecipeFile::integer(line, "idle", idle, error)) {
        return false;
    }
    // Mouth set 0 would take its frames from the brow cells, so only sets 1 and 2 are drawn.
    if (!checkRange(line, "eyes", eyes, 0, 8, error) || !checkRange(line, "base", base, 0, 4, error) ||
        !checkRange(line, "brows", brows, 0, 4, error) || !checkRange(line, "mouth", mouth, 1, 2, error) ||
        !checkRange(line, "idle", idle, 0, 2, error)) {
        return false;
    }
    // Face lines only add a row (number, 0, idle, 0, eyes, base, brows, mouth, name) and paint
    // nothing.
    rows_.byTable["ImageCharaTatieFace"].push_back(TableRow::join(
        {std::to_string(number), "0", std::to_string(idle), "0", std::to_string(eyes), std::to_string(base),
         std::to_string(brows), std::to_string(mouth), TableRow::text(line.text("name", "-"))}));
    return true;
}

bool CharacterBuilder::makeVisitor(const RecipeLine& line, int number, std::string& error) {
    CharacterLook look;
    if (!readLook(line, palette_, look, error)) return false;
    // Chooses which sheet the job paints: the fluff-ball sheet or the walking dot sheet.
    const std::string shape = line.text("shape", "person");
    if (shape != "person" && shape != "fluff") {
        error = line.where() + ": shape=" + shape + " is not person or fluff";
        return false;
    }
    // Each size constant is written twice, as height, height, width, width.
    rows_.byTable["ImageCharaDot"].push_back(TableRow::join(
        {std::to_string(number), "0", std::to_string(CharacterArt::kDotHeight),
         std::to_string(CharacterArt::kDotHeight), std::to_string(CharacterArt::kDotWidth),
         std::to_string(CharacterArt::kDotWidth), "0", "0", "0", "0", TableRow::text(look.name)}));
    // Chaining line.raw onto a hash of "visitor" and baseHash_ means a change to the line or to
    // baseHash_ forces a repaint.
    uint64_t hash = OutputStamps::hash(line.raw, OutputStamps::hash("visitor", baseHash_));
    std::string dot = numbered("resource/charadot/dot%03d.png", number);
    // The table row above is still added when the image is fresh; only the job is skipped.
    if (stamps_.upToDate(dot, hash)) return true;
    // Counts the image files queued for writing: one here, five for a character.
    painted_ += 1;
    // look, hash, dot and shape are captured by value because the job runs later, inside
    // jobs_.runAll.
    jobs_.add([this, look, hash, dot, shape](std::string& jobError) {
        Raster dots = shape == "fluff" ? CharacterArt::fluffDotSheet(look) : CharacterArt::dotSheet(look);
        if (!ImageFile::writePng(dataDir_ / dot, dots.rgba8(), dots.width(), dots.height(), jobError))
            return false;
        // The stamp is recorded only after the write succeeds, so a failed write is painted again
        // on the next run.
        stamps_.record(dot, hash);
        return true;
    });
    return true;
}

bool CharacterBuilder::makeCharacter(const RecipeLine& line, int number, std::string& error) {
    CharacterLook look;
    if (!readLook(line, palette_, look, error)) return false;
    std::string name = TableRow::text(look.name);
    // The portrait row carries the cell size and the face offset, which tell where the face parts
    // sit over the body.
    rows_.byTable["ImageCharaTatie"].push_back(TableRow::join(
        {std::to_string(number), "0", "0", "0", "0", "0", std::to_string(CharacterArt::kCellHeight),
         std::to_string(CharacterArt::kCellWidth), std::to_string(CharacterArt::kFaceX),
         std::to_string(CharacterArt::kFaceY), "0", "0", "0", "0", name}));
    rows_.byTable["ImageCharaDot"].push_back(
        TableRow::join({std::to_string(number), "0", std::to_string(CharacterArt::kDotHeight),
                        std::to_string(CharacterArt::kDotHeight), std::to_string(CharacterArt::kDotWidth),
                        std::to_string(CharacterArt::kDotWidth), "0", "0", "0", "0", name}));

    uint64_t hash = OutputStamps::hash(line.raw, OutputStamps::hash("character", baseHash_));
    std::string portrait = numbered("resource/chara_t/t%03d.png", number);
    std::string dot = numbered("resource/charadot/dot%03d.png", number);
    std::vector<std::string> faces;
    for (int variant = 1; variant <= 3; ++variant)
        faces.push_back(numbered("resource/chara_s/i%03d_%02d.png", number, variant));
    // The character counts as fresh only when all five files carry the current hash. One stale
    // file repaints all five.
    bool fresh = stamps_.upToDate(portrait, hash) && stamps_.upToDate(dot, hash);
    for (const std::string& face : faces) fresh = fresh && stamps_.upToDate(face, hash);
    if (fresh) return true;
    // The five files are the portrait sheet, three small faces and the dot sheet.
    painted_ += 5;
    jobs_.add([this, look, hash, portrait, dot, faces](std::string& jobError) {
        Raster sheet = CharacterArt::portraitSheet(look);
        if (!ImageFile::writePng(dataDir_ / portrait, sheet.rgba8(), sheet.width(), sheet.height(), jobError))
            return false;
        for (int variant = 1; variant <= 3; ++variant) {
            Raster picture = CharacterArt::smallFace(look, variant, kSmallFaceSize);
            // Variants 1 to 3 map to faces indices 0 to 2.
            const std::string& face = faces[static_cast<size_t>(variant - 1)];
            if (!ImageFile::writePng(dataDir_ / face, picture.rgba8(), picture.width(), picture.height(),
                                     jobError))
                return false;
        }
        Raster dots = CharacterArt::dotSheet(look);
        if (!ImageFile::writePng(dataDir_ / dot, dots.rgba8(), dots.width(), dots.height(), jobError))
            return false;
        // Stamps are recorded only after all five writes succeed. A failure partway leaves the
        // earlier files written but unstamped, so the next run paints them again.
        stamps_.record(portrait, hash);
        stamps_.record(dot, hash);
        for (const std::string& face : faces) stamps_.record(face, hash);
        return true;
    });
    return true;
}

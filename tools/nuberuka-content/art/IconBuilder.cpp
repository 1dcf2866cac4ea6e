/*
 * Turns the icon recipe into packed icon sheets and ImageIcon table rows. It first reads and
 * checks every entry and groups the icons by sheet number. Then, for each sheet in ascending
 * order, it packs the icons, writes one row per icon and works out a hash from the base hash and
 * each icon's fingerprint. Only when that hash differs from the stamp it paints each icon into a
 * plain sheet and a greyed twin. It then writes both PNGs and records the stamps.
 */
#include "IconBuilder.h"

#include <map>
#include <set>

#include "ImageFile.h"
#include "PainterCatalogue.h"
#include "RecipeBook.h"
#include "SheetPacker.h"
#include "TableRow.h"

namespace {
// Icon numbers must lie below this bound, so they run from 1 to 999.
constexpr int kIconCapacity = 1000;
constexpr int kSheetCount = 20;
} // namespace

bool IconBuilder::run(std::string& error) {
    std::vector<RecipeEntry> entries;
    if (!RecipeBook::read(recipePath_, true, entries, error)) return false;
    struct Icon {
        const RecipeEntry* entry;
        int number, width, height;
    };
    // The map keeps sheets in ascending order, so sheets and rows always come out in a fixed
    // order.
    std::map<int, std::vector<Icon>> bySheet;
    std::set<int> numbers;
    for (const RecipeEntry& entry : entries) {
        const RecipeLine& line = entry.line;
        // Anything other than exactly one argument counts as having no number, and the line is
        // rejected.
        auto number = line.args.size() == 1 ? RecipeFile::toInteger(line.args[0]) : std::nullopt;
        if (line.kind != "icon" || !number || *number < 1 || *number >= kIconCapacity) {
            error = line.where() + ": expected 'icon NUMBER' with a number from 1 to 999";
            return false;
        }
        // The number set spans all sheets, so a number can appear only once anywhere in the file.
        if (!numbers.insert(*number).second) {
            error = line.where() + ": icon " + std::to_string(*number) + " is made twice";
            return false;
        }
        int sheet = 0;
        if (!RecipeFile::integer(line, "sheet", sheet, error)) return false;
        if (sheet < 1 || sheet > kSheetCount) {
            error = line.where() + ": sheet must be 1 to 20";
            return false;
        }
        Icon icon{&entry, *number, 0, 0};
        if (!RecipeFile::size(line, "size", icon.width, icon.height, error)) return false;
        bySheet[sheet].push_back(icon);
    }
    for (auto& [sheet, icons] : bySheet) {
        std::vector<SheetPacker::Item> items;
        for (const Icon& icon : icons) items.push_back({icon.number, icon.width, icon.height, 0, 0});
        // The packer writes each item's x and y back into items. items[i] lines up with icons[i]
        // for the rows and the drawing below.
        SheetPacker::Result size = SheetPacker::pack(items);
        // The hash is seeded with the sheet's name and base hash, then each icon's fingerprint is
        // folded in, in reading order. Changing, adding or reordering an icon changes it.
        uint64_t hash = OutputStamps::hash("icons", baseHash_);
        for (size_t i = 0; i < icons.size(); ++i) {
            hash = OutputStamps::hash(icons[i].entry->fingerprint(), hash);
            // Rows are added before the up-to-date check, so they appear even when the sheet
            // images are not repainted. The columns are the number, 0, the sheet, 0, 0, height,
            // width, x and y, then the name, which falls back to the glyph.
            rows_.byTable["ImageIcon"].push_back(TableRow::join(
                {std::to_string(icons[i].number), "0", std::to_string(sheet), "0", "0",
                 std::to_string(icons[i].height), std::to_string(icons[i].width), std::to_string(items[i].x),
                 std::to_string(items[i].y),
                 TableRow::text(icons[i].entry->line.text("name", icons[i].entry->line.text("glyph")))}));
        }
        char normal[64], twin[64];
        std::snprintf(normal, sizeof normal, "resource/icon/iconlist_%02d.png", sheet);
        std::snprintf(twin, sizeof twin, "resource/icon/iconlist_%02dm.png", sheet);
        // A sheet is skipped only when both its plain and its dimmed file match the hash.
        if (stamps_.upToDate(normal, hash) && stamps_.upToDate(twin, hash)) continue;
        Raster plain(size.width, size.height), dimmed(size.width, size.height);
        for (size_t i = 0; i < icons.size(); ++i) {
            Raster picture(icons[i].width, icons[i].height);
            PaintJob job{icons[i].entry->line, icons[i].entry->layers, palette_};
            if (!PainterCatalogue::standard().paint(picture, job, error)) return false;
            plain.draw(picture, items[i].x, items[i].y);
            // The twin holds the same picture greyed with strength 0.35, placed at the same spot.
            dimmed.draw(picture.greyed(0.35f), items[i].x, items[i].y);
        }
        if (!ImageFile::writePng(dataDir_ / normal, plain.rgba8(), plain.width(), plain.height(), error) ||
            !ImageFile::writePng(dataDir_ / twin, dimmed.rgba8(), dimmed.width(), dimmed.height(), error)) {
            return false;
        }
        // Stamps are recorded only after both files have been written, so a failed write leads to
        // a repaint on the next run.
        stamps_.record(normal, hash);
        stamps_.record(twin, hash);
        painted_ += 2;
    }
    return true;
}

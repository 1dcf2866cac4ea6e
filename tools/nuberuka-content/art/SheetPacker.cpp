/*
 * Packs pictures onto one sheet in shelves. pack sorts the items once, runs packAtWidth at many
 * candidate widths, then runs it again at the best one, so the places left in the items come from
 * that last run. packAtWidth opens a new shelf below the others whenever no existing shelf is tall
 * enough and has room for the next picture.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// Shelf packing at a fixed sheet width.
SheetPacker::Result packAtWidth(std::vector<SheetPacker::Item>& items, const std::vector<size_t>& order,
                                int padding, int sheetWidth) {
    struct Shelf {
        int y, height, used;
    };
    SheetPacker::Result result;
    std::vector<Shelf> shelves;
    int bottom = padding;
    // Example with padding 2 at width 20: a 10×10 item opens a shelf at y 2 and lands at x 2. A
    // 6×8 item would then need 14 + 6 + 2 = 22 > 20, so it opens a shelf at y 14, and the sheet is
    // 14×24.
    for (size_t index : order) {
        SheetPacker::Item& item = items[index];
        Shelf* home = nullptr;
        for (Shelf& shelf : shelves) {
            if (item.height <= shelf.height && shelf.used + item.width + padding <= sheetWidth) {
                home = &shelf;
                break;
            }
        }
        if (!home) {
            shelves.push_back({bottom, item.height, padding});
            bottom += item.height + padding;
            home = &shelves.back();
        }
        item.x = home->used;
        item.y = home->y;
        home->used += item.width + padding;
        // used includes the padding after the last picture, so the sheet width keeps a right
        // margin.
        result.width = std::max(result.width, home->used);
    }
    result.height = bottom;
    return result;
}
} // namespace

SheetPacker::Result SheetPacker::pack(std::vector<Item>& items, int padding, int maxWidth) {
    if (items.empty()) return {};
    int widest = 0;
    // Counting the padding on both sides makes widest the narrowest width at which any picture
    // fits a fresh shelf.
    for (const Item& item : items) widest = std::max(widest, item.width + 2 * padding);
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        if (items[a].width != items[b].width) return items[a].width > items[b].width;
        return items[a].id < items[b].id;
    });
    // Try every width from the widest picture up to the limit and keep the squarest sheet (the
    // smallest longer side, then the smallest area), so that sheets stay within texture limits.
    int bestWidth = widest;
    long long bestSide = -1, bestArea = 0;
    // Widths step by 16. Each trial overwrites the items' places, and the final call sets them
    // again.
    for (int width = widest; width <= std::max(widest, maxWidth); width += 16) {
        Result trial = packAtWidth(items, order, padding, width);
        long long side = std::max(trial.width, trial.height);
        long long area = static_cast<long long>(trial.width) * trial.height;
        if (bestSide < 0 || side < bestSide || (side == bestSide && area < bestArea)) {
            bestSide = side;
            bestArea = area;
            bestWidth = width;
        }
    }
    return packAtWidth(items, order, padding, bestWidth);
}

// Packing the pictures of an image group onto its sheet.
#include <gtest/gtest.h>

#include <vector>

#include "Dice.h"
#include "SheetPacker.h"

namespace {
// One packing case: a label that SCOPED_TRACE prints when a check fails, and the picture sizes as
// (width, height) pairs.
struct PackCase {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
};

// Ids count up from 1 in list order, so an overlap failure can name both pictures, and items in
// two calls on the same case line up index by index. The two trailing zeros are only starting
// values for the fields that pack fills in.
std::vector<SheetPacker::Item> itemsOf(const PackCase& c) {
    std::vector<SheetPacker::Item> items;
    int id = 1;
    for (auto [w, h] : c.sizes) items.push_back({id++, w, h, 0, 0});
    return items;
}

// The order of the cases matters: the other test takes the eleven full-screen pages by index 2.
// The last list is drawn from a Dice made with seed 7 on each call. The 1 + offset keeps a side
// from being zero as long as below returns a non-negative value.
std::vector<PackCase> cases() {
    std::vector<PackCase> out;
    out.push_back({"one picture", {{1061, 207}}});
    out.push_back({"many equal tiles", std::vector<std::pair<int, int>>(24, {32, 32})});
    out.push_back({"full-screen pages", std::vector<std::pair<int, int>>(11, {1280, 720})});
    out.push_back(
        {"a tall layer among others", {{1280, 720}, {1280, 1600}, {840, 300}, {1280, 360}, {1280, 360}}});
    out.push_back(
        {"thin and wide", {{648, 23}, {64, 23}, {10, 22}, {1000, 680}, {320, 62}, {52, 44}, {52, 44}}});
    Dice dice(7);
    std::vector<std::pair<int, int>> mixed;
    for (int i = 0; i < 120; ++i) mixed.push_back({1 + dice.below(300), 1 + dice.below(200)});
    out.push_back({"a hundred and twenty mixed sizes", mixed});
    return out;
}
} // namespace

// Pairs are checked once each (j > i), so the test is quadratic in the picture count. With 120
// mixed sizes that is 7140 pairs.
TEST(ArtPacking, PicturesNeverOverlapAndStayInsideTheSheetWithTheirPadding) {
    const int padding = 2;
    for (const PackCase& c : cases()) {
        SCOPED_TRACE(c.name);
        std::vector<SheetPacker::Item> items = itemsOf(c);
        // 4096 goes in as the third argument. The other test checks that neither side of the sheet
        // passes it.
        SheetPacker::Result sheet = SheetPacker::pack(items, padding, 4096);
        ASSERT_GT(sheet.width, 0);
        ASSERT_GT(sheet.height, 0);
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& a = items[i];
            EXPECT_GE(a.x, padding);
            EXPECT_GE(a.y, padding);
            // The far edge plus the padding must fit, just as the near edge must start at least
            // `padding` in. For example, x = 2 and width 32 need a sheet at least 36 wide.
            EXPECT_LE(a.x + a.width + padding, sheet.width);
            EXPECT_LE(a.y + a.height + padding, sheet.height);
            for (size_t j = i + 1; j < items.size(); ++j) {
                const auto& b = items[j];
                // Two pictures are apart when a gap of `padding` or more separates them on either
                // axis. With a at x = 2, width 32 and padding 2, b must start at x >= 36 unless
                // the two are separated vertically.
                bool apart = a.x + a.width + padding <= b.x || b.x + b.width + padding <= a.x ||
                             a.y + a.height + padding <= b.y || b.y + b.height + padding <= a.y;
                EXPECT_TRUE(apart) << "items " << a.id << " and " << b.id << " touch or overlap";
            }
        }
    }
}

// Packs two fresh copies of the same sizes and requires equal sheet sizes and equal places for
// every picture, so pack must not depend on anything but its input.
TEST(ArtPacking, SheetsStayWithinTextureLimitsAndThePlacesRepeat) {
    for (const PackCase& c : cases()) {
        SCOPED_TRACE(c.name);
        std::vector<SheetPacker::Item> first = itemsOf(c), second = itemsOf(c);
        SheetPacker::Result a = SheetPacker::pack(first, 2, 4096);
        SheetPacker::Result b = SheetPacker::pack(second, 2, 4096);
        EXPECT_LE(a.width, 4096);
        EXPECT_LE(a.height, 4096);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].x, second[i].x);
            EXPECT_EQ(first[i].y, second[i].y);
        }
    }
    // Eleven full-screen pages fit a 4096 sheet only when packed three to a row.
    std::vector<SheetPacker::Item> pages = itemsOf(cases()[2]);
    SheetPacker::Result sheet = SheetPacker::pack(pages, 2, 4096);
    EXPECT_LE(sheet.height, 4096);
}

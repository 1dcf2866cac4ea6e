#pragma once
#include <vector>

// Places rectangles on one sheet without overlaps, in shelves: the tallest pictures first, each
// shelf filled left to right. The same list always gives the same places.
class SheetPacker {
  public:
    struct Item {
        int id = 0;
        int width = 0, height = 0;
        int x = 0, y = 0; // filled by pack
    };
    struct Result {
        int width = 0, height = 0;
    };

    // `padding` pixels are kept free between pictures and around the sheet's edge, so that the
    // filtering of a scaled draw never reaches a neighbour. The sheet is at most maxWidth wide
    // (wider items widen it).
    static Result pack(std::vector<Item>& items, int padding = 2, int maxWidth = 4096);
};

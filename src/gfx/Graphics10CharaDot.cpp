#include "gfx/Graphics10CharaDot.h"

#include "data/GadgetTableSet.h"

void Graphics10CharaDot::initialise(GadgetTableSet* tables) {
    Graphics09CharaFace::initialise(tables);
}

void Graphics10CharaDot::resetDrawState() {
    Graphics09CharaFace::resetDrawState();
}

int Graphics10CharaDot::dotHandle(int chara, int direction, int frame) {
    if (!tables_ || chara < 0 || chara >= kCharaCount || direction < 0 || direction > 3 || frame < 0 ||
        frame > 3)
        return -1;
    std::array<int, 16>& cells = dotHandles_[static_cast<size_t>(chara)];
    if (cells[0] == 0) {
        const ImageCharaDotRecord& dot = tables_->imageCharaDot[static_cast<size_t>(chara)];
        int sheet = loadNumberedImage("resource\\charadot\\dot%03d.png", chara);
        int width = dot.cellWidth, height = dot.cellHeight;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column) {
                cells[static_cast<size_t>(row * 4 + column)] =
                    sheet > 0 ? platform_->deriveImage(sheet, column * width, row * height, width, height)
                              : -1;
            }
            cells[static_cast<size_t>(row * 4 + 3)] = cells[static_cast<size_t>(row * 4 + 1)];
        }
        // The sheet stays loaded, as the cells are drawn every frame of a business day. A missing
        // sheet leaves -1 in every cell, so it is not looked for again.
    }
    return cells[static_cast<size_t>(direction * 4 + frame)];
}

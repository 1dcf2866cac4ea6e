/*
 * Cuts and draws the standing portraits. loadTatie copies a record's placement values, loads its
 * numbered sheet once and derives the body square and the face-part cells from it. The results are
 * cached in taties_ until releaseTaties empties every slot, which initialise does after the base
 * classes are initialised. drawTatieFace then layers one face record's parts over a body the
 * caller has already drawn. Each part is placed by drawFacePart at the scaled face offset, so a
 * slot must come from loadTatie before it is drawn.
 */
#include "gfx/Graphics11CharaTatie.h"

#include "data/GadgetTableSet.h"

#include <algorithm>
#include <cmath>

void Graphics11CharaTatie::initialise(GadgetTableSet* tables) {
    Graphics10CharaDot::initialise(tables);
    releaseTaties();
}

void Graphics11CharaTatie::resetDrawState() {
    Graphics10CharaDot::resetDrawState();
}

const TatieSlot& Graphics11CharaTatie::loadTatie(int chara) {
    // Numbers outside the table return the shared empty slot, whose loaded flag is false, so the
    // caller always gets a reference.
    if (!tables_ || chara < 0 || chara >= kCharaCount) return emptyTatie_;
    TatieSlot& slot = taties_[static_cast<size_t>(chara)];
    // A cached slot is returned as it is; the record is read only on first use.
    if (slot.loaded) return slot;

    const ImageCharaTatieRecord& record = tables_->imageCharaTatie[static_cast<size_t>(chara)];
    slot.faceX = record.faceX;
    slot.faceY = record.faceY;
    slot.cellWidth = record.cellWidth;
    slot.cellHeight = record.cellHeight;
    slot.offsetX = record.offsetX;
    slot.offsetY = record.offsetY;
    // When the sheet handle is not above 0, every cut below yields -1. loaded still becomes true,
    // so a missing sheet is not looked for again until releaseTaties.
    slot.sheet = loadNumberedImage("resource\\chara_t\\t%03d.png", chara);

    auto cut = [&](int x, int y, int width, int height) {
        return slot.sheet > 0 ? platform_->deriveImage(slot.sheet, x, y, width, height) : -1;
    };
    // Cells start right of the body square. With cellWidth 100 and cellHeight 80, cell(2, 1) cuts
    // x 840 + 200 = 1040, y 80, size 100 × 80.
    auto cell = [&](int column, int row) {
        return cut(kBodySize + column * slot.cellWidth, row * slot.cellHeight, slot.cellWidth,
                   slot.cellHeight);
    };
    slot.body = cut(0, 0, kBodySize, kBodySize);
    for (int c = 0; c < 7; ++c)
        for (int r = 0; r < 2; ++r) slot.partsA[static_cast<size_t>(c)][static_cast<size_t>(r)] = cell(c, r);
    for (int c = 0; c < 4; ++c) slot.partsB[static_cast<size_t>(c)] = cell(c, 2);
    // i / 2 picks column 6 or 7 and i % 2 picks row 3 or 4.
    for (int i = 0; i < 4; ++i) slot.partsC[static_cast<size_t>(i)] = cell(6 + i / 2, 3 + i % 2);
    slot.partD = cell(5, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            slot.partsE[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell(c, 3 + r);
    slot.loaded = true;
    return slot;
}

void Graphics11CharaTatie::releaseTaties() {
    for (TatieSlot& slot : taties_) {
        if (platform_) {
            // Handles are deleted only with a platform attached, but the slot is emptied either
            // way.
            for (int h : {slot.body, slot.partD, slot.sheet}) platform_->deleteImage(h);
            for (const auto& column : slot.partsA)
                for (int h : column) platform_->deleteImage(h);
            for (int h : slot.partsB) platform_->deleteImage(h);
            for (int h : slot.partsC) platform_->deleteImage(h);
            for (const auto& row : slot.partsE)
                for (int h : row) platform_->deleteImage(h);
        }
        // The default slot has loaded false, so the next loadTatie cuts the portrait again.
        slot = TatieSlot{};
    }
}

void Graphics11CharaTatie::drawFacePart(const TatieSlot& slot, int part, double x, double y, double scale,
                                        int dropY) {
    // A handle of 0 or below draws nothing: an index at() rejected, an unset field, or a -1 cut
    // from a missing sheet.
    if (part <= 0 || !platform_) return;
    // dropY is in sheet pixels and is added before scaling. With scale 0.5, faceY 200 and dropY 6,
    // the top is y + 103.
    double left = x + slot.faceX * scale, top = y + (slot.faceY + dropY) * scale;
    platform_->drawStretched(static_cast<int>(left), static_cast<int>(top),
                             static_cast<int>(left + slot.cellWidth * scale),
                             static_cast<int>(top + slot.cellHeight * scale), part, true);
}

void Graphics11CharaTatie::drawTatieFace(const TatieSlot& slot, int face, int mouthFrame, int blinkStep,
                                         double x, double y, double scale) {
    if (!tables_ || !slot.loaded || face < 0 || face >= static_cast<int>(tables_->imageCharaTatieFace.size()))
        return;
    const ImageCharaTatieFaceRecord& record = tables_->imageCharaTatieFace[static_cast<size_t>(face)];
    // Record fields are 1-based, hence the - 1 at the calls. A field of 0, or any index outside
    // the array, yields handle 0, which draws nothing.
    auto at = [](const auto& parts, int i) {
        return i >= 0 && i < static_cast<int>(parts.size()) ? parts[static_cast<size_t>(i)] : 0;
    };
    // Out-of-range frames and blink steps take the nearest valid value.
    size_t frame = static_cast<size_t>(std::clamp(mouthFrame, 0, 2));
    int blink = std::clamp(blinkStep, 0, 2);

    // 1. the face base
    drawFacePart(slot, at(slot.partsC, record.faceBase - 1), x, y, scale, 0);

    // 2. the mouth: three frames of one set
    int mouth = 0;
    // Mouth set 0 uses partsB columns 1 … 3, and sets 1 and 2 use a row of partsE. Any other set
    // draws no mouth.
    if (record.mouthSet == 0)
        mouth = slot.partsB[frame + 1];
    else if (record.mouthSet == 1 || record.mouthSet == 2)
        mouth = slot.partsE[static_cast<size_t>(record.mouthSet - 1)][frame];
    drawFacePart(slot, mouth, x, y, scale, 0);

    // 3. the eyes: sets 2 … 7 blink through open, half closed and the closed cell of set 0
    int eyes = 0;
    int eyeSet = record.eyeSet;
    // Sets 0 and 1 always show partsA[0][0], the closed cell that the blinking sets also use at
    // step 2. For example, eyeSet 4 at blink 1 uses partsA[3][1]. Set 8 shows partsA[0][1], and
    // any other value draws no eyes.
    if (eyeSet == 0 || eyeSet == 1)
        eyes = slot.partsA[0][0];
    else if (eyeSet >= 2 && eyeSet <= 7)
        eyes = blink == 2 ? slot.partsA[0][0]
                          : slot.partsA[static_cast<size_t>(eyeSet - 1)][static_cast<size_t>(blink)];
    else if (eyeSet == 8)
        eyes = slot.partsA[0][1];
    drawFacePart(slot, eyes, x, y, scale, 0);

    // 4. the eyebrows, which follow the eyelids down
    drawFacePart(slot, at(slot.partsB, record.eyebrow - 1), x, y, scale, eyeSet != 0 ? 3 * blink : 0);

    // 5. the overlay on top of everything
    drawFacePart(slot, slot.partD, x, y, scale, 0);
}

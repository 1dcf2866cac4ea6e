/*
 * Sets up the icon images once the font layer has initialised. Each numbered icon sheet is loaded
 * twice: once for the normal set and once for the "m" set. Every ImageIcon record then gets its
 * cell cut from the sheet it names, stored in handle or in mSheetHandle. drawIcon sets the shared
 * handle and the x2/y2 corners from the record's cell size, then hands the draw to drawCurrent.
 * iconHandle reads the normal handle back.
 */
#include "gfx/Graphics03Icon.h"

#include "data/GadgetTableSet.h"

void Graphics03Icon::initialise(GadgetTableSet* tables) {
    Graphics02Font::initialise(tables);
    if (!tables_) return;
    cutIcons("resource\\icon\\iconlist_%02d.png", false);
    cutIcons("resource\\icon\\iconlist_%02dm.png", true);
}

void Graphics03Icon::resetDrawState() {
    Graphics02Font::resetDrawState();
}

// Every record is cut, valid or not; a record naming no sheet gets the failure value -1.
void Graphics03Icon::cutIcons(const char* sheetPattern, bool alternate) {
    // Indexed directly by icon.sheet (1 … kSheetCount), so slot 0 is never loaded and stays 0.
    int sheets[kSheetCount + 1] = {};
    for (int s = 1; s <= kSheetCount; ++s) sheets[s] = loadNumberedImage(sheetPattern, s);
    for (ImageIconRecord& icon : tables_->imageIcon) {
        // A sheet number of 0 or above 20 gives -1, as does a sheet that loaded to 0 or less.
        int sheet = icon.sheet >= 1 && icon.sheet <= kSheetCount ? sheets[icon.sheet] : -1;
        int cut = sheet > 0 && platform_
                      ? platform_->deriveImage(sheet, icon.cellX, icon.cellY, icon.cellWidth, icon.cellHeight)
                      : -1;
        (alternate ? icon.mSheetHandle : icon.handle) = cut;
    }
    // The cut icons keep the sheet's picture alive on their own.
    for (int s = 1; s <= kSheetCount; ++s)
        if (platform_) platform_->deleteImage(sheets[s]);
}

void Graphics03Icon::drawIcon(int k, double scale, bool alternate) {
    // Unlike iconHandle, record 0 is refused here.
    if (!tables_ || k <= 0 || k >= static_cast<int>(tables_->imageIcon.size())) return;
    const ImageIconRecord& icon = tables_->imageIcon[static_cast<size_t>(k)];
    handle = alternate ? icon.mSheetHandle : icon.handle;
    // Truncated toward zero: a cellWidth of 48 at scale 1.5 gives x2 = x1 + 72.
    x2 = x1 + static_cast<int>(icon.cellWidth * scale);
    y2 = y1 + static_cast<int>(icon.cellHeight * scale);
    drawCurrent();
}

int Graphics03Icon::iconHandle(int k) const {
    if (!tables_ || k < 0 || k >= static_cast<int>(tables_->imageIcon.size())) return -1;
    int h = tables_->imageIcon[static_cast<size_t>(k)].handle;
    // A record that was never cut (handle 0) reports -1, just like a failed cut.
    return h == 0 ? -1 : h;
}

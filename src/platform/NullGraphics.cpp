/*
 * Resolves the game path through the file store, reads only the image header for its size, and
 * adds an empty sheet of that size to the image table.
 */
#include "platform/NullGraphics.h"

#include "platform/FileStore.h"
#include "platform/ImageHeader.h"

int NullGraphics::loadImage(std::string_view gamePath) {
    return loadImageFile(data_.resolve(gamePath));
}

int NullGraphics::loadImageFile(const std::string& realPath) {
    int width = 0, height = 0;
    // A file whose header cannot be read gives -1, the failed-load handle the game expects.
    if (!ImageHeader::sizeOfFile(realPath, width, height)) return -1;
    return images_.add(std::make_shared<Sheet>(), width, height);
}

int NullGraphics::makeScreenImage(int width, int height) {
    if (!ImageTable<Sheet>::screenImageSizeAllowed(width, height)) return -1;
    return images_.add(std::make_shared<Sheet>(), width, height);
}

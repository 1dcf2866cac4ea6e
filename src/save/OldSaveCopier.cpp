/*
 * Copies the game's save files (system, read flags and every slot) from an older folder into the
 * current one, but only when the current folder holds none of them.
 */
#include "save/OldSaveCopier.h"

#include "platform/FileStore.h"
#include "save/SaveStore.h"

#include <cstdint>
#include <ostream>

std::vector<std::string> OldSaveCopier::saveFileNames() {
    std::vector<std::string> names{std::string(SaveStore::kSystemFileName),
                                   std::string(SaveStore::kReadFlagsFileName)};
    for (int slot = 0; slot < SaveStore::kSlotCount; ++slot) names.push_back(SaveStore::slotFileName(slot));
    return names;
}

int OldSaveCopier::copyOnce(const FileStore& oldFolder, FileStore& currentFolder, std::ostream& out,
                            std::ostream& errors) {
    const std::vector<std::string> names = saveFileNames();
    std::vector<std::string> found;
    for (const std::string& name : names) {
        // A single existing file in the current folder skips everything. The check runs before any
        // copy, so saves already made there are never overwritten.
        if (currentFolder.fileSize(name) >= 0) return 0; // the player already saves here
        if (oldFolder.fileSize(name) >= 0) found.push_back(name);
    }
    int copied = 0;
    std::vector<uint8_t> bytes;
    for (const std::string& name : found) {
        // A failed read or write is reported, and the remaining files are still tried.
        if (oldFolder.readAll(name, bytes) && currentFolder.writeAtomic(name, bytes.data(), bytes.size()))
            ++copied;
        else
            errors << "nuberuka: could not copy the save file " << oldFolder.root() << "/" << name << " to "
                   << currentFolder.root() << "\n";
    }
    if (copied > 0)
        out << "nuberuka: copied " << copied << (copied == 1 ? " save file" : " save files") << " from "
            << oldFolder.root() << " to " << currentFolder.root()
            << " (saves now live there; the old files were left in place)\n";
    return copied;
}

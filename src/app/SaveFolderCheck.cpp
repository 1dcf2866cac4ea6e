/*
 * Checks the save files during soak runs. begin must be called first: it marks which files are
 * already damaged and whether a system save exists. Each check reads every other file again and
 * fails on the first one that does not load, or when a system save seen earlier is gone.
 */
#include "app/SaveFolderCheck.h"

#include "platform/FileStore.h"
#include "save/SaveFileInfo.h"
#include "save/SaveStore.h"

#include <vector>

SaveFolderCheck::SaveFolderCheck(const FileStore& folder) : folder_(folder) {}

// Index 0 is the system save and 1 the read flags; 2..21 map to slots 0..19.
std::string SaveFolderCheck::fileName(int i) {
    if (i == 0) return std::string(SaveStore::kSystemFileName);
    if (i == 1) return std::string(SaveStore::kReadFlagsFileName);
    return SaveStore::slotFileName(i - 2);
}

std::string SaveFolderCheck::damageOf(const std::string& name, bool& exists) const {
    folder_.forgetListings();
    // A negative size means the file is absent, and an absent file counts as sound.
    exists = folder_.fileSize(name) >= 0;
    if (!exists) return {};
    std::vector<uint8_t> bytes;
    if (!folder_.readAll(name, bytes)) return "cannot be read";
    SaveFileInfo info = SaveFileInfo::inspect(bytes.data(), bytes.size());
    // A slot the game itself marked empty still loads (as no game); anything else must be whole.
    if (info.damaged() &&
        !(info.tagOk && info.sizeOk && info.digestOk && info.kind != SaveFileInfo::Kind::Unknown))
        return info.problem;
    return {};
}

void SaveFolderCheck::begin() {
    for (int i = 0; i < kFiles; ++i) {
        bool exists = false;
        damagedAtStart_[static_cast<size_t>(i)] = !damageOf(fileName(i), exists).empty();
        if (i == 0 && exists) systemSeen_ = true;
    }
}

bool SaveFolderCheck::check() {
    ++checks_;
    for (int i = 0; i < kFiles; ++i) {
        // Files damaged before the run are never checked, so whatever the player already had
        // cannot fail the run.
        if (damagedAtStart_[static_cast<size_t>(i)]) continue;
        bool exists = false;
        std::string why = damageOf(fileName(i), exists);
        if (!why.empty()) {
            problem_ = "the save file " + fileName(i) + " does not load: " + why;
            return false;
        }
        if (i == 0) {
            // systemSeen_ stays true once set, so a system save that disappears at any later check
            // fails the run.
            if (systemSeen_ && !exists) {
                problem_ = "the system save " + fileName(i) + " was lost";
                return false;
            }
            systemSeen_ = systemSeen_ || exists;
        }
    }
    return true;
}

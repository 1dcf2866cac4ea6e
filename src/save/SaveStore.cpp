#include "save/SaveStore.h"

#include "platform/FileStore.h"
#include "platform/TextCodec.h"
#include "save/SaveDataBlock.h"

#include <iostream>

SaveStore::SaveStore(SaveDataBlock& block, FileStore& saveFolder) : SaveStore(block, saveFolder, std::cout) {}

SaveStore::SaveStore(SaveDataBlock& block, FileStore& saveFolder, std::ostream& diagnostics)
    : block_(block), files_(saveFolder), diagnostics_(&diagnostics) {}

bool SaveStore::writeRecord(std::string_view folder, std::string_view fileName, const void* record,
                            size_t size, std::string_view versionTag) {
    ++writesAsked_;
    return SaveRecordFile::writeRecord(files_, folder, fileName, record, size, versionTag);
}

bool SaveStore::readRecord(void* record, std::string_view folder, std::string_view fileName, size_t size,
                           std::string_view versionTag) const {
    return SaveRecordFile::readRecord(record, files_, folder, fileName, size, versionTag);
}

bool SaveStore::loadSystem() {
    if (readRecord(&block_.system, SaveRecordFile::kSaveFolder, kSystemFileName, sizeof(SystemSave),
                   SaveRecordFile::kVersionTag))
        return true;
    // The file holds the achievements and everything carried over between play-throughs: keep
    // what could not be read beside the defaults, so that it can still be looked at or mended.
    const std::string path =
        SaveRecordFile::storePath(SaveRecordFile::gamePath(SaveRecordFile::kSaveFolder, kSystemFileName));
    if (files_.fileSize(path) >= 0) files_.rename(path, path + std::string(kUnreadableSuffix));
    applySystemDefaults(block_.system);
    saveSystem();
    return false;
}

bool SaveStore::saveSystem() {
    return writeRecord(SaveRecordFile::kSaveFolder, kSystemFileName, &block_.system, sizeof(SystemSave),
                       SaveRecordFile::kVersionTag);
}

bool SaveStore::loadReadFlags() {
    if (readRecord(&block_.readFlags, SaveRecordFile::kSaveFolder, kReadFlagsFileName, sizeof(ReadFlags),
                   SaveRecordFile::kVersionTag))
        return true;
    block_.readFlags = ReadFlags{};
    saveReadFlags();
    return false;
}

bool SaveStore::saveReadFlags() {
    return writeRecord(SaveRecordFile::kSaveFolder, kReadFlagsFileName, &block_.readFlags, sizeof(ReadFlags),
                       SaveRecordFile::kVersionTag);
}

std::string SaveStore::slotFileName(int slot) {
    return "save" + std::to_string(slot) + ".dat";
}

bool SaveStore::saveSlot(int slot) {
    if (slot < 0 || slot >= kSlotCount) return false;
    return writeRecord(SaveRecordFile::kSaveFolder, slotFileName(slot), &block_.game, sizeof(GameState),
                       SaveRecordFile::kVersionTag);
}

bool SaveStore::loadSlotInto(GameState& buffer, int slot) const {
    if (slot >= 0 && slot < kSlotCount &&
        readRecord(&buffer, SaveRecordFile::kSaveFolder, slotFileName(slot), sizeof(GameState),
                   SaveRecordFile::kVersionTag))
        return true;
    resetGameState(buffer);
    buffer.invalid = 1;
    return false;
}

bool SaveStore::slotFileExists(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return false;
    const std::string path = std::string(SaveRecordFile::kSaveFolder) + "\\" + slotFileName(slot);
    return files_.fileSize(SaveRecordFile::storePath(path)) >= 0;
}

void SaveStore::rotateAutoSaves() {
    for (int n = kOldestAutoSlot - 1; n >= kNewestAutoSlot; --n) {
        std::string from = std::string(SaveRecordFile::kSaveFolder) + "\\" + slotFileName(n);
        std::string to = std::string(SaveRecordFile::kSaveFolder) + "\\" + slotFileName(n + 1);
        files_.remove(SaveRecordFile::storePath(to));
        bool renamed = files_.rename(SaveRecordFile::storePath(from), SaveRecordFile::storePath(to));
        *diagnostics_ << TextCodec::cp932ToUtf8(renamed ? "ファイル名を変更しました。"
                                                        : "ファイル名を変更できませんでした。")
                      << '\n';
    }
    diagnostics_->flush();
}

void SaveStore::autoSave() {
    rotateAutoSaves();
    saveSlot(kNewestAutoSlot);
    saveSystem();
}

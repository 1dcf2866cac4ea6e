/*
 * Loads and saves the game's three records held in one SaveDataBlock, sending writes through a
 * SaveWriter. Each queued write copies its record first and is tracked by ticket in asked_. Its
 * outcome reaches the failure listener and the caller's completion through deliverFinished: at
 * once when the writer has no worker, otherwise when deliverFinished or finishWrites is called. A
 * failed load resets the record, and for the system and read-flags files writes the fresh one
 * back.
 */
#include "save/SaveStore.h"

#include "platform/FileStore.h"
#include "platform/TextCodec.h"
#include "save/SaveDataBlock.h"

#include <iostream>
#include <memory>
#include <utility>

SaveStore::SaveStore(SaveDataBlock& block, FileStore& saveFolder) : SaveStore(block, saveFolder, std::cout) {}

SaveStore::SaveStore(SaveDataBlock& block, FileStore& saveFolder, std::ostream& diagnostics)
    : block_(block), files_(saveFolder), diagnostics_(&diagnostics) {}

SaveStore::~SaveStore() {
    // Queued jobs capture this and write through files_, so the writer is stopped before the
    // store's members go.
    writer_.stop();
}

void SaveStore::submit(SaveKind kind, int slot, SaveWriter::Job job, Completion done) {
    ++writesAsked_;
    const uint64_t ticket = writer_.submit(std::move(job));
    asked_[ticket] = Asked{kind, slot, std::move(done)};
    // Written at once (no worker): the outcome is known now and is delivered now, so that a
    // caller without a frame loop sees it as before.
    if (!writer_.inBackground()) deliverFinished();
}

bool SaveStore::queueRecord(SaveKind kind, int slot, std::string fileName, const void* record, size_t size,
                            Completion done) {
    // The snapshot is taken here, on the game thread: the record may change in the next frame.
    auto bytes = std::make_shared<const std::string>(static_cast<const char*>(record), size);
    bool written = true;
    // The job holds the shared copy, so later changes to the block cannot reach a write still
    // waiting in the queue.
    SaveWriter::Job job = [this, bytes, name = std::move(fileName)] {
        return SaveRecordFile::writeRecord(files_, SaveRecordFile::kSaveFolder, name, bytes->data(),
                                           bytes->size(), SaveRecordFile::kVersionTag);
    };
    // Without a worker, the completion runs inside submit before this function returns, and the
    // wrapper lets its result be returned. With a worker, true only means the write was queued.
    if (!writer_.inBackground()) {
        Completion report = std::move(done);
        done = [&written, report](bool ok) {
            written = ok;
            if (report) report(ok);
        };
    }
    submit(kind, slot, std::move(job), std::move(done));
    return written;
}

void SaveStore::deliverFinished() {
    for (const SaveWriter::Finished& f : writer_.takeFinished()) {
        auto it = asked_.find(f.ticket);
        if (it == asked_.end()) continue;
        // The entry is moved out and erased before callbacks run, because a completion may submit
        // another write and so change asked_.
        Asked asked = std::move(it->second);
        asked_.erase(it);
        // Failures reach the listener first, then the caller's completion, which gets the result
        // either way.
        if (!f.ok && failureListener_) failureListener_(asked.kind, asked.slot);
        if (asked.done) asked.done(f.ok);
    }
}

void SaveStore::finishWrites() {
    // A completion may ask for another write (a marked slot writes the system save).
    do {
        writer_.waitIdle();
        deliverFinished();
    } while (writer_.pending() > 0);
}

bool SaveStore::writeRecord(std::string_view folder, std::string_view fileName, const void* record,
                            size_t size, std::string_view versionTag) {
    // Writes at once on the calling thread, bypassing the writer and its tickets; only the counter
    // is shared with queued writes.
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
    // Renames the unreadable file before the defaults are saved, so the new write cannot replace
    // it.
    if (files_.fileSize(path) >= 0) files_.rename(path, path + std::string(kUnreadableSuffix));
    applySystemDefaults(block_.system);
    saveSystem();
    return false;
}

bool SaveStore::saveSystem(Completion done) {
    return queueRecord(SaveKind::System, -1, std::string(kSystemFileName), &block_.system, sizeof(SystemSave),
                       std::move(done));
}

bool SaveStore::loadReadFlags() {
    if (readRecord(&block_.readFlags, SaveRecordFile::kSaveFolder, kReadFlagsFileName, sizeof(ReadFlags),
                   SaveRecordFile::kVersionTag))
        return true;
    // Value-initialized: every byte is 0, so the record counts as holding data with nothing marked
    // seen.
    block_.readFlags = ReadFlags{};
    saveReadFlags();
    return false;
}

bool SaveStore::saveReadFlags() {
    return queueRecord(SaveKind::ReadFlags, -1, std::string(kReadFlagsFileName), &block_.readFlags,
                       sizeof(ReadFlags), {});
}

std::string SaveStore::slotFileName(int slot) {
    return "save" + std::to_string(slot) + ".dat";
}

bool SaveStore::saveSlot(int slot, Completion done) {
    // An out-of-range slot fails at once: the completion gets false, but no write is counted and
    // the failure listener is not told.
    if (slot < 0 || slot >= kSlotCount) {
        if (done) done(false);
        return false;
    }
    return queueRecord(SaveKind::Slot, slot, slotFileName(slot), &block_.game, sizeof(GameState),
                       std::move(done));
}

bool SaveStore::loadSlotInto(GameState& buffer, int slot) const {
    if (slot >= 0 && slot < kSlotCount &&
        readRecord(&buffer, SaveRecordFile::kSaveFolder, slotFileName(slot), sizeof(GameState),
                   SaveRecordFile::kVersionTag))
        return true;
    // invalid is set after the reset, so a failed load always leaves the buffer marked empty.
    resetGameState(buffer);
    buffer.invalid = 1;
    return false;
}

bool SaveStore::slotFileExists(int slot) const {
    if (slot < 0 || slot >= kSlotCount) return false;
    // Checks only that the file exists, not that it would load.
    const std::string path = std::string(SaveRecordFile::kSaveFolder) + "\\" + slotFileName(slot);
    return files_.fileSize(SaveRecordFile::storePath(path)) >= 0;
}

void SaveStore::rotateAutoSaves() {
    rotateAutoSaves(files_, *diagnostics_);
}

void SaveStore::rotateAutoSaves(FileStore& files, std::ostream& diagnostics) {
    // Works from the oldest end down, removing each target and then moving the next-newer file
    // onto it. The oldest auto-save is dropped and kNewestAutoSlot is left free. Going upward
    // would overwrite files before they had moved.
    for (int n = kOldestAutoSlot - 1; n >= kNewestAutoSlot; --n) {
        std::string from = std::string(SaveRecordFile::kSaveFolder) + "\\" + slotFileName(n);
        std::string to = std::string(SaveRecordFile::kSaveFolder) + "\\" + slotFileName(n + 1);
        files.remove(SaveRecordFile::storePath(to));
        bool renamed = files.rename(SaveRecordFile::storePath(from), SaveRecordFile::storePath(to));
        // Writes one line per rename, saying whether it worked.
        diagnostics << TextCodec::cp932ToUtf8(renamed ? "ファイル名を変更しました。"
                                                      : "ファイル名を変更できませんでした。")
                    << '\n';
    }
    diagnostics.flush();
}

void SaveStore::autoSave() {
    auto game =
        std::make_shared<const std::string>(reinterpret_cast<const char*>(&block_.game), sizeof(GameState));
    auto system = std::make_shared<const std::string>(reinterpret_cast<const char*>(&block_.system),
                                                      sizeof(SystemSave));
    std::ostream* diagnostics = diagnostics_;
    // Both records are copied now. The rotation and both writes run later as one job, in queue
    // order with other writes.
    SaveWriter::Job job = [this, game, system, diagnostics] {
        rotateAutoSaves(files_, *diagnostics);
        const bool slotWritten =
            SaveRecordFile::writeRecord(files_, SaveRecordFile::kSaveFolder, slotFileName(kNewestAutoSlot),
                                        game->data(), game->size(), SaveRecordFile::kVersionTag);
        const bool systemWritten =
            SaveRecordFile::writeRecord(files_, SaveRecordFile::kSaveFolder, kSystemFileName, system->data(),
                                        system->size(), SaveRecordFile::kVersionTag);
        // Fails if either file was not written; the failure listener then sees AutoRing with the
        // newest auto slot.
        return slotWritten && systemWritten;
    };
    submit(SaveKind::AutoRing, kNewestAutoSlot, std::move(job), {});
}

#pragma once
#include "save/SaveRecordFile.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

class FileStore;
struct GameState;
struct SaveDataBlock;

// The game's save files: the system save, the read flags and the twenty game slots (0..9
// manual, 10..19 the automatic ring with 10 the newest), all in the save folder that the
// FileStore is rooted at (see SaveRecordFile for the path rule).
//
// Writes never report failure to the game (it carries on with what it has in memory); the bool
// results are for tests and tools.
class SaveStore {
  public:
    static constexpr std::string_view kSystemFileName = "savesys.dat";
    static constexpr std::string_view kReadFlagsFileName = "savesysReaded.dat";
    static constexpr std::string_view kUnreadableSuffix = ".bad";
    static constexpr int kSlotCount = 20;
    static constexpr int kNewestAutoSlot = 10;
    static constexpr int kOldestAutoSlot = 19;

    // diagnostics receives the ring's rename lines, in UTF-8 (standard output in the game).
    SaveStore(SaveDataBlock& block, FileStore& saveFolder);
    SaveStore(SaveDataBlock& block, FileStore& saveFolder, std::ostream& diagnostics);

    void setDiagnostics(std::ostream& diagnostics) { diagnostics_ = &diagnostics; }

    bool writeRecord(std::string_view folder, std::string_view fileName, const void* record, size_t size,
                     std::string_view versionTag);
    bool readRecord(void* record, std::string_view folder, std::string_view fileName, size_t size,
                    std::string_view versionTag) const;

    // Start-up: loads the system save; when it is missing or invalid, writes the defaults into
    // the record and saves them at once. A file that is there but cannot be read is first
    // renamed to "savesys.dat.bad" (replacing an older one). Returns whether the file was valid.
    bool loadSystem();
    bool saveSystem();
    // Start-up: loads the read flags; when missing or invalid, clears them and saves at once.
    bool loadReadFlags();
    bool saveReadFlags();

    static std::string slotFileName(int slot);
    // Writes the current game state to slot 0..19.
    bool saveSlot(int slot);
    // Reads a slot file into a record-sized buffer. When there is no valid data the buffer is
    // emptied with resetGameState and marked invalid. Returns whether it holds a game.
    bool loadSlotInto(GameState& buffer, int slot) const;

    // Whether slot 0..19 has a file at all (valid or not): tells a damaged slot from an empty one.
    bool slotFileExists(int slot) const;

    // Moves the automatic ring on by one: slot 19 is dropped, n becomes n + 1 for n = 18..10.
    // Each rename writes one line to the diagnostics stream.
    void rotateAutoSaves();
    // End of a turn: rotate the ring, write the game into slot 10, write the system save.
    void autoSave();

    // How many record writes were asked for since start: lets a watcher look at the folder
    // only after something was written.
    int writesAsked() const { return writesAsked_; }
    const FileStore& folder() const { return files_; }

  private:
    SaveDataBlock& block_;
    FileStore& files_;
    std::ostream* diagnostics_;
    int writesAsked_ = 0;
};

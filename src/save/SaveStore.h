#pragma once
#include "save/SaveRecordFile.h"
#include "save/SaveWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

class FileStore;
struct GameState;
struct SaveDataBlock;

// The game's save files: the system save, the read flags and the twenty game slots (0..9
// manual, 10..19 the automatic ring with 10 the newest), all in the save folder that the
// FileStore is rooted at (see SaveRecordFile for the path rule).
//
// Writes never stop the game (it carries on with what it has in memory). With background
// writes started, every save (system, read flags, slot, the automatic ring) is a snapshot of
// its record taken when asked for and written by the SaveWriter's thread in the order asked;
// the bool results then say only that the write was taken, and a write that fails reaches the
// failure listener on the game thread. Without them, each write happens at once and its bool
// says whether it reached the disk.
class SaveStore {
  public:
    // What a finished write was, for the failure listener.
    enum class SaveKind { System, ReadFlags, Slot, AutoRing };
    // Runs on the game thread (in deliverFinished) once the write has ended.
    using Completion = std::function<void(bool written)>;
    using FailureListener = std::function<void(SaveKind kind, int slot)>;

    static constexpr std::string_view kSystemFileName = "savesys.dat";
    static constexpr std::string_view kReadFlagsFileName = "savesysReaded.dat";
    static constexpr std::string_view kUnreadableSuffix = ".bad";
    static constexpr int kSlotCount = 20;
    static constexpr int kNewestAutoSlot = 10;
    static constexpr int kOldestAutoSlot = 19;

    // diagnostics receives the ring's rename lines, in UTF-8 (standard output in the game).
    SaveStore(SaveDataBlock& block, FileStore& saveFolder);
    SaveStore(SaveDataBlock& block, FileStore& saveFolder, std::ostream& diagnostics);

    // Destroying the store waits for the writes still pending.
    ~SaveStore();

    void setDiagnostics(std::ostream& diagnostics) { diagnostics_ = &diagnostics; }

    // From now on saves are written on the worker thread.
    void startBackgroundWrites() { writer_.start(); }
    bool writesInBackground() const { return writer_.inBackground(); }
    // Saves asked for and not yet on disk (or failed).
    bool writesPending() const { return writer_.pending() > 0; }
    // Game thread, once a frame: runs the completions of the writes that ended and tells the
    // failure listener about those that failed.
    void deliverFinished();
    // Quitting: waits until every save asked for (and any a completion asks for) is written.
    void finishWrites();
    void setFailureListener(FailureListener listener) { failureListener_ = std::move(listener); }

    bool writeRecord(std::string_view folder, std::string_view fileName, const void* record, size_t size,
                     std::string_view versionTag);
    bool readRecord(void* record, std::string_view folder, std::string_view fileName, size_t size,
                    std::string_view versionTag) const;

    // Start-up: loads the system save; when it is missing or invalid, writes the defaults into
    // the record and saves them at once. A file that is there but cannot be read is first
    // renamed to "savesys.dat.bad" (replacing an older one). Returns whether the file was valid.
    bool loadSystem();
    bool saveSystem(Completion done = {});
    // Start-up: loads the read flags; when missing or invalid, clears them and saves at once.
    bool loadReadFlags();
    bool saveReadFlags();

    static std::string slotFileName(int slot);
    // Writes the current game state to slot 0..19.
    bool saveSlot(int slot, Completion done = {});
    // Reads a slot file into a record-sized buffer. When there is no valid data the buffer is
    // emptied with resetGameState and marked invalid. Returns whether it holds a game.
    bool loadSlotInto(GameState& buffer, int slot) const;

    // Whether slot 0..19 has a file at all (valid or not): tells a damaged slot from an empty one.
    bool slotFileExists(int slot) const;

    // Moves the automatic ring on by one: slot 19 is dropped, n becomes n + 1 for n = 18..10.
    // Each rename writes one line to the diagnostics stream.
    void rotateAutoSaves();
    static void rotateAutoSaves(FileStore& files, std::ostream& diagnostics);
    // End of a turn: rotate the ring, write the game into slot 10, write the system save, as
    // one job so that nothing else lands between them.
    void autoSave();

    // How many record writes were asked for since start: lets a watcher look at the folder
    // only after something was written.
    int writesAsked() const { return writesAsked_; }
    const FileStore& folder() const { return files_; }

  private:
    // Snapshots the record now and writes it (at once, or on the worker).
    bool queueRecord(SaveKind kind, int slot, std::string fileName, const void* record, size_t size,
                     Completion done);
    void submit(SaveKind kind, int slot, SaveWriter::Job job, Completion done);

    struct Asked {
        SaveKind kind;
        int slot;
        Completion done;
    };

    SaveDataBlock& block_;
    FileStore& files_;
    std::ostream* diagnostics_;
    int writesAsked_ = 0;
    FailureListener failureListener_;
    std::map<uint64_t, Asked> asked_; // by the writer's ticket, until delivered
    // Last: its destructor finishes the pending writes while the members above still exist.
    SaveWriter writer_;
};

#pragma once
#include "input/PartsOfMouseTarget.h"
#include "save/GameState.h"
#include "ui/SceneBase.h"

#include <array>
#include <memory>
#include <string>

class SaveStore;

// The slot list of the save and load dialogs: ten rows per page, the manual slots 0..9 and, in
// the load dialog, the automatic slots 10..19. Each entry keeps its own copy of the slot's game,
// read lazily one file per frame after the dialog opened.
class MenuSaveFile {
  public:
    static constexpr int kSlots = 20;
    static constexpr int kRows = 10;

    struct Entry {
        bool listed = false;
        int slotNumber = 0;
        bool isAutomatic = false;
        bool loaded = false;  // read since the dialog opened
        bool hasData = false; // holds a valid game
        bool damaged = false; // a file is there but cannot be read as a game
        GameState buffer{};
    };

    // The entries hold a copy of every slot's game: they are made when the list is first used,
    // so a session that never opens the dialog never holds them.
    MenuSaveFile() = default;

    // Marks every entry unread; lists all 20 slots for loading, 0..9 for saving.
    void refresh(bool loadDialog);
    // Reads the next unread file; false when none was left to read.
    bool readNext(const SaveStore& store, bool loadDialog);

    Entry& entry(int slot) { return entries()[static_cast<size_t>(slot)]; }
    const Entry& entry(int slot) const { return entries()[static_cast<size_t>(slot)]; }

  private:
    std::array<Entry, kSlots>& entries() const {
        if (!entries_) entries_ = std::make_unique<std::array<Entry, kSlots>>();
        return *entries_;
    }
    mutable std::unique_ptr<std::array<Entry, kSlots>> entries_;
};

// The save dialog (id 5) and, bound to id 38, the load dialog. Saving is allowed while the shop
// prepares; loading copies a slot's game over the running one and opens the main scene.
class SceneDialogSaveFile : public SceneDialogBase {
  public:
    static constexpr int kRowLeft = 208, kRowRight = 600, kRowTop = 118, kRowPitch = 50, kRowHeight = 43;
    static constexpr int kQuestionPortrait = 59;
    // The play time in a row: three places of hours from this offset, the colon, two of minutes.
    static constexpr int kTimeX = 250, kHoursWidth = 39;
    static constexpr size_t kPageByte = 27815; // the load dialog shows the automatic slots

    void setUp() override {}
    bool handleCommand(int command) override;
    void draw() override;
    void open() override;
    void prepare() override;

    bool isLoadDialog() const { return param_->sceneId == SceneId::LoadDialog; }
    bool automaticPage() const;
    // The slot shown in row r on the current page.
    int slotOfRow(int row) const;
    int cursor() const { return cursor_; }
    const PartsOfMouseTarget& row(int r) const { return rows_[static_cast<size_t>(r)]; }
    MenuSaveFile& menu() { return menu_; }
    // Why nothing could be saved (no save store), shown in the caption until the dialog closes.
    // A write that fails later is told by the store's failure listener.
    const std::string& failure() const { return failure_; }

  private:
    void saveFlow(int slot);
    void loadFlow(int slot);
    void layOutRows();
    void drawDetail(int slot);
    void drawRowText(const PartsOfMouseTarget& row, int slot, int separator);
    SaveStore* store() const;

    MenuSaveFile menu_;
    std::array<PartsOfMouseTarget, MenuSaveFile::kRows> rows_{};
    int cursor_ = 0;
    int askingSlot_ = -1; // the slot whose question is open
    bool keyboardCursor_ = false;
    std::string failure_;
};

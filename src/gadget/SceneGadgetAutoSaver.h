#pragma once
#include "gadget/SceneGadgetBase.h"
#include "save/SaveStore.h"

class NotificationSink;

// Keeps the ten most recent automatic saves at each turn end, and is the game's door to the
// save store: it hands in the writes, collects how they ended once a frame and tells the
// player about a save that could not be written.
class SceneGadgetAutoSaver : public SceneGadgetBase {
  public:
    // Also makes the store's failed writes reach the player through the notices.
    void setStore(SaveStore* store);
    SaveStore* store() const { return store_; }
    void setNotices(NotificationSink* notices) { notices_ = notices; }
    void autoSave();
    // Writes the system save alone (a carried-over best value changed during play).
    void saveSystem();
    // Once a frame, on the game thread: runs what waits on finished writes.
    void collectFinishedSaves();
    void reset() override { counter = 0; }

    // Cleared at every turn end; the turn end that finds the till empty for good holds it high
    // (nothing is saved then).
    int counter = 0;

    // What the player is told when a write fails (Shift-JIS).
    static const char* failureNotice(SaveStore::SaveKind kind);

  private:
    SaveStore* store_ = nullptr;
    NotificationSink* notices_ = nullptr;
};

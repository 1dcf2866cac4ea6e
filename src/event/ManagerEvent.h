#pragma once
#include <array>
#include <string>
#include <vector>

class ManagerGadget;
class GadgetTableSet;
struct SaveDataBlock;
class SoundSet;

// The event-script player. The frame spine only needs its queues to exist and to be cleared;
// scripts are read and played by the message scene.
class ManagerEvent {
public:
    static constexpr int kPendingMessages = 300;

    void init(ManagerGadget* gadget, const GadgetTableSet* tables, SaveDataBlock* save, SoundSet* sound);
    // Clears the queues and the pending message slots.
    void reset();

    // Starts event n. Until scripts are played this checks the number and the seen mark, sets
    // the seen and read marks and writes the request down; the lines are not queued yet.
    bool start(int n, bool markSeen, bool keepRead, bool force);
    // The events started since the last reset, in order.
    const std::vector<int>& startedEvents() const { return startedEvents_; }
    // Drops a pending event choice and the queued lines (the title does this when it opens).
    void clearPending();

    bool hasQueuedDetail() const { return queuedDetails_ > 0; }
    bool hasPendingSelection() const { return pendingSelection_; }
    int pendingMessageCount() const { return pendingMessages_; }

private:
    ManagerGadget* gadget_ = nullptr;
    const GadgetTableSet* tables_ = nullptr;
    SaveDataBlock* save_ = nullptr;
    SoundSet* sound_ = nullptr;
    int queuedDetails_ = 0;
    bool pendingSelection_ = false;
    int pendingMessages_ = 0;
    std::array<std::string, kPendingMessages> messageSlots_;
    std::vector<int> startedEvents_;
};

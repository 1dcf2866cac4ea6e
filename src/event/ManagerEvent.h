#pragma once
#include <array>
#include <string>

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
};

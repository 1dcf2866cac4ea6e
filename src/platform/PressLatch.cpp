/*
 * Queues press and release edges in a ring of eight, always alternating down and up; each sample
 * takes the oldest edge, or the device state when none is pending.
 */
#include "platform/PressLatch.h"

#include <cstddef>

void PressLatch::push(bool down, int x, int y) {
    // Compares with the newest pending edge, or with the shown state when the queue is empty,
    // which keeps the queue alternating.
    bool expected =
        count_ > 0 ? pending_[static_cast<size_t>((first_ + count_ - 1) % kMaxPending)].down : shown_;
    if (expected == down) return;
    if (count_ == kMaxPending) {
        // A storm of events: drop the oldest press and release, which keeps the order of the rest.
        first_ = (first_ + 2) % kMaxPending;
        count_ -= 2;
    }
    pending_[static_cast<size_t>((first_ + count_) % kMaxPending)] = {down, x, y};
    ++count_;
}

PressLatch::Reading PressLatch::sample(bool now) {
    Reading reading;
    if (count_ == 0) {
        reading.down = now;
        lastAtEvent_ = false;
        lastWasClick_ = false;
    } else {
        const Edge& edge = pending_[static_cast<size_t>(first_)];
        first_ = (first_ + 1) % kMaxPending;
        --count_;
        bool ahead = edge.down != now || count_ > 0;
        reading.down = edge.down;
        reading.atEvent = ahead || lastAtEvent_;
        reading.x = edge.x;
        reading.y = edge.y;
        lastAtEvent_ = ahead;
        // Set when the press just shown already has its release queued behind it.
        lastWasClick_ = edge.down && count_ > 0 && !pending_[static_cast<size_t>(first_)].down;
    }
    shown_ = reading.down;
    return reading;
}

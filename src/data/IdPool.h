#pragma once
#include <deque>
#include <vector>

// Hands out the small integer ids of a fixed-size record pool (battle and effect records).
// Ids are handed out in first-in, first-out order of their release: reset(n) makes 0 … n − 1
// free in that order, and a released id goes to the back of the free list.
class IdPool {
  public:
    void reset(int count);
    // The first free id, now in use; -1 when none is free.
    int acquire();
    // Returns an id to the back of the free list. An id outside the pool or already free is
    // ignored, so a double release can never hand one id to two records.
    void release(int id);
    bool hasFree() const { return !free_.empty(); }

    int count() const { return count_; }
    int usedCount() const { return count_ - static_cast<int>(free_.size()); }

  private:
    int count_ = 0;
    std::deque<int> free_;
    std::vector<bool> isFree_; // by id: what is not free is in use
};

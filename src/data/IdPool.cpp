/*
 * Pairs a queue of free ids with a per-id free flag, so a release can reject ids already free
 * without searching the queue.
 */
#include "data/IdPool.h"

#include <algorithm>

void IdPool::reset(int count) {
    // A negative count is clamped to zero, giving an empty pool in which acquire returns -1.
    count_ = std::max(count, 0);
    free_.clear();
    isFree_.assign(static_cast<size_t>(count_), true);
    for (int id = 0; id < count_; ++id) free_.push_back(id);
}

int IdPool::acquire() {
    if (free_.empty()) return -1;
    int id = free_.front();
    free_.pop_front();
    isFree_[static_cast<size_t>(id)] = false;
    return id;
}

void IdPool::release(int id) {
    if (id < 0 || id >= count_ || isFree_[static_cast<size_t>(id)]) return;
    isFree_[static_cast<size_t>(id)] = true;
    free_.push_back(id);
}

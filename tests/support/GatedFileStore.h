#pragma once
#include "platform/FileStore.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

// A save folder on a disk that can be held: while the gate is shut, every write stops inside
// writeAtomic until the test opens it, the way a loaded disk stalls an fsync. Writes to the
// names in failing() fail without touching the disk, as a full disk would.
class GatedFileStore : public FileStore {
  public:
    explicit GatedFileStore(std::string root) : FileStore(std::move(root)) {}

    bool writeAtomic(std::string_view gamePath, const void* data, size_t size) override {
        std::unique_lock<std::mutex> lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        const bool fail = failing_.count(std::string(gamePath)) > 0;
        lock.unlock();
        const bool ok = !fail && FileStore::writeAtomic(gamePath, data, size);
        lock.lock();
        ++done_;
        changed_.notify_all();
        return ok;
    }

    void shut() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void failWritesTo(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        failing_.insert(name);
    }
    void stopFailing() {
        std::lock_guard<std::mutex> lock(mutex_);
        failing_.clear();
    }
    // Blocks until n writes have reached the disk's door (entered, held or not).
    void waitUntilEntered(int n) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return entered_ >= n; });
    }
    int entered() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return entered_;
    }
    int done() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return done_;
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    int entered_ = 0;
    int done_ = 0;
    std::set<std::string> failing_;
};

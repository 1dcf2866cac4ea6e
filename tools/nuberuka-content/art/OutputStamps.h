#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

// Remembers, per generated file, a hash of everything it was made from; a file whose inputs did
// not change (and that still exists) is not made again. Kept in <stampDir>/<name>.tsv, outside the
// data tree.
class OutputStamps {
  public:
    OutputStamps(std::filesystem::path dataDir, const std::filesystem::path& stampDir,
                 const std::string& name);

    bool upToDate(const std::string& relativePath, uint64_t hash) const;
    // Safe to call from several jobs at once.
    void record(const std::string& relativePath, uint64_t hash) {
        std::lock_guard<std::mutex> lock(mutex_);
        stamps_[relativePath] = hash;
    }
    bool save(std::string& error) const;

    // FNV-1a, 64 bits.
    static uint64_t hash(std::string_view bytes, uint64_t seed = 0xcbf29ce484222325ull);
    static uint64_t hashFile(const std::filesystem::path& path, uint64_t seed = 0xcbf29ce484222325ull);
    // A hash of the generators' sources, so that a changed generator remakes everything it made.
    static uint64_t generatorHash();

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path file_;
    std::map<std::string, uint64_t> stamps_;
    std::mutex mutex_;
};

#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

// The files this tool writes into the data tree. A file is rewritten only when its bytes change, so
// unchanged outputs keep their times; a file made from a costly render remembers the key of its
// inputs, so it is rendered again only when they change; files written by an earlier run and not by
// this one are removed. The record of all this lives in the cache folder, outside the data tree.
class OutputTree {
  public:
    OutputTree(std::filesystem::path dataDir, std::filesystem::path cacheDir);

    // Path relative to the data root, with "/" separators.
    bool write(const std::string& relativePath, std::string_view bytes, std::string& error);
    // True when the file exists and was last made from inputs with this key; it then counts as written.
    bool isFresh(const std::string& relativePath, const std::string& inputKey);
    // Notes the input key of a file just written.
    void remember(const std::string& relativePath, const std::string& inputKey);
    // Removes the files of the last run that this run did not write and saves the record.
    bool finish(std::string& error);

    int writtenCount() const { return written_; }
    int unchangedCount() const { return unchanged_; }

    // A 64-bit FNV-1a hash in hexadecimal, for input keys.
    static std::string hashKey(std::string_view bytes);

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path manifestPath_;
    std::map<std::string, std::string> previous_; // path → input key ("-" when none)
    std::map<std::string, std::string> current_;
    int written_ = 0;
    int unchanged_ = 0;
};

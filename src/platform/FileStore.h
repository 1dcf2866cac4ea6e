#pragma once
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// A folder on disk addressed with the game's Windows-style relative paths. "\" and "/" both
// separate components, and each component of an existing file is matched without regard to
// case (directory listings are cached), so "Data\gadget" finds "data/Gadget" as on Windows.
//
// One store may be used from two threads at once (the game reading save files while the save
// writer writes them): the listing cache is guarded, the disk work is not serialised.
class FileStore {
  public:
    FileStore() = default;
    explicit FileStore(std::string root);
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;
    virtual ~FileStore() = default;

    const std::string& root() const { return root_; }
    void setRoot(std::string root);

    // The real path of an existing file or folder; empty when it does not exist.
    std::string resolve(std::string_view gamePath) const;
    // The real path to write to: existing components resolved, the rest taken as written.
    std::string resolveForWrite(std::string_view gamePath) const;

    // File size in bytes, or -1 when the file does not exist.
    int64_t fileSize(std::string_view gamePath) const;
    bool readAll(std::string_view gamePath, std::vector<uint8_t>& out) const;
    // Creates missing folders, writes to a temporary file in the same folder, flushes it to
    // disk and renames it over the target: the old file survives any failure before the rename.
    // The temporary file is always a new one with a name of its own (never an existing file or
    // a link someone placed there).
    // Virtual so that tests can stand in a slow or failing disk.
    virtual bool writeAtomic(std::string_view gamePath, const void* data, size_t size);
    bool createFolder(std::string_view gamePath);
    bool remove(std::string_view gamePath);
    bool rename(std::string_view fromPath, std::string_view toPath);
    // Drops the cached listings (after files were made outside this object).
    void forgetListings() const;

  private:
    std::string findEntry(const std::string& dir, const std::string& name) const;

    std::string root_;
    mutable std::mutex listingsMutex_;
    mutable std::map<std::string, std::vector<std::string>> listings_;
};

// Reads a text file line by line the way the game's tables and scripts expect: a line ends
// at CR LF (a bare LF is accepted too), at most bufferSize - 1 bytes are returned per read,
// a Shift-JIS double-byte character is never split, and the rest of a longer line comes back
// from the next read.
class LineReader {
  public:
    LineReader() = default;
    bool open(const FileStore& store, std::string_view gamePath);
    void openBytes(std::vector<uint8_t> bytes);
    bool atEnd() const { return pos_ >= data_.size(); }
    // Copies the next line (without its line end) into buffer and NUL-terminates it.
    // Returns the number of bytes copied. Sets lastWasCut() when the line went on.
    size_t readLine(char* buffer, size_t bufferSize);
    bool lastWasCut() const { return lastCut_; }
    void close();

  private:
    std::vector<uint8_t> data_;
    size_t pos_ = 0;
    bool lastCut_ = false;
};

// True for the first byte of a Shift-JIS (code page 932) double-byte character.
inline bool isShiftJisLeadByte(uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

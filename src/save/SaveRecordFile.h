#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class FileStore;

// The envelope every save file shares:
//   0   9 bytes   version tag, no terminator
//   9   int32     digestLength (64)
//   13  64 bytes  SHA-256 of the payload, lowercase hex
//   77  int32     payloadLength (the record size)
//   81  payload   the record, byte for byte
// Integers are little-endian.
//
// Paths: the FileStore is rooted at the save folder itself (the game's --save-dir). The game
// names that folder "save", so "save\save10.dat" (or "save\\save10.dat") is the file
// "save10.dat" at the store's root. Paths that do not start with the save folder are refused.
class SaveRecordFile {
  public:
    static constexpr std::string_view kSaveFolder = "save";
    static constexpr std::string_view kVersionTag = "KV7.01.00";
    static constexpr size_t kTagLength = 9;
    static constexpr int32_t kDigestLength = 64;
    static constexpr size_t kHeaderSize = kTagLength + 4 + kDigestLength + 4;

    static constexpr size_t fileSizeFor(size_t recordSize) { return kHeaderSize + recordSize; }

    // "folder\\fileName", the way the game builds its save paths.
    static std::string gamePath(std::string_view folder, std::string_view fileName);
    // The path inside the store for a game path under the save folder; empty when the path
    // lies elsewhere.
    static std::string storePath(std::string_view gamePath);

    // Writes one file. The old file is replaced only once the new one is complete on disk, so a
    // crash or a full disk leaves the previous save as it was. The game ignores the result.
    static bool writeRecord(FileStore& store, std::string_view folder, std::string_view fileName,
                            const void* record, size_t size, std::string_view versionTag);

    // Reads one file into the record when it is valid: the right tag, digestLength 64,
    // payloadLength equal to size, the file exactly as long as the envelope, the digest right
    // and the stored invalid byte 0. Otherwise only the record's invalid byte changes (to 1).
    // Returns true when the record now holds the file's data.
    static bool readRecord(void* record, const FileStore& store, std::string_view folder,
                           std::string_view fileName, size_t size, std::string_view versionTag);

    // The envelope of a record in memory, and its check (the same rules as readRecord, applied
    // to the file's bytes). decode never reads outside [bytes, bytes + count) nor writes
    // outside the record.
    static std::string encode(const void* record, size_t size, std::string_view versionTag);
    static bool decode(const uint8_t* bytes, size_t count, void* record, size_t size,
                       std::string_view versionTag);
};

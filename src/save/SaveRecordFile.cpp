/*
 * Builds and checks the save-file envelope and maps the game's backslash paths onto the store.
 * Writing encodes the record and hands it to the store's atomic write. Reading checks the file
 * size, then decode walks the header with a BoundedReader. Structure is checked before tag, digest
 * and invalid byte, and the payload is copied only when everything passes.
 */
#include "save/SaveRecordFile.h"

#include "platform/FileStore.h"
#include "save/Sha256Digest.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// Writes the low byte first, matching the little-endian integers of the envelope.
void appendInt32(std::string& out, int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Hands out consecutive pieces of a byte range and refuses any piece that would pass its end.
class BoundedReader {
  public:
    BoundedReader(const uint8_t* bytes, size_t count) : bytes_(bytes), count_(count) {}

    const uint8_t* take(size_t n) {
        // pos_ never exceeds count_, so the subtraction cannot wrap, and a request past the end
        // returns null without moving.
        if (n > count_ - pos_) return nullptr;
        const uint8_t* piece = bytes_ + pos_;
        pos_ += n;
        return piece;
    }
    bool takeInt32(int32_t& value) {
        const uint8_t* p = take(4);
        if (!p) return false;
        value = static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
                                     (uint32_t{p[3]} << 24));
        return true;
    }
    bool atEnd() const { return pos_ == count_; }

  private:
    const uint8_t* bytes_;
    size_t count_;
    size_t pos_ = 0;
};

} // namespace

std::string SaveRecordFile::gamePath(std::string_view folder, std::string_view fileName) {
    std::string path(folder);
    // Appends two backslash characters; storePath drops the empty component between them.
    path += "\\\\";
    path += fileName;
    return path;
}

std::string SaveRecordFile::storePath(std::string_view gamePath) {
    // Split on either separator; empty components (the doubled separator) vanish.
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Letting i reach size() treats the end as a final separator, so the last component is kept.
    // For example, save\\save10.dat gives "save" and "save10.dat".
    for (size_t i = 0; i <= gamePath.size(); ++i) {
        if (i == gamePath.size() || gamePath[i] == '\\' || gamePath[i] == '/') {
            if (i > start) parts.push_back(gamePath.substr(start, i - start));
            start = i + 1;
        }
    }
    if (parts.size() < 2) return {};
    std::string first(parts[0]);
    // The first component must be the save folder in any letter case. The rest are joined with
    // '/', so "SAVE/a/b" gives "a/b".
    if (::strcasecmp(first.c_str(), std::string(kSaveFolder).c_str()) != 0) return {};
    std::string path;
    for (size_t i = 1; i < parts.size(); ++i) {
        if (parts[i] == "." || parts[i] == "..") return {};
        if (!path.empty()) path += '/';
        path += parts[i];
    }
    return path;
}

std::string SaveRecordFile::encode(const void* record, size_t size, std::string_view versionTag) {
    std::string file;
    file.reserve(fileSizeFor(size));
    file.append(versionTag);
    appendInt32(file, kDigestLength);
    file += Sha256Digest::hexOf(record, size);
    appendInt32(file, static_cast<int32_t>(size));
    file.append(static_cast<const char*>(record), size);
    return file;
}

bool SaveRecordFile::writeRecord(FileStore& store, std::string_view folder, std::string_view fileName,
                                 const void* record, size_t size, std::string_view versionTag) {
    // The payload length is stored as an int32, so empty records and records above 0x7FFFFFFF
    // bytes are refused before any path work.
    if (versionTag.size() != kTagLength || size == 0 || size > 0x7FFFFFFF) return false;
    std::string path = storePath(gamePath(folder, fileName));
    if (path.empty()) return false;
    std::string file = encode(record, size, versionTag);
    return store.writeAtomic(path, file.data(), file.size());
}

bool SaveRecordFile::decode(const uint8_t* bytes, size_t count, void* record, size_t size,
                            std::string_view versionTag) {
    if (size == 0) return false;
    auto* out = static_cast<uint8_t*>(record);
    // Sets the invalid byte before any check, so every false return leaves the record marked as
    // holding no data and otherwise untouched.
    out[0] = 1;
    if (versionTag.size() != kTagLength) return false;

    BoundedReader reader(bytes, count);
    const uint8_t* tag = reader.take(kTagLength);
    int32_t digestLength = 0;
    if (!tag || !reader.takeInt32(digestLength)) return false;
    // A digest length up to 64 is accepted here so the layout can still be walked; it must be
    // exactly 64 only after all pieces are present.
    if (digestLength < 0 || digestLength > kDigestLength) return false;
    const uint8_t* digest = reader.take(static_cast<size_t>(digestLength));
    int32_t payloadLength = 0;
    if (!digest || !reader.takeInt32(payloadLength)) return false;
    if (payloadLength < 0 || static_cast<size_t>(payloadLength) != size) return false;
    const uint8_t* payload = reader.take(size);
    // atEnd rejects trailing bytes, so the file must be exactly one envelope long.
    if (!payload || !reader.atEnd()) return false;

    if (std::memcmp(tag, versionTag.data(), kTagLength) != 0) return false;
    if (digestLength != kDigestLength) return false;
    std::string expected = Sha256Digest::hexOf(payload, size);
    if (std::memcmp(digest, expected.data(), static_cast<size_t>(kDigestLength)) != 0) return false;
    // A record stored as empty is no data even though its digest is right.
    if (payload[0] != 0) return false;

    // Copies only after every check, replacing the 1 written above with the stored 0.
    std::memcpy(out, payload, size);
    return true;
}

bool SaveRecordFile::readRecord(void* record, const FileStore& store, std::string_view folder,
                                std::string_view fileName, size_t size, std::string_view versionTag) {
    if (size == 0) return false;
    static_cast<uint8_t*>(record)[0] = 1;
    std::string path = storePath(gamePath(folder, fileName));
    if (path.empty()) return false;
    // A file the game wrote is exactly one envelope long; anything else is damaged, and checking
    // first keeps a stray huge file from being read at all.
    int64_t onDisk = store.fileSize(path);
    if (onDisk < 0 || static_cast<uint64_t>(onDisk) != fileSizeFor(size)) return false;
    std::vector<uint8_t> bytes;
    // The size is checked again after reading, since the file may change between the two calls.
    if (!store.readAll(path, bytes) || bytes.size() != fileSizeFor(size)) return false;
    return decode(bytes.data(), bytes.size(), record, size, versionTag);
}

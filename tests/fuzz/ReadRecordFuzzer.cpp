// Feeds arbitrary bytes to the save-file reader as a file on disk, for each record size.
//
// Two shapes of input: the bytes as they come (any file at all), and an envelope assembled from
// the bytes with a correct digest, so that the checks after the digest are reached as well. For
// the second shape the reader's answer is known in advance and checked.
#include "platform/FileStore.h"
#include "save/SaveRecordFile.h"
#include "save/Sha256Digest.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kRecordSizes[] = {801, 28796, 332664}; // the largest last

// A folder of its own for the whole run, removed at exit. Plain storage, so that it is still
// there when the exit handler runs.
char gFolder[] = "/tmp/nuberuka-fuzz-XXXXXX";
char gFile[sizeof gFolder + 16];

void removeFolder() {
    ::unlink(gFile);
    ::rmdir(gFolder);
}

std::string folder() {
    if (gFile[0] == '\0') {
        if (!::mkdtemp(gFolder)) std::abort();
        std::snprintf(gFile, sizeof gFile, "%s/record.dat", gFolder);
        std::atexit(removeFolder);
    }
    return gFolder;
}

void writeFile(const std::vector<uint8_t>& bytes) {
    folder();
    FILE* f = std::fopen(gFile, "wb");
    if (!f) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
    std::fclose(f);
}

uint32_t takeInt(const uint8_t*& data, size_t& size) {
    uint32_t v = 0;
    for (int i = 0; i < 4 && size > 0; ++i, ++data, --size) v |= uint32_t{*data} << (8 * i);
    return v;
}

void appendInt(std::vector<uint8_t>& file, int32_t value) {
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

// Reads the file back into a record filled with a marker. A rejected file may change only the
// record's invalid byte; an accepted one must give `expected` when the answer is known.
bool readAndCheck(const std::vector<uint8_t>& file, size_t recordSize, const std::vector<uint8_t>* expected) {
    writeFile(file);
    static const std::vector<uint8_t> untouched(kRecordSizes[2], 0xA5);
    std::vector<uint8_t> record(untouched.begin(),
                                untouched.begin() + static_cast<std::ptrdiff_t>(recordSize));
    FileStore store(folder());
    bool valid = SaveRecordFile::readRecord(record.data(), store, "save", "record.dat", recordSize,
                                            SaveRecordFile::kVersionTag);
    if (valid) {
        if (record[0] != 0) std::abort();
        if (expected && record != *expected) std::abort();
        if (file.size() != SaveRecordFile::fileSizeFor(recordSize)) std::abort();
    } else {
        if (record[0] != 1) std::abort();
        // Compared in one call: a byte loop here would cost more than the reader itself.
        if (std::memcmp(record.data() + 1, untouched.data() + 1, recordSize - 1) != 0) std::abort();
    }
    return valid;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t control = data[0];
    ++data;
    --size;
    size_t sizeIndex = control % 3;
    // A complete envelope of the game-state size costs two digests of 332 KB; build it only when
    // one more control bit asks for it, so that most of the run goes to the cheaper cases.
    if ((control & 0x80) && sizeIndex == 2 && !(control & 0x04)) sizeIndex = control % 2;
    const size_t recordSize = kRecordSizes[sizeIndex];

    if ((control & 0x80) == 0) {
        readAndCheck(std::vector<uint8_t>(data, data + size), recordSize, nullptr);
        return 0;
    }

    // An envelope with a correct digest; the control bits choose which fields come from the input.
    std::string tag(SaveRecordFile::kVersionTag);
    if ((control & 0x40) && size >= 9) {
        tag.assign(reinterpret_cast<const char*>(data), 9);
        data += 9;
        size -= 9;
    }
    int32_t digestLength = (control & 0x20) ? static_cast<int32_t>(takeInt(data, size)) : 64;
    int32_t payloadLength =
        (control & 0x10) ? static_cast<int32_t>(takeInt(data, size)) : static_cast<int32_t>(recordSize);
    int lengthChange = (control & 0x08) ? static_cast<int8_t>(takeInt(data, size) & 0xFF) : 0;

    std::vector<uint8_t> payload(recordSize, 0);
    std::memcpy(payload.data(), data, std::min(size, recordSize));
    std::string digest = Sha256Digest::hexOf(payload.data(), payload.size());

    std::vector<uint8_t> file(tag.begin(), tag.end());
    appendInt(file, digestLength);
    size_t digestChars = digestLength >= 0 && digestLength <= 64 ? static_cast<size_t>(digestLength) : 64;
    file.insert(file.end(), digest.begin(), digest.begin() + static_cast<std::ptrdiff_t>(digestChars));
    appendInt(file, payloadLength);
    file.insert(file.end(), payload.begin(), payload.end());
    if (lengthChange < 0)
        file.resize(file.size() - std::min(file.size(), static_cast<size_t>(-lengthChange)));
    if (lengthChange > 0) file.resize(file.size() + static_cast<size_t>(lengthChange), 0xEE);

    const bool expectValid = tag == SaveRecordFile::kVersionTag && digestLength == 64 &&
                             payloadLength == static_cast<int32_t>(recordSize) && lengthChange == 0 &&
                             payload[0] == 0;
    if (readAndCheck(file, recordSize, &payload) != expectValid) std::abort();
    return 0;
}

// Feeds arbitrary bytes to the save-file reader, from memory, for each record size. (Reading a
// file is a size check and one read in front of the same decoder, covered by the unit tests.)
//
// Two shapes of input, chosen by the first byte: the bytes as they come (any file at all), and an
// envelope with a correct digest whose fields the bytes may change, so that the checks after the
// digest are reached as well; for that shape the reader's answer is known in advance and checked.
// The envelope of the two small records is assembled around a payload taken from the bytes. The
// game-state record is too large to hash twice per input: its envelope is built once around a
// fixed payload, and the bytes change its header, its length and at most one payload byte.
#include "platform/FileStore.h"
#include "save/SaveRecordFile.h"
#include "save/Sha256Digest.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kRecordSizes[] = {801, 28796, 332664}; // the game-state record last
constexpr uint8_t kUntouched = 0xA5;

void check(bool condition) {
    if (!condition) std::abort();
}

uint32_t takeInt(const uint8_t*& data, size_t& size) {
    uint32_t v = 0;
    for (int i = 0; i < 4 && size > 0; ++i, ++data, --size) v |= uint32_t{*data} << (8 * i);
    return v;
}

void putInt(uint8_t* at, int32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// One record buffer per size, filled with a marker between inputs.
std::vector<uint8_t>& recordFor(size_t sizeIndex) {
    static std::vector<uint8_t> records[3] = {std::vector<uint8_t>(kRecordSizes[0], kUntouched),
                                              std::vector<uint8_t>(kRecordSizes[1], kUntouched),
                                              std::vector<uint8_t>(kRecordSizes[2], kUntouched)};
    return records[sizeIndex];
}

const std::vector<uint8_t>& untouched() {
    static const std::vector<uint8_t> marker(kRecordSizes[2], kUntouched);
    return marker;
}

// Decodes and checks what may be checked whatever the answer: an accepted file is exactly one
// envelope long and its payload is now the record; a rejected one changed only the invalid byte.
// The record is back to the marker afterwards.
bool decodeAndCheck(const uint8_t* file, size_t count, size_t sizeIndex) {
    std::vector<uint8_t>& record = recordFor(sizeIndex);
    const size_t recordSize = record.size();
    const bool valid =
        SaveRecordFile::decode(file, count, record.data(), recordSize, SaveRecordFile::kVersionTag);
    if (valid) {
        check(count == SaveRecordFile::fileSizeFor(recordSize));
        check(record[0] == 0);
        check(std::memcmp(record.data(), file + SaveRecordFile::kHeaderSize, recordSize) == 0);
        std::fill(record.begin(), record.end(), kUntouched);
    } else {
        check(record[0] == 1);
        // Compared in one call: a byte loop here would cost more than the reader itself.
        check(std::memcmp(record.data() + 1, untouched().data() + 1, recordSize - 1) == 0);
        record[0] = kUntouched;
    }
    return valid;
}

// The bytes as a file. When the reader accepts them, the tag and the digest must be right.
void readRaw(const uint8_t* data, size_t size, size_t sizeIndex) {
    if (!decodeAndCheck(data, size, sizeIndex)) return;
    check(std::memcmp(data, SaveRecordFile::kVersionTag.data(), SaveRecordFile::kTagLength) == 0);
    const std::string digest =
        Sha256Digest::hexOf(data + SaveRecordFile::kHeaderSize, kRecordSizes[sizeIndex]);
    check(std::memcmp(data + SaveRecordFile::kTagLength + 4, digest.data(), digest.size()) == 0);
}

// How the envelope is changed, read from the input.
struct EnvelopeChange {
    std::string tag{SaveRecordFile::kVersionTag};
    int32_t digestLength = SaveRecordFile::kDigestLength;
    int32_t payloadLength = 0;
    int lengthChange = 0; // bytes cut from (negative) or added to (positive) the end

    void readFrom(uint8_t control, const uint8_t*& data, size_t& size, size_t recordSize) {
        payloadLength = static_cast<int32_t>(recordSize);
        if ((control & 0x40) && size >= 9) {
            tag.assign(reinterpret_cast<const char*>(data), 9);
            data += 9;
            size -= 9;
        }
        if (control & 0x20) digestLength = static_cast<int32_t>(takeInt(data, size));
        if (control & 0x10) payloadLength = static_cast<int32_t>(takeInt(data, size));
        if (control & 0x08) lengthChange = static_cast<int8_t>(takeInt(data, size) & 0xFF);
    }
    size_t digestChars() const {
        return digestLength >= 0 && digestLength <= 64 ? static_cast<size_t>(digestLength) : 64;
    }
    size_t headerSize() const { return SaveRecordFile::kTagLength + 4 + digestChars() + 4; }
    bool keepsValid(size_t recordSize) const {
        return tag == SaveRecordFile::kVersionTag && digestLength == SaveRecordFile::kDigestLength &&
               payloadLength == static_cast<int32_t>(recordSize) && lengthChange == 0;
    }
    // Writes the header so that it ends at `payload`.
    uint8_t* writeHeader(uint8_t* payload, const std::string& digest) const {
        uint8_t* at = payload - headerSize();
        std::memcpy(at, tag.data(), SaveRecordFile::kTagLength);
        putInt(at + 9, digestLength);
        std::memcpy(at + 13, digest.data(), digestChars());
        putInt(at + 13 + digestChars(), payloadLength);
        return at;
    }
};

constexpr size_t kHeaderRoom = 128;
constexpr size_t kTailRoom = 128;
constexpr uint8_t kTailByte = 0xEE;

// The small records: a payload from the input (zeros after it), hashed for each input.
void readSmallEnvelope(uint8_t control, const uint8_t* data, size_t size, size_t sizeIndex) {
    const size_t recordSize = kRecordSizes[sizeIndex];
    EnvelopeChange change;
    change.readFrom(control, data, size, recordSize);
    static std::vector<uint8_t> buffer(kHeaderRoom + kRecordSizes[1] + kTailRoom);
    uint8_t* payload = buffer.data() + kHeaderRoom;
    std::fill(payload, payload + recordSize, 0);
    std::memcpy(payload, data, std::min(size, recordSize));
    std::fill(payload + recordSize, payload + recordSize + kTailRoom, kTailByte);
    uint8_t* file = change.writeHeader(payload, Sha256Digest::hexOf(payload, recordSize));
    const size_t count =
        static_cast<size_t>(static_cast<int64_t>(payload + recordSize - file) + change.lengthChange);
    const bool expectValid = change.keepsValid(recordSize) && payload[0] == 0;
    check(decodeAndCheck(file, count, sizeIndex) == expectValid);
}

// The game-state record: one payload and its digest made once; the input changes the header, the
// length and at most one payload byte, which is put back afterwards.
void readLargeEnvelope(uint8_t control, const uint8_t* data, size_t size) {
    const size_t recordSize = kRecordSizes[2];
    static std::vector<uint8_t> buffer = [] {
        std::vector<uint8_t> bytes(kHeaderRoom + kRecordSizes[2] + kTailRoom, kTailByte);
        uint32_t state = 1;
        for (size_t i = 0; i < kRecordSizes[2]; ++i) {
            state = state * 1103515245u + 12345u;
            bytes[kHeaderRoom + i] = static_cast<uint8_t>(state >> 24);
        }
        bytes[kHeaderRoom] = 0; // a valid record
        return bytes;
    }();
    uint8_t* payload = buffer.data() + kHeaderRoom;
    static const std::string digest = Sha256Digest::hexOf(payload, recordSize);

    EnvelopeChange change;
    change.readFrom(control, data, size, recordSize);
    const size_t pokeAt = takeInt(data, size) % recordSize;
    const uint8_t pokeBy = size > 0 ? *data : 0;
    payload[pokeAt] ^= pokeBy;
    uint8_t* file = change.writeHeader(payload, digest);
    const size_t count =
        static_cast<size_t>(static_cast<int64_t>(payload + recordSize - file) + change.lengthChange);
    const bool expectValid = change.keepsValid(recordSize) && pokeBy == 0;
    check(decodeAndCheck(file, count, 2) == expectValid);
    payload[pokeAt] ^= pokeBy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t control = data[0];
    ++data;
    --size;
    const size_t sizeIndex = control % 3;
    if ((control & 0x80) == 0)
        readRaw(data, size, sizeIndex);
    else if (sizeIndex < 2)
        readSmallEnvelope(control, data, size, sizeIndex);
    // A whole game-state envelope costs one digest of 332 KB; only one control byte in four of its
    // size builds it, so that most of the run goes to the cheaper cases.
    else if ((control & 0x0C) == 0x0C)
        readLargeEnvelope(control, data, size);
    else
        readSmallEnvelope(control, data, size, control & 1);
    return 0;
}

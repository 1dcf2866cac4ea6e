#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Access to a saved record by payload offset, for the places where the file layout is the
// natural way to name a value (the defaults list, option switches addressed by number).
// Out-of-range offsets read as 0 and are not written, so a wrong number can never reach
// beyond the record.
namespace RecordBytes {

template <class Record>
int32_t int32At(const Record& record, size_t offset) {
    static_assert(std::is_trivially_copyable_v<Record>);
    int32_t value = 0;
    if (offset <= sizeof(Record) && sizeof(Record) - offset >= sizeof value)
        std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof value);
    return value;
}

template <class Record>
void setInt32At(Record& record, size_t offset, int32_t value) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (offset <= sizeof(Record) && sizeof(Record) - offset >= sizeof value)
        std::memcpy(reinterpret_cast<unsigned char*>(&record) + offset, &value, sizeof value);
}

template <class Record>
uint8_t byteAt(const Record& record, size_t offset) {
    static_assert(std::is_trivially_copyable_v<Record>);
    return offset < sizeof(Record) ? reinterpret_cast<const unsigned char*>(&record)[offset] : 0;
}

template <class Record>
void setByteAt(Record& record, size_t offset, uint8_t value) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (offset < sizeof(Record)) reinterpret_cast<unsigned char*>(&record)[offset] = value;
}

template <class Record>
void clearBytes(Record& record, size_t offset, size_t count) {
    static_assert(std::is_trivially_copyable_v<Record>);
    if (offset >= sizeof(Record)) return;
    if (count > sizeof(Record) - offset) count = sizeof(Record) - offset;
    std::memset(reinterpret_cast<unsigned char*>(&record) + offset, 0, count);
}

} // namespace RecordBytes

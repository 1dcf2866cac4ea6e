#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a save file holds, as `name value` lines for people and scripts: the envelope's state and,
// for a game slot or the system save, the figures that tell one file from another.
struct SaveFileInfo {
    enum class Kind { Unknown, Game, System, ReadFlags };

    Kind kind = Kind::Unknown;
    bool tagOk = false;
    bool digestOk = false;
    bool sizeOk = false;
    bool holdsData = false; // the record's own invalid byte is 0
    std::string problem;    // empty when the file is sound
    std::vector<std::pair<std::string, std::string>> lines;

    bool damaged() const { return !problem.empty(); }

    // Inspects the bytes of one file. Never reads outside them.
    static SaveFileInfo inspect(const uint8_t* bytes, size_t count);
};

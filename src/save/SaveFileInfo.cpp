/*
 * Judges one save file's raw bytes against the shared envelope: the tag, the header lengths, the
 * digest and the record's invalid byte, naming the first problem found. The record kind comes from
 * the payload size alone, so an 81-byte header plus 332664 bytes is a game slot. Only a sound game
 * or system file is then copied into a typed record and summarized as name/value lines. A
 * read-flags file gets the envelope lines only.
 */
#include "save/SaveFileInfo.h"

#include "save/GameState.h"
#include "save/ReadFlags.h"
#include "save/SaveRecordFile.h"
#include "save/Sha256Digest.h"
#include "save/SystemSave.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Reads a little-endian int32. inspect passes only offsets inside the header, which it has already
// checked is present.
int32_t readInt32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// Counts frames at 60 to a second, shown as h:mm:ss. For example, 216000 frames give 3600 seconds,
// which shows as "1:00:00". A negative count shows as 0:00:00.
std::string playTime(int64_t frames) {
    const int64_t seconds = frames < 0 ? 0 : frames / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

const char* kindName(SaveFileInfo::Kind kind) {
    switch (kind) {
    case SaveFileInfo::Kind::Game:
        return "game";
    case SaveFileInfo::Kind::System:
        return "system";
    case SaveFileInfo::Kind::ReadFlags:
        return "read-flags";
    default:
        return "unknown";
    }
}

void describeGame(const GameState& g, SaveFileInfo& info) {
    int hired = 0;
    // Only bumon values 1 to 10 count as hired; 0 or any other value is treated as not on staff.
    for (const UnitState& u : g.units) hired += (u.bumon >= 1 && u.bumon <= 10) ? 1 : 0;
    const std::pair<const char*, int64_t> values[] = {
        {"stage", g.stage},
        {"turnsLeft", g.turnsLeft},
        {"dayClock", g.dayClock},
        {"dayPhase", g.dayPhase},
        {"money", g.money},
        {"debt", g.debt},
        {"reputationLevel", g.reputationLevel},
        {"killCount", g.killCount},
    };
    for (const auto& [name, value] : values) info.lines.emplace_back(name, std::to_string(value));
    info.lines.emplace_back("playTime", playTime(g.gameFrameCount));
    info.lines.emplace_back("unitsHired", std::to_string(hired));
    // Who works where: "department:members" for every department with someone in it (10 standby).
    int members[11] = {};
    for (const UnitState& u : g.units)
        if (u.bumon >= 1 && u.bumon <= 10) ++members[u.bumon];
    std::string staff;
    // Departments with nobody are left out, so three people in 1 and two in 10 give "1:3 10:2".
    for (int d = 1; d <= 10; ++d)
        if (members[d] > 0)
            staff += (staff.empty() ? "" : " ") + std::to_string(d) + ":" + std::to_string(members[d]);
    info.lines.emplace_back("staff", staff.empty() ? "-" : staff);
    int64_t goods = 0, materials = 0;
    // Negative stocks add 0 rather than lowering the total.
    for (const GoodsState& s : g.goods) goods += std::max(0, s.stock);
    for (const MaterialState& m : g.materials) materials += std::max(0, m.count);
    info.lines.emplace_back("goodsInStock", std::to_string(goods));
    info.lines.emplace_back("materialsInStock", std::to_string(materials));
}

void describeSystem(const SystemSave& s, SaveFileInfo& info) {
    int unlocked = 0;
    // Each nonzero history byte counts as one unlocked achievement.
    for (uint8_t b : s.historyUnlocked) unlocked += b ? 1 : 0;
    const std::pair<const char*, int64_t> values[] = {
        {"bgmVolume", s.bgmVolume},
        {"seVolume", s.seVolume},
        {"meVolume", s.meVolume},
        {"jingleVolume", s.jingleVolume()},
        {"gameSpeed", s.gameSpeed},
        {"helpTextDelay", s.helpTextDelay},
        {"menusDoNotPause", s.menusDoNotPause},
        {"fullScreen", s.fullScreenWanted() ? 1 : 0},
        {"muteAll", s.muteAll},
        {"showFrameRate", s.showFrameRate},
        {"gamesStarted", s.gamesStarted},
        {"lastSavedSlot", s.lastSavedSlot},
    };
    for (const auto& [name, value] : values) info.lines.emplace_back(name, std::to_string(value));
    info.lines.emplace_back("playTime", playTime(s.systemFrameCount));
    info.lines.emplace_back("achievementsUnlocked", std::to_string(unlocked));
}

} // namespace

SaveFileInfo SaveFileInfo::inspect(const uint8_t* bytes, size_t count) {
    SaveFileInfo info;
    constexpr size_t kHeader = SaveRecordFile::kHeaderSize;
    if (count < kHeader) {
        info.problem = "shorter than the save-file header (" + std::to_string(count) + " bytes)";
        return info;
    }
    // Tag, lengths, kind, digest and data are each judged on their own, so every flag is set even
    // after an earlier check has failed.
    info.tagOk = std::memcmp(bytes, SaveRecordFile::kVersionTag.data(), SaveRecordFile::kTagLength) == 0;
    const int32_t digestLength = readInt32(bytes + SaveRecordFile::kTagLength);
    const int32_t payloadLength =
        readInt32(bytes + SaveRecordFile::kTagLength + 4 + SaveRecordFile::kDigestLength);
    const size_t payloadSize = count - kHeader;
    // digestLength must be exactly 64, and payloadLength must equal the bytes actually after the
    // header. A negative length fails before the cast.
    info.sizeOk = payloadLength >= 0 && static_cast<size_t>(payloadLength) == payloadSize &&
                  digestLength == SaveRecordFile::kDigestLength;
    const uint8_t* payload = bytes + kHeader;
    // Kind follows the real payload size, not the header's payloadLength, so a file whose header
    // lengths are wrong still gets a kind.
    if (payloadSize == sizeof(GameState))
        info.kind = Kind::Game;
    else if (payloadSize == sizeof(SystemSave))
        info.kind = Kind::System;
    else if (payloadSize == sizeof(ReadFlags))
        info.kind = Kind::ReadFlags;
    // The digest is compared with the 64 bytes at offset 13 whatever digestLength says. The size
    // of hexOf's result is checked first, so memcmp cannot run past it.
    const std::string digest = Sha256Digest::hexOf(payload, payloadSize);
    info.digestOk = digest.size() == static_cast<size_t>(SaveRecordFile::kDigestLength) &&
                    std::memcmp(digest.data(), bytes + SaveRecordFile::kTagLength + 4, digest.size()) == 0;
    info.holdsData = payloadSize > 0 && payload[0] == 0;
    info.lines.emplace_back("kind", kindName(info.kind));
    info.lines.emplace_back("tag", info.tagOk ? "ok" : "wrong");
    info.lines.emplace_back("digest", info.digestOk ? "ok" : "wrong");
    // Only the first failing check names the problem, in the order tag, lengths, kind, digest,
    // data.
    if (!info.tagOk)
        info.problem = "the version tag is not " + std::string(SaveRecordFile::kVersionTag);
    else if (!info.sizeOk)
        info.problem = "the lengths in the header do not match the file";
    else if (info.kind == Kind::Unknown)
        info.problem = "a record of " + std::to_string(payloadSize) + " bytes is no save record of the game";
    else if (!info.digestOk)
        info.problem = "the digest does not match the record";
    else if (!info.holdsData)
        info.problem = "the record is marked as holding no data";
    // A damaged file stops here with just the kind, tag and digest lines.
    if (info.damaged()) return info;

    if (info.kind == Kind::Game) {
        // Copies into a heap object, so the payload, which may sit at any alignment, is read as an
        // aligned record without a large stack copy.
        auto record = std::make_unique<GameState>();
        std::memcpy(record.get(), payload, sizeof(GameState));
        describeGame(*record, info);
    } else if (info.kind == Kind::System) {
        auto record = std::make_unique<SystemSave>();
        std::memcpy(record.get(), payload, sizeof(SystemSave));
        describeSystem(*record, info);
    }
    return info;
}

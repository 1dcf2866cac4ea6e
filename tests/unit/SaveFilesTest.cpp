/*
 * Drives the save store and its record file format against a fresh temporary folder for each test.
 * Each record is written inside an envelope of a version tag, a digest length, the payload's hex
 * SHA-256 digest, a payload length and the payload bytes. The tests check that layout and that any
 * damage or mismatch reads as no data, with only the record's invalid byte set. They also cover
 * how game paths map into the save folder, the defaults written for a missing or unreadable system
 * save, and the slot range. The automatic ring of slots 10 to 19 and its log lines are checked,
 * along with failed writes leaving earlier files in place.
 */
#include "platform/FileStore.h"
#include "save/SaveDataBlock.h"
#include "save/SaveRecordFile.h"
#include "save/SaveStore.h"
#include "save/Sha256Digest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// These are the bytes ahead of the payload: a 9-byte tag, a 4-byte digest length, 64 digest
// characters and a 4-byte payload length, 81 in all.
constexpr size_t kHeader = SaveRecordFile::kHeaderSize;

// Each byte is filled from its index as seed + 31·i + i/256, cut to 8 bits, and the record is then
// marked valid. The i/256 term keeps the pattern from repeating every 256 bytes: for seed 1, byte
// 0 is 1 and byte 256 is 2. The record type must have an invalid field.
template <class Record>
void fillPattern(Record& record, uint8_t seed) {
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    for (size_t i = 0; i < sizeof(Record); ++i) bytes[i] = static_cast<uint8_t>(seed + i * 31 + (i >> 8));
    record.invalid = 0;
}

template <class Record>
Bytes bytesOf(const Record& record) {
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof(Record));
}

// memcpy reads the 4-byte field at any offset without alignment concerns, in the machine's byte
// order.
int32_t int32In(const Bytes& file, size_t offset) {
    int32_t v;
    std::memcpy(&v, file.data() + offset, 4);
    return v;
}

void putInt32(Bytes& file, size_t offset, int32_t value) {
    std::memcpy(file.data() + offset, &value, 4);
}

// Turns a UTF-8 literal into a std::string of the same bytes, for comparison with the store's log.
std::string utf8(const char8_t* text) {
    return std::string(reinterpret_cast<const char*>(text));
}

// Every test works in a fresh folder of its own; the save folder inside it is not created
// until something is written.
class SaveFilesTest : public ::testing::Test {
  protected:
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy.
    // Only the root is created; the save folder below it is left for the first write. The store
    // writes its log lines into log_.
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "nuberuka-save-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
        root_ = buffer.data();
        saveDir_ = root_ / "save";
        files_.setRoot(saveDir_.string());
        block_ = std::make_unique<SaveDataBlock>();
        store_ = std::make_unique<SaveStore>(*block_, files_, log_);
    }
    // Owner permissions come back first, because one test makes the save folder read-only and
    // remove_all could not clear it otherwise. Errors are ignored since the folder may never have
    // been created.
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(saveDir_, fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }

    Bytes readFile(const std::string& name) {
        std::ifstream in(saveDir_ / name, std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The stream is closed before the store forgets its listings, so the bytes are complete on
    // disk when the store next looks.
    void writeFile(const std::string& name, const Bytes& bytes) {
        fs::create_directories(saveDir_);
        std::ofstream out(saveDir_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        files_.forgetListings();
    }
    bool exists(const std::string& name) { return fs::exists(saveDir_ / name); }

    // Reads a slot file into a buffer that starts out holding `before`; returns the result.
    bool readSlotInto(GameState& buffer, const std::string& name) {
        return store_->readRecord(&buffer, "save", name, sizeof(GameState), SaveRecordFile::kVersionTag);
    }

    fs::path root_;
    fs::path saveDir_;
    FileStore files_;
    std::unique_ptr<SaveDataBlock> block_;
    std::ostringstream log_;
    std::unique_ptr<SaveStore> store_;
};

// ---- the envelope ----

TEST_F(SaveFilesTest, EachRecordKindRoundTripsInItsEnvelope) {
    // Distinct seeds make the three records differ, so a file written from the wrong record would
    // not match.
    fillPattern(block_->system, 1);
    fillPattern(block_->readFlags, 2);
    fillPattern(block_->game, 3);
    ASSERT_TRUE(store_->saveSystem());
    ASSERT_TRUE(store_->saveReadFlags());
    ASSERT_TRUE(store_->saveSlot(4));

    struct Kind {
        std::string file;
        size_t fileSize;
        Bytes payload;
    };
    // The whole size is checked first, then each header field in order, then the payload bytes
    // from offset 81.
    for (const Kind& kind : {Kind{"savesys.dat", 28877, bytesOf(block_->system)},
                             Kind{"savesysReaded.dat", 882, bytesOf(block_->readFlags)},
                             Kind{"save4.dat", 332745, bytesOf(block_->game)}}) {
        SCOPED_TRACE(kind.file);
        Bytes file = readFile(kind.file);
        ASSERT_EQ(file.size(), kind.fileSize);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 9), "KV7.01.00");
        EXPECT_EQ(int32In(file, 9), 64);
        EXPECT_EQ(std::string(file.begin() + 13, file.begin() + 77),
                  Sha256Digest::hexOf(kind.payload.data(), kind.payload.size()));
        EXPECT_EQ(static_cast<size_t>(int32In(file, 77)), kind.payload.size());
        EXPECT_TRUE(std::equal(kind.payload.begin(), kind.payload.end(), file.begin() + 81));
    }

    // A second store over a fresh block reads everything back, so the round trip goes through the
    // files alone.
    auto loaded = std::make_unique<SaveDataBlock>();
    SaveStore other(*loaded, files_, log_);
    EXPECT_TRUE(other.loadSystem());
    EXPECT_TRUE(other.loadReadFlags());
    auto slot = std::make_unique<GameState>();
    EXPECT_TRUE(other.loadSlotInto(*slot, 4));
    EXPECT_EQ(bytesOf(loaded->system), bytesOf(block_->system));
    EXPECT_EQ(bytesOf(loaded->readFlags), bytesOf(block_->readFlags));
    EXPECT_EQ(bytesOf(*slot), bytesOf(block_->game));
}

TEST_F(SaveFilesTest, OneChangedPayloadByteMakesTheFileNoDataUntilRestored) {
    fillPattern(block_->game, 7);
    ASSERT_TRUE(store_->saveSlot(0));
    const Bytes good = readFile("save0.dat");
    auto buffer = std::make_unique<GameState>();
    // The flips hit the first, second, a middle and the last payload byte. Restoring the good file
    // after each flip shows that the refusal came from that byte alone.
    for (size_t offset : {kHeader, kHeader + 1, kHeader + 326224, good.size() - 1}) {
        SCOPED_TRACE(offset);
        Bytes bad = good;
        bad[offset] ^= 0x01;
        writeFile("save0.dat", bad);
        EXPECT_FALSE(store_->loadSlotInto(*buffer, 0));
        EXPECT_EQ(buffer->invalid, 1);
        writeFile("save0.dat", good);
        EXPECT_TRUE(store_->loadSlotInto(*buffer, 0));
        EXPECT_EQ(buffer->invalid, 0);
    }
}

TEST_F(SaveFilesTest, ARecordStoredAsInvalidIsNoDataDespiteItsRightDigest) {
    // The digest is taken over the payload as stored, invalid byte included, so it matches; the
    // stored invalid flag still makes the record no data.
    fillPattern(block_->game, 9);
    block_->game.invalid = 1;
    ASSERT_TRUE(store_->saveSlot(2));
    Bytes file = readFile("save2.dat");
    ASSERT_EQ(std::string(file.begin() + 13, file.begin() + 77),
              Sha256Digest::hexOf(file.data() + kHeader, file.size() - kHeader));
    auto buffer = std::make_unique<GameState>();
    EXPECT_FALSE(readSlotInto(*buffer, "save2.dat"));
    EXPECT_EQ(buffer->invalid, 1);
}

TEST_F(SaveFilesTest, EveryTagCharacterIsChecked) {
    fillPattern(block_->game, 11);
    ASSERT_TRUE(store_->saveSlot(1));
    const Bytes good = readFile("save1.dat");
    // Each of the nine tag characters in turn becomes X, or Y where it already was X, so every
    // position really changes.
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        Bytes bad = good;
        bad[i] = static_cast<uint8_t>(bad[i] == 'X' ? 'Y' : 'X');
        writeFile("save1.dat", bad);
        auto buffer = std::make_unique<GameState>();
        EXPECT_FALSE(readSlotInto(*buffer, "save1.dat"));
        EXPECT_EQ(buffer->invalid, 1);
    }
    // Reading with another tag rejects the file as well.
    auto buffer = std::make_unique<GameState>();
    writeFile("save1.dat", good);
    // The file itself is good, but a reader expecting a different tag refuses it, while the
    // matching tag succeeds.
    EXPECT_FALSE(store_->readRecord(buffer.get(), "save", "save1.dat", sizeof(GameState), "KV7.01.01"));
    EXPECT_TRUE(store_->readRecord(buffer.get(), "save", "save1.dat", sizeof(GameState), "KV7.01.00"));
}

// A rejected file must leave the record as it was, apart from the invalid byte: the caller may
// be holding a good record there (a slot buffer, or the settings loaded earlier).
TEST_F(SaveFilesTest, DamagedFilesAreNoDataAndLeaveTheRecordUntouched) {
    fillPattern(block_->system, 13);
    ASSERT_TRUE(store_->saveSystem());
    const Bytes good = readFile("savesys.dat");
    const size_t size = sizeof(SystemSave);

    struct Damage {
        std::string name;
        Bytes file;
    };
    std::vector<Damage> cases;
    // The cuts fall inside the tag (1, 8), at its end (9), around the digest length (12, 13),
    // inside and at the end of the digest (50, 76, 77), and around the payload length (80, 81,
    // 82). Two more cut inside the payload.
    for (size_t cut :
         {size_t{0}, size_t{1}, size_t{8}, size_t{9}, size_t{12}, size_t{13}, size_t{50}, size_t{76},
          size_t{77}, size_t{80}, size_t{81}, size_t{82}, good.size() / 2, good.size() - 1})
        cases.push_back({"cut at " + std::to_string(cut), Bytes(good.begin(), good.begin() + cut)});
    Bytes longer = good;
    longer.push_back(0);
    cases.push_back({"one byte appended", longer});
    // Any digest length other than 64 must be refused, including huge, negative and zero ones.
    for (int32_t digestLength : {65, 1000, 0x7FFFFFFF, -1, -64, 63, 0}) {
        Bytes bad = good;
        putInt32(bad, 9, digestLength);
        cases.push_back({"digestLength " + std::to_string(digestLength), bad});
    }
    // The payload lengths tried are one off the record size either way, huge, negative, zero and
    // one.
    for (int64_t payloadLength :
         {int64_t(size) - 1, int64_t(size) + 1, int64_t(0x7FFFFFFF), int64_t(-1), int64_t(0), int64_t(1)}) {
        Bytes bad = good;
        putInt32(bad, 77, static_cast<int32_t>(payloadLength));
        cases.push_back({"payloadLength " + std::to_string(payloadLength), bad});
    }
    // A shorter digest with the rest of the file moved up to match: parses, but cannot pass.
    Bytes shortDigest(good.begin(), good.begin() + 9);
    // The length field says 60 and 60 digest characters follow, so the header parses and only the
    // digest comparison can refuse it.
    shortDigest.resize(13);
    putInt32(shortDigest, 9, 60);
    shortDigest.insert(shortDigest.end(), good.begin() + 13, good.begin() + 73);
    shortDigest.insert(shortDigest.end(), good.begin() + 77, good.end());
    cases.push_back({"digest of 60 characters", shortDigest});

    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        writeFile("savesys.dat", damage.file);
        auto holder = std::make_unique<SaveDataBlock>();
        fillPattern(holder->system, 99);
        // The holder starts with a different pattern. After the refusal only byte 0, set to 1, may
        // differ, so any partial copy of the payload would show.
        const Bytes before = bytesOf(holder->system);
        EXPECT_FALSE(SaveRecordFile::readRecord(&holder->system, files_, "save", "savesys.dat", size,
                                                SaveRecordFile::kVersionTag));
        Bytes after = bytesOf(holder->system);
        EXPECT_EQ(after[0], 1);
        after[0] = before[0];
        EXPECT_TRUE(after == before) << "the record was changed";
        // The same bytes handed to the parser directly are refused as well.
        EXPECT_FALSE(SaveRecordFile::decode(damage.file.data(), damage.file.size(), &holder->system, size,
                                            SaveRecordFile::kVersionTag));
    }
    // The restored good file loads, so each refusal above came from its damage.
    writeFile("savesys.dat", good);
    EXPECT_TRUE(store_->loadSystem());
}

TEST_F(SaveFilesTest, TheParserNeverTrustsTheLengthsItReads) {
    // Envelopes built by hand, not tied to a file size: the lengths promise more than there is.
    auto header = [](int32_t digestLength) {
        Bytes b = {'K', 'V', '7', '.', '0', '1', '.', '0', '0'};
        b.resize(13);
        std::memcpy(b.data() + 9, &digestLength, 4);
        return b;
    };
    ReadFlags record{};
    // The first envelope promises 100 digest characters and supplies them, but ends there. The
    // second promises a 0x7FFFFFFF-byte payload and supplies 10 bytes. The third ends right after
    // the digest length, and the last is empty.
    Bytes longDigest = header(100);
    longDigest.resize(longDigest.size() + 100, 'a');
    Bytes hugePayload = header(64);
    hugePayload.resize(hugePayload.size() + 64, '0');
    hugePayload.resize(hugePayload.size() + 4);
    putInt32(hugePayload, hugePayload.size() - 4, 0x7FFFFFFF);
    hugePayload.resize(hugePayload.size() + 10);
    for (const Bytes& bytes : {longDigest, hugePayload, header(64), Bytes{}}) {
        EXPECT_FALSE(SaveRecordFile::decode(bytes.data(), bytes.size(), &record, sizeof record,
                                            SaveRecordFile::kVersionTag));
        // Each refusal marks the record invalid.
        EXPECT_EQ(record.invalid, 1);
    }
    // The same call on an exact envelope succeeds, so the refusals above are about the lengths.
    ReadFlags stored{};
    // One nonzero flag makes a successful copy visible.
    stored.seenGroup4[299] = 1;
    std::string good = SaveRecordFile::encode(&stored, sizeof stored, SaveRecordFile::kVersionTag);
    EXPECT_TRUE(SaveRecordFile::decode(reinterpret_cast<const uint8_t*>(good.data()), good.size(), &record,
                                       sizeof record, SaveRecordFile::kVersionTag));
    EXPECT_EQ(record.seenGroup4[299], 1);
}

TEST_F(SaveFilesTest, AMissingFileIsNoData) {
    auto buffer = std::make_unique<GameState>();
    EXPECT_FALSE(readSlotInto(*buffer, "save3.dat"));
    EXPECT_EQ(buffer->invalid, 1);
    EXPECT_FALSE(fs::exists(saveDir_)) << "reading must not create the folder";
}

// ---- paths ----

TEST_F(SaveFilesTest, GamePathsNameFilesInTheSaveFolder) {
    // storePath keeps only names under a leading save folder, matched without regard to case and
    // with either slash or a doubled backslash. Another folder, the folder alone, or a .. step
    // give an empty name.
    EXPECT_EQ(SaveRecordFile::storePath("save\\save10.dat"), "save10.dat");
    EXPECT_EQ(SaveRecordFile::storePath("save\\\\savesys.dat"), "savesys.dat");
    EXPECT_EQ(SaveRecordFile::storePath("Save/save0.dat"), "save0.dat");
    EXPECT_EQ(SaveRecordFile::storePath("data\\save0.dat"), "");
    EXPECT_EQ(SaveRecordFile::storePath("save"), "");
    EXPECT_EQ(SaveRecordFile::storePath("save\\..\\escape.dat"), "");

    ReadFlags flags{};
    EXPECT_FALSE(fs::exists(saveDir_));
    // The write creates the missing save folder. A write naming another folder fails and creates
    // nothing, neither inside the save folder nor beside it under the root.
    EXPECT_TRUE(store_->writeRecord("save", "one.dat", &flags, sizeof flags, "KV7.01.00"));
    EXPECT_TRUE(fs::exists(saveDir_ / "one.dat")) << "the save folder is created by the write";
    EXPECT_FALSE(store_->writeRecord("elsewhere", "two.dat", &flags, sizeof flags, "KV7.01.00"));
    EXPECT_FALSE(fs::exists(saveDir_ / "two.dat"));
    EXPECT_FALSE(fs::exists(saveDir_ / "elsewhere"));
    EXPECT_FALSE(fs::exists(root_ / "elsewhere"));
}

// ---- system save and read flags ----

TEST_F(SaveFilesTest, AMissingSystemSaveGetsTheDefaultsWrittenAtOnce) {
    // Non-default values set beforehand show which fields the defaults overwrite and which, like
    // the carry-over choice, they keep.
    SystemSave& s = block_->system;
    s.carryOver[3].epithetChoice = 2; // carry-over survives the defaults
    s.bgmVolume = 99;
    s.muteAll = 1;
    s.fullScreen = 1;
    s.historyUnlocked[5] = 1;
    s.systemFrameCount = 12345;

    // loadSystem returns false for the missing file, yet it leaves a valid record of defaults and
    // writes it out at once.
    EXPECT_FALSE(store_->loadSystem());
    EXPECT_EQ(s.invalid, 0);
    EXPECT_EQ(s.bgmVolume, 40);
    EXPECT_EQ(s.seVolume, 40);
    EXPECT_EQ(s.meVolume, 0);
    EXPECT_EQ(s.muteAll, 0);
    EXPECT_EQ(s.fullScreen, 0);
    EXPECT_EQ(s.gameSpeed, 1);
    EXPECT_EQ(s.menusDoNotPause, 0);
    EXPECT_EQ(s.helpTextDelay, 0);
    EXPECT_EQ(s.systemFrameCount, 0);
    EXPECT_EQ(s.historyUnlocked[5], 0);
    EXPECT_EQ(s.carryOver[3].epithetChoice, 2);
    EXPECT_EQ(s.rightReleaseAction, 3);
    EXPECT_EQ(s.ctrlAction, 4);
    EXPECT_EQ(s.enterAction, 1);
    EXPECT_EQ(s.shiftAction, 1);
    EXPECT_EQ(s.spaceAction, 4);
    EXPECT_EQ(s.command11Action, 2);
    EXPECT_EQ(s.command17Action, 6);
    EXPECT_EQ(s.command18Action, 6);
    EXPECT_EQ(s.command12Action, 4);
    const uint8_t switches[12] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
    EXPECT_EQ(0, std::memcmp(s.optionSwitches, switches, 12));
    // Values at offsets no field names are written too.
    EXPECT_EQ(s.int32At(23864), 1);
    EXPECT_EQ(s.int32At(23900), 2);
    EXPECT_EQ(s.int32At(23908), 7);
    EXPECT_EQ(s.int32At(24048), 5);

    // The defaults are on disk at full size, and a second store loads them back byte for byte.
    ASSERT_EQ(readFile("savesys.dat").size(), 28877u);
    auto again = std::make_unique<SaveDataBlock>();
    SaveStore other(*again, files_, log_);
    EXPECT_TRUE(other.loadSystem());
    EXPECT_EQ(bytesOf(again->system), bytesOf(s));
}

TEST_F(SaveFilesTest, AnInvalidSystemSaveIsKeptAsBadAndReplacedByTheDefaults) {
    block_->system.bgmVolume = 70;
    block_->system.historyUnlocked[9] = 1;
    ASSERT_TRUE(store_->saveSystem());
    const Bytes good = readFile("savesys.dat");
    Bytes damaged = good;
    damaged[kHeader + 24104] ^= 0xFF;
    // Three unreadable files are tried: one payload byte inverted, only the first 100 bytes, and
    // 5000 copies of one byte. Each load fails, the defaults replace the earlier values, and the
    // file is kept as savesys.dat.bad. The defaults written back make the next load succeed
    // without touching the kept copy.
    const Bytes damages[] = {damaged, Bytes(good.begin(), good.begin() + 100), Bytes(5000, 0x5A)};
    for (const Bytes& file : damages) {
        SCOPED_TRACE(file.size());
        writeFile("savesys.dat", file);
        auto fresh = std::make_unique<SaveDataBlock>();
        SaveStore other(*fresh, files_, log_);
        EXPECT_FALSE(other.loadSystem());
        EXPECT_EQ(fresh->system.bgmVolume, 40);
        EXPECT_EQ(fresh->system.historyUnlocked[9], 0);
        EXPECT_EQ(readFile("savesys.dat.bad"), file) << "the unreadable file is kept byte for byte";
        EXPECT_TRUE(other.loadSystem()) << "the defaults were written back";
        EXPECT_EQ(readFile("savesys.dat.bad"), file) << "a valid file leaves the kept one alone";
    }
}

TEST_F(SaveFilesTest, AMissingSystemSaveLeavesNothingBehindAsBad) {
    // A missing file is not unreadable, so no .bad copy is made, only the defaults file.
    EXPECT_FALSE(store_->loadSystem());
    EXPECT_TRUE(exists("savesys.dat"));
    EXPECT_FALSE(exists("savesys.dat.bad"));
}

TEST_F(SaveFilesTest, MissingReadFlagsAreClearedAndWritten) {
    fillPattern(block_->readFlags, 5);
    // Missing read flags are reset to a value-initialized record and written at once as 882 bytes;
    // after that, a single flag round-trips.
    EXPECT_FALSE(store_->loadReadFlags());
    EXPECT_EQ(bytesOf(block_->readFlags), bytesOf(ReadFlags{}));
    EXPECT_EQ(readFile("savesysReaded.dat").size(), 882u);
    block_->readFlags.seenGroup2[7] = 1;
    ASSERT_TRUE(store_->saveReadFlags());
    block_->readFlags.seenGroup2[7] = 0;
    EXPECT_TRUE(store_->loadReadFlags());
    EXPECT_EQ(block_->readFlags.seenGroup2[7], 1);
}

// ---- slots ----

TEST_F(SaveFilesTest, AnEmptySlotGivesAnEmptiedBufferMarkedInvalid) {
    auto buffer = std::make_unique<GameState>();
    fillPattern(*buffer, 21);
    const Bytes before = bytesOf(*buffer);
    // Slot 7 has no file, so invalid is set, the frame count is zeroed and item instance 39's row
    // becomes -1. The unit bytes still hold the earlier pattern, so the buffer is reset only in
    // part.
    EXPECT_FALSE(store_->loadSlotInto(*buffer, 7));
    EXPECT_EQ(buffer->invalid, 1);
    EXPECT_EQ(0, std::memcmp(buffer->units, before.data() + 4, sizeof buffer->units));
    EXPECT_EQ(buffer->gameFrameCount, 0);
    EXPECT_EQ(buffer->itemInstances[39].itemRow, -1);

    // Slot numbers 20 and -1 are outside the range and are refused for both writing and reading,
    // and no file appears.
    EXPECT_FALSE(store_->saveSlot(20));
    EXPECT_FALSE(store_->saveSlot(-1));
    EXPECT_FALSE(exists("save20.dat"));
    EXPECT_FALSE(store_->loadSlotInto(*buffer, 20));
}

// ---- the automatic ring ----

const std::string kRenamed = utf8(u8"ファイル名を変更しました。\n");
const std::string kNotRenamed = utf8(u8"ファイル名を変更できませんでした。\n");

TEST_F(SaveFilesTest, TheRingWithOnlySlot10MovesItTo11AndReportsTheMissingOnes) {
    block_->game.gameFrameCount = 111;
    ASSERT_TRUE(store_->saveSlot(10));
    block_->game.gameFrameCount = 222;
    block_->system.systemFrameCount = 333;

    store_->autoSave();

    // autoSave tries to move each slot n to n + 1 from 18 down to 10 and logs one line per try.
    // That gives eight misses for 18 to 11, then the successful move of 10 to 11. The current game
    // then goes into slot 10, and the system save is written after it.
    std::string expected;
    for (int n = 18; n > 10; --n) expected += kNotRenamed;
    expected += kRenamed;
    EXPECT_EQ(log_.str(), expected);

    auto buffer = std::make_unique<GameState>();
    ASSERT_TRUE(store_->loadSlotInto(*buffer, 11));
    EXPECT_EQ(buffer->gameFrameCount, 111);
    ASSERT_TRUE(store_->loadSlotInto(*buffer, 10));
    EXPECT_EQ(buffer->gameFrameCount, 222);
    for (int n = 12; n <= 19; ++n) EXPECT_FALSE(exists(SaveStore::slotFileName(n))) << n;
    auto system = std::make_unique<SaveDataBlock>();
    SaveStore other(*system, files_, log_);
    ASSERT_TRUE(other.loadSystem()) << "the system save is written after the slot";
    EXPECT_EQ(system->system.systemFrameCount, 333);
}

TEST_F(SaveFilesTest, AFullRingDropsTheOldestSave) {
    for (int n = 10; n <= 19; ++n) {
        block_->game.gameFrameCount = 1000 + n;
        ASSERT_TRUE(store_->saveSlot(n));
    }
    block_->game.gameFrameCount = 5;
    store_->autoSave();

    // With all ten slots filled, every move from 18 down to 10 succeeds. Slot 19's old game is
    // overwritten by slot 18's, slot n ends up holding 1000 + n - 1, and slot 10 gets the new
    // game.
    std::string expected;
    for (int n = 18; n >= 10; --n) expected += kRenamed;
    EXPECT_EQ(log_.str(), expected);
    auto buffer = std::make_unique<GameState>();
    ASSERT_TRUE(store_->loadSlotInto(*buffer, 10));
    EXPECT_EQ(buffer->gameFrameCount, 5);
    for (int n = 11; n <= 19; ++n) {
        ASSERT_TRUE(store_->loadSlotInto(*buffer, n)) << n;
        EXPECT_EQ(buffer->gameFrameCount, 1000 + n - 1) << n;
    }
    // Ten slots and the system save, no temporary files left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(saveDir_), fs::directory_iterator()), 11);
}

// ---- failed writes ----

// The previous file must survive a write that fails half-way: no space, or no way to create the
// new file. The failure is reported to the caller's bool only. Both are brought about with the
// process's own limits (a file-size limit stands for a full disk), which bind root too.
TEST_F(SaveFilesTest, AFailedWriteLeavesThePreviousFileIntact) {
    block_->system.bgmVolume = 55;
    ASSERT_TRUE(store_->saveSystem());
    const Bytes old = readFile("savesys.dat");

    struct Obstacle {
        const char* name;
        int resource;
        rlim_t limit;
    };
    // A 1000-byte file-size limit stops the 28877-byte system save, and a descriptor limit of 0
    // stops any new file from being opened.
    const Obstacle obstacles[] = {
        {"disk full", RLIMIT_FSIZE, 1000},
        {"new file cannot be created", RLIMIT_NOFILE, 0},
    };
    // A write past the file-size limit raises SIGXFSZ; ignored, it fails with EFBIG instead.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    for (const Obstacle& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(obstacle.resource, &saved), 0);
        struct rlimit tight = saved;
        tight.rlim_cur = obstacle.limit;
        block_->system.bgmVolume = 77;
        ASSERT_EQ(::setrlimit(obstacle.resource, &tight), 0);
        const bool written = store_->saveSystem();
        // The limit is lifted right after the save, before readFile and the fresh store need
        // descriptors and room of their own.
        ASSERT_EQ(::setrlimit(obstacle.resource, &saved), 0);
        EXPECT_FALSE(written);
        // The old file is unchanged byte for byte, it still loads with volume 55, and it is the
        // only entry in the folder.
        EXPECT_EQ(readFile("savesys.dat"), old);
        files_.forgetListings();
        auto fresh = std::make_unique<SaveDataBlock>();
        SaveStore other(*fresh, files_, log_);
        EXPECT_TRUE(other.loadSystem());
        EXPECT_EQ(fresh->system.bgmVolume, 55);
        EXPECT_EQ(std::distance(fs::directory_iterator(saveDir_), fs::directory_iterator()), 1)
            << "no temporary file is left behind";
    }
    // Puts back the earlier SIGXFSZ disposition for the rest of the process.
    std::signal(SIGXFSZ, previousHandler);
}

// Someone who can write into the save folder plants links where a temporary file might go. The
// game never writes through them: the files they point at stay as they were.
TEST_F(SaveFilesTest, AWriteNeverFollowsALinkPlantedBesideTheTarget) {
    // The victim file lies outside the save folder, and links to it sit under three names a
    // temporary file might take.
    const fs::path victim = root_ / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_directories(saveDir_);
    for (const char* name : {"savesys.dat.tmp", "savesys.dat.tmp-0", "savesys.dat.bad.tmp"})
        fs::create_symlink(victim, saveDir_ / name);
    files_.forgetListings();

    // Three saves in a row, each with a new volume, must all succeed in spite of the links.
    for (int write = 0; write < 3; ++write) {
        block_->system.bgmVolume = 60 + write;
        ASSERT_TRUE(store_->saveSystem());
    }
    std::ifstream in(victim);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "keep me");
    auto fresh = std::make_unique<SaveDataBlock>();
    SaveStore other(*fresh, files_, log_);
    ASSERT_TRUE(other.loadSystem());
    // The last write, with volume 62, is the one that loads.
    EXPECT_EQ(fresh->system.bgmVolume, 62);
    // The three links and the save itself: every temporary file was renamed or removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(saveDir_), fs::directory_iterator()), 4);
}

TEST_F(SaveFilesTest, AWriteIntoAReadOnlyFolderKeepsTheOldFile) {
    // Root ignores folder permissions, so the write could not be made to fail this way and the
    // test is skipped.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    block_->game.gameFrameCount = 1;
    ASSERT_TRUE(store_->saveSlot(0));
    const Bytes old = readFile("save0.dat");
    // With read and search rights only, the old file stays readable, but nothing can be created or
    // renamed in the folder.
    fs::permissions(saveDir_, fs::perms::owner_read | fs::perms::owner_exec);
    block_->game.gameFrameCount = 2;
    EXPECT_FALSE(store_->saveSlot(0));
    EXPECT_EQ(readFile("save0.dat"), old);
}

TEST_F(SaveFilesTest, AFailedAutoSaveKeepsThePreviousGameInTheRing) {
    block_->game.gameFrameCount = 1;
    store_->autoSave();
    const Bytes previous = readFile("save10.dat");
    // The new slot file cannot be written (this also binds root, unlike a read-only folder).
    ASSERT_TRUE(fs::create_directory(saveDir_ / "save10.dat.tmp"));
    files_.forgetListings();
    block_->game.gameFrameCount = 2;
    store_->autoSave();
    files_.forgetListings();
    // The ring moved the first game to slot 11 before the slot 10 write failed, so that game
    // survives there unchanged.
    EXPECT_EQ(readFile("save11.dat"), previous);
    auto buffer = std::make_unique<GameState>();
    ASSERT_TRUE(store_->loadSlotInto(*buffer, 11));
    EXPECT_EQ(buffer->gameFrameCount, 1);
}

} // namespace

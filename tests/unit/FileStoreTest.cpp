/*
 * Checks the line reader and the file store. The reader tests cover how bytes are cut into lines,
 * how a line longer than the buffer continues, and that a double-byte character is never split.
 * The store tests cover matching Windows-style paths to real files regardless of letter case while
 * staying under the root, and atomic writes that replace a file through a temporary copy.
 * readAllLines calls readLine until atEnd and keeps exactly the returned byte count of each line.
 */
#include "platform/FileStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

std::vector<std::string> readAllLines(const std::string& content, size_t bufferSize) {
    LineReader reader;
    reader.openBytes(bytesOf(content));
    std::vector<std::string> lines;
    std::vector<char> buffer(bufferSize);
    while (!reader.atEnd()) {
        size_t n = reader.readLine(buffer.data(), buffer.size());
        lines.emplace_back(buffer.data(), n);
    }
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, SplitsAtCrLfAndBareLf) {
    EXPECT_EQ(readAllLines("a\tb\r\n\r\nc\nd", 1024), Lines({"a\tb", "", "c", "d"}));
    EXPECT_EQ(readAllLines("x\r\n", 1024), Lines({"x"}));
    // A CR not followed by LF stays inside the line.
    EXPECT_EQ(readAllLines("lone\rcr\r\n", 1024), Lines({"lone\rcr"}));
}

TEST(LineReader, ALineOfBufferSizeMinusOneIsReadWholeAndLongerLinesContinue) {
    // A buffer of 1024 holds 1023 bytes of line: a line of 1023 comes back whole, and one of 1030
    // comes back as 1023 then 7.
    std::string exact(1023, 'a');
    EXPECT_EQ(readAllLines(exact + "\r\nnext\r\n", 1024), Lines({exact, "next"}));

    std::string longer(1030, 'b');
    Lines lines = readAllLines(longer + "\r\n", 1024);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 1023u);
    EXPECT_EQ(lines[1].size(), 7u);
}

TEST(LineReader, NeverSplitsADoubleByteCharacter) {
    // 1022 single bytes then a two-byte character: it does not fit the 1023 bytes and moves on.
    std::string text = std::string(1022, 'a') + "\x95\x5C" + "z";
    LineReader reader;
    reader.openBytes(bytesOf(text));
    char buffer[1024];
    // The reader stops before the two-byte character, returns 1022 and flags the cut; the next
    // call returns those two bytes and z, 3 in all.
    EXPECT_EQ(reader.readLine(buffer, sizeof buffer), 1022u);
    EXPECT_TRUE(reader.lastWasCut());
    EXPECT_EQ(reader.readLine(buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer), "\x95\x5C"
                                   "z");
    EXPECT_FALSE(reader.lastWasCut());
    EXPECT_TRUE(reader.atEnd());
}

TEST(FileStore, ResolvesWindowsPathsWithoutRegardToCase) {
    TempFolder dir;
    std::filesystem::create_directories(dir.file("Data/gadget"));
    std::ofstream(dir.file("Data/gadget/Scene.txt")) << "0\t1\r\n";
    FileStore store(dir.path());
    EXPECT_EQ(store.resolve("data\\GADGET\\scene.TXT"), dir.file("Data/gadget/Scene.txt"));
    // The file holds 0, tab, 1, CR and LF, 5 bytes; a missing file gives -1.
    EXPECT_EQ(store.fileSize("Data\\gadget\\Scene.txt"), 5);
    EXPECT_EQ(store.fileSize("Data\\gadget\\Missing.txt"), -1);
    EXPECT_EQ(store.resolve("Data\\..\\..\\etc\\passwd"), "") << "paths never leave the root";
}

TEST(FileStore, AtomicWriteReplacesTheFileAndCreatesFolders) {
    TempFolder dir;
    FileStore store(dir.path());
    ASSERT_TRUE(store.writeAtomic("save\\a.dat", "first", 5));
    // Case-insensitive matching makes SAVE\a.dat the same file as save\a.dat, so the second write
    // replaces the first.
    ASSERT_TRUE(store.writeAtomic("SAVE\\a.dat", "second!", 7));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(store.readAll("save\\a.dat", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second!");
    // No .tmp file is left beside the target after a write.
    EXPECT_FALSE(std::filesystem::exists(dir.file("save/a.dat.tmp")));

    FileStore deep(dir.file("x/y/z")); // a save folder whose parents do not exist yet
    EXPECT_TRUE(deep.writeAtomic("f.dat", "1", 1));
    EXPECT_EQ(deep.fileSize("f.dat"), 1);

    // A target that cannot be replaced (a folder stands in its place) leaves everything as it was.
    std::filesystem::create_directories(dir.file("save/blocked.dat/inside"));
    EXPECT_FALSE(store.writeAtomic("save\\blocked.dat", "x", 1));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("save/blocked.dat/inside")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("save/blocked.dat.tmp")));
}

} // namespace

// Writes the starting corpus of every fuzz target from the built content pack, so that each
// target starts from the files the game really reads:
//   gadget_table/   each table file, led by the byte that chooses its table, and the same with
//                   its first record line made longer than the loader reads
//   text_helpers/   every distinct table field that holds a "%", a "<br>" or Shift-JIS text
//   event_script/   each event script file
//   read_record/    valid save files of the two small records, and one input per envelope shape
//   vorbis_decoder/ the sound effects and jingles small enough for the decoder's input limit
// Usage: fuzz_seed_maker DATA_DIR OUT_DIR. Fails when DATA_DIR holds no table folder.
#include "data/GadgetTableSet.h"
#include "platform/FileStore.h"
#include "save/SaveRecordFile.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxTextSeeds = 5000;
constexpr uintmax_t kMaxSoundSeedBytes = 16384; // the decoder target's -max_len

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz_seed_maker: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh folder for one target's seeds: seeds of an earlier build that no longer exist go.
fs::path freshFolder(const fs::path& out, const char* name) {
    fs::path folder = out / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

bool worthATextSeed(std::string_view field) {
    if (field.find('%') != std::string_view::npos || field.find("<br>") != std::string_view::npos)
        return true;
    for (char c : field)
        if (isShiftJisLeadByte(static_cast<uint8_t>(c))) return true;
    return false;
}

void addTextSeeds(std::string_view file, std::set<std::string>& texts) {
    size_t start = 0;
    while (start < file.size() && texts.size() < kMaxTextSeeds) {
        size_t end = file.find('\n', start);
        if (end == std::string_view::npos) end = file.size();
        std::string_view line = file.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        size_t fieldStart = 0;
        while (fieldStart <= line.size()) {
            size_t tab = line.find('\t', fieldStart);
            if (tab == std::string_view::npos) tab = line.size();
            std::string_view field = line.substr(fieldStart, tab - fieldStart);
            if (worthATextSeed(field)) texts.emplace(field);
            fieldStart = tab + 1;
        }
    }
}

// Variants of a table file whose first record line runs past the 1023 bytes the loader reads,
// so that the fuzzer starts at the edge instead of having to grow a line there: double-byte
// characters across the limit on an even and on an odd offset (the trail byte of 表 is a
// backslash), and a line whose part past the limit looks like a record of its own.
std::vector<std::string> overLongLineVariants(std::string_view file) {
    size_t start = 0;
    while (start < file.size() && file[start] == '\t') {
        const size_t end = file.find('\n', start);
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
    if (start >= file.size()) return {};
    size_t end = file.find('\n', start);
    if (end == std::string_view::npos) end = file.size();
    if (end > start && file[end - 1] == '\r') --end;
    const std::string_view head = file.substr(0, end);
    const std::string_view tail = file.substr(end);
    std::vector<std::string> variants;
    for (size_t parity = 0; parity < 2; ++parity) {
        std::string line(head);
        if (parity) line += 'x';
        while (line.size() - start < 1100) line += "\x95\x5c";
        variants.push_back(line + std::string(tail));
    }
    std::string fragment(head);
    fragment.append(start + 1023 > fragment.size() ? start + 1023 - fragment.size() : 0, ' ');
    fragment += "0\tfragment\t1\t2\t3";
    variants.push_back(fragment + std::string(tail));
    return variants;
}

void writeSaveSeeds(const fs::path& folder) {
    // Raw files (control byte with the high bit clear picks the record size by its value % 3).
    const size_t smallSizes[] = {801, 28796};
    for (size_t k = 0; k < 2; ++k) {
        std::vector<uint8_t> record(smallSizes[k], 0);
        std::string file(1, static_cast<char>(k));
        file += SaveRecordFile::encode(record.data(), record.size(), SaveRecordFile::kVersionTag);
        writeFile(folder / ("raw-" + std::to_string(smallSizes[k])), file);
        record[0] = 1; // stored as empty: digest right, still no data
        file.resize(1);
        file += SaveRecordFile::encode(record.data(), record.size(), SaveRecordFile::kVersionTag);
        writeFile(folder / ("raw-empty-" + std::to_string(smallSizes[k])), file);
    }
    // Envelopes with a correct digest: the small records as they are and with every field taken
    // from the input, and the game-state record as it is and with one payload byte changed.
    writeFile(folder / "envelope-801", std::string(1, '\x80'));
    writeFile(folder / "envelope-28796", std::string(1, '\x81'));
    std::string everyField("\xF8KV7.01.00", 10);
    everyField += std::string("\x40\x00\x00\x00\x21\x03\x00\x00\x00\x00\x00\x00", 12);
    writeFile(folder / "envelope-fields-801", everyField);
    writeFile(folder / "envelope-332664", std::string("\x8C\x00\x00\x00\x00", 5));
    writeFile(folder / "envelope-332664-poke", std::string("\x8C\x00\x00\x00\x00\x10\x00\x00\x00\x01", 10));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seed_maker DATA_DIR OUT_DIR\n");
        return 2;
    }
    FileStore data(argv[1]);
    if (data.resolve("Data\\gadget").empty()) {
        std::fprintf(stderr, "fuzz_seed_maker: no built content in %s (build the game first: make build)\n",
                     argv[1]);
        return 1;
    }
    const fs::path out(argv[2]);

    const fs::path tableSeeds = freshFolder(out, "gadget_table");
    std::set<std::string> texts;
    const std::span<const GadgetTable> tables = GadgetTableSet::tables();
    for (size_t id = 0; id < tables.size(); ++id) {
        std::vector<uint8_t> bytes;
        if (!data.readAll(tables[id].gamePath(), bytes)) continue;
        std::string file(1, static_cast<char>(id));
        file.append(bytes.begin(), bytes.end());
        writeFile(tableSeeds / tables[id].name, file);
        const std::vector<std::string> variants = overLongLineVariants(std::string_view(file).substr(1));
        for (size_t k = 0; k < variants.size(); ++k)
            writeFile(tableSeeds / (std::string(tables[id].name) + "-long-" + std::to_string(k)),
                      file.substr(0, 1) + variants[k]);
        addTextSeeds(std::string_view(file).substr(1), texts);
    }

    const fs::path eventSeeds = freshFolder(out, "event_script");
    if (std::string events = data.resolve("Data\\event"); !events.empty())
        for (const fs::directory_entry& entry : fs::directory_iterator(events))
            if (entry.is_regular_file()) {
                fs::copy_file(entry.path(), eventSeeds / entry.path().filename());
                addTextSeeds(readFile(entry.path()), texts);
            }

    const fs::path textSeeds = freshFolder(out, "text_helpers");
    size_t number = 0;
    for (const std::string& text : texts) writeFile(textSeeds / ("text-" + std::to_string(number++)), text);

    writeSaveSeeds(freshFolder(out, "read_record"));

    const fs::path soundSeeds = freshFolder(out, "vorbis_decoder");
    for (const char* folder : {"resource\\se", "resource\\me"}) {
        std::string sounds = data.resolve(folder);
        if (sounds.empty()) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(sounds))
            if (entry.is_regular_file() && entry.path().extension() == ".ogg" &&
                entry.file_size() <= kMaxSoundSeedBytes)
                fs::copy_file(entry.path(), soundSeeds / entry.path().filename());
    }
    std::printf("fuzz seeds: %zu tables, %zu texts, in %s\n", tables.size(), texts.size(), out.c_str());
    return 0;
}

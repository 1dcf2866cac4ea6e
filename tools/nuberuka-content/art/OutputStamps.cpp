/*
 * Keeps the stamp table, a map from data-relative path to the hash its inputs had when it was last
 * written. The constructor loads it from a tab-separated file, upToDate queries it, record updates
 * it and save writes it back. The static hashes make those values by chaining FNV-1a runs through
 * the seed.
 */
#include "OutputStamps.h"

#include <fstream>

#include "ArtSourceHash.h"
#include <sstream>
#include <vector>

OutputStamps::OutputStamps(std::filesystem::path dataDir, const std::filesystem::path& stampDir,
                           const std::string& name)
    : dataDir_(std::move(dataDir)), file_(stampDir / (name + ".tsv")) {
    std::ifstream in(file_);
    std::string line;
    // Each line is "path<TAB>hex"; a missing stamp file reads as empty, lines without a tab are
    // skipped, and a later duplicate wins.
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        stamps_[line.substr(0, tab)] = std::strtoull(line.c_str() + tab + 1, nullptr, 16);
    }
}

bool OutputStamps::upToDate(const std::string& relativePath, uint64_t hash) const {
    auto it = stamps_.find(relativePath);
    if (it == stamps_.end() || it->second != hash) return false;
    std::error_code ec;
    // A matching hash is not enough, because a deleted output must be made again.
    return std::filesystem::exists(dataDir_ / relativePath, ec);
}

bool OutputStamps::save(std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path part = file_;
    part += ".part";
    {
        // Writing to ".part" and renaming leaves the previous table whole if the save is cut
        // short, and the map's sorted order keeps the file stable.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        for (const auto& [path, hash] : stamps_) {
            char text[32];
            std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
            out << path << '\t' << text << '\n';
        }
        if (!out) {
            error = "cannot write " + part.string();
            return false;
        }
    }
    std::filesystem::rename(part, file_, ec);
    if (ec) {
        error = "cannot write " + file_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

uint64_t OutputStamps::hash(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

uint64_t OutputStamps::hashFile(const std::filesystem::path& path, uint64_t seed) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(1 << 16);
    uint64_t h = seed;
    // Chaining chunk hashes through the seed equals hashing the whole file at once, since FNV-1a
    // works byte by byte; a file that cannot be opened returns the seed unchanged.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        h = hash(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())), h);
    }
    return h;
}

uint64_t OutputStamps::generatorHash() {
    return NUBERUKA_ART_SOURCE_HASH;
}

/*
 * Keeps the data tree in step with what one run produces. The constructor loads the last run's
 * manifest (path, TAB, input key) from the cache folder into previous_. During the run, write,
 * isFresh and remember fill current_ with every path this run accounts for. finish then deletes
 * each previous path missing from current_ and saves current_ as the new manifest. Any output
 * therefore has to pass through write or isFresh before finish, or it is removed.
 */
#include "OutputTree.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

OutputTree::OutputTree(std::filesystem::path dataDir, std::filesystem::path cacheDir)
    : dataDir_(std::move(dataDir)), manifestPath_(std::move(cacheDir) / "content-outputs.tsv") {
    // A missing manifest leaves the stream failed and previous_ empty, so on a first run nothing
    // counts as fresh; lines without a TAB are ignored.
    std::ifstream in(manifestPath_);
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        previous_[line.substr(0, tab)] = line.substr(tab + 1);
    }
}

std::string OutputTree::hashKey(std::string_view bytes) {
    // Starts from the FNV-1a offset basis and, for each byte, XORs and then multiplies by the
    // 64-bit FNV prime; the 17-char buffer holds the 16 hex digits and the terminator.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool OutputTree::write(const std::string& relativePath, std::string_view bytes, std::string& error) {
    std::filesystem::path path = dataDir_ / relativePath;
    // "-" marks a path with no input key; a key already set by isFresh or remember is kept rather
    // than overwritten.
    if (!current_.count(relativePath)) current_[relativePath] = "-";
    std::error_code ec;
    // The size test skips reading files that cannot match; equal bytes leave the file untouched,
    // so its time stays as it was.
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == bytes.size()) {
        std::ifstream in(path, std::ios::binary);
        std::string existing(bytes.size(), '\0');
        in.read(existing.data(), static_cast<std::streamsize>(existing.size()));
        if (in && existing == bytes) {
            ++unchanged_;
            return true;
        }
    }
    std::filesystem::create_directories(path.parent_path(), ec);
    // The bytes go to path.part and are renamed over the target, so a failed write returns before
    // the real file is touched.
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot write " + path.string() + ": " + ec.message();
        return false;
    }
    ++written_;
    return true;
}

bool OutputTree::isFresh(const std::string& relativePath, const std::string& inputKey) {
    auto it = previous_.find(relativePath);
    std::error_code ec;
    if (it == previous_.end() || it->second != inputKey ||
        !std::filesystem::is_regular_file(dataDir_ / relativePath, ec))
        return false;
    // Recording the key keeps the file out of finish's removal and carries it into the next
    // manifest.
    current_[relativePath] = inputKey;
    ++unchanged_;
    return true;
}

void OutputTree::remember(const std::string& relativePath, const std::string& inputKey) {
    current_[relativePath] = inputKey;
}

bool OutputTree::finish(std::string& error) {
    std::error_code ec;
    for (const auto& [path, key] : previous_)
        if (!current_.count(path)) std::filesystem::remove(dataDir_ / path, ec);
    std::filesystem::create_directories(manifestPath_.parent_path(), ec);
    std::ofstream out(manifestPath_, std::ios::trunc);
    // std::map writes the manifest sorted by path.
    for (const auto& [path, key] : current_) out << path << '\t' << key << '\n';
    if (!out) {
        error = "cannot write " + manifestPath_.string();
        return false;
    }
    // A later finish then compares against this run's record.
    previous_ = current_;
    return true;
}

/*
 * Maps the game's relative paths onto a real folder. Each path is split into components, and each
 * component is looked up first by its exact name, then case-insensitively in a cached directory
 * listing, so resolve gives a path only when every component exists. Writes resolve what exists
 * and keep the rest as written, and writeAtomic goes through a new temporary file, fsync and
 * rename. Calls that create, remove or rename entries drop the listing cache. LineReader cuts
 * lines out of the bytes read from a store.
 */
#include "platform/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both separators split the path. Empty and "." components are dropped, and ".." is kept so that
// callers can refuse it. For example, "Data\./gadget" gives Data, gadget.
std::vector<std::string> splitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty() && current != ".") parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() && current != ".") parts.push_back(current);
    return parts;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Creates a new file beside target under a name nobody else holds ("target.tmp-<pid>-<n>-<x>")
// and opens it for writing. O_EXCL makes the creation fail on anything already there, a link
// planted in advance included, so the data never goes anywhere but into a file of our own.
int createUniqueTemporary(const std::string& target, std::string& temp) {
    // Counts up across calls, so names made at the same clock reading still differ.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 64; ++attempt) {
        struct timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u-%lx", static_cast<long>(::getpid()), ++counter,
                      static_cast<unsigned long>(now.tv_nsec) ^
                          (static_cast<unsigned long>(now.tv_sec) << 20));
        temp = target + suffix;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name clash leads to another try. Any other open error returns -1 at once, and
        // after 64 clashes the call gives up.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        // write may take fewer bytes than asked, so the loop resumes after them. An interrupted
        // call is retried, and any other error fails.
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

FileStore::FileStore(std::string root) {
    setRoot(std::move(root));
}

void FileStore::setRoot(std::string root) {
    if (root.empty()) root = ".";
    root_ = std::move(root);
    forgetListings();
}

void FileStore::forgetListings() const {
    std::lock_guard<std::mutex> lock(listingsMutex_);
    listings_.clear();
}

std::string FileStore::findEntry(const std::string& dir, const std::string& name) const {
    {
        std::string exact = joinPath(dir, name);
        struct stat st {};
        // An exact match on disk wins and is returned as asked, without reading a listing.
        if (::stat(exact.c_str(), &st) == 0) return name;
    }
    std::lock_guard<std::mutex> lock(listingsMutex_);
    auto it = listings_.find(dir);
    if (it == listings_.end()) {
        std::vector<std::string> names;
        // A folder that cannot be opened is cached with an empty list, so later lookups in it fail
        // until the cache is dropped.
        if (DIR* d = ::opendir(dir.c_str())) {
            while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
            ::closedir(d);
        }
        it = listings_.emplace(dir, std::move(names)).first;
    }
    for (const std::string& entry : it->second)
        if (::strcasecmp(entry.c_str(), name.c_str()) == 0) return entry;
    return {};
}

std::string FileStore::resolve(std::string_view gamePath) const {
    std::string current = root_;
    for (const std::string& part : splitComponents(gamePath)) {
        if (part == "..") return {}; // the game never leaves its folder
        std::string found = findEntry(current, part);
        if (found.empty()) return {};
        current = joinPath(current, found);
    }
    return current;
}

std::string FileStore::resolveForWrite(std::string_view gamePath) const {
    std::string current = root_;
    // Once a component is missing, the later ones cannot exist either, so they are appended as
    // written without lookups. For example, "Save\new\a.dat" with only "save" on disk gives
    // root/save/new/a.dat.
    bool existing = true;
    for (const std::string& part : splitComponents(gamePath)) {
        if (part == "..") return {};
        std::string found = existing ? findEntry(current, part) : std::string();
        if (found.empty()) {
            existing = false;
            found = part;
        }
        current = joinPath(current, found);
    }
    return current;
}

int64_t FileStore::fileSize(std::string_view gamePath) const {
    std::string path = resolve(gamePath);
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool FileStore::readAll(std::string_view gamePath, std::vector<uint8_t>& out) const {
    out.clear();
    std::string path = resolve(gamePath);
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool FileStore::createFolder(std::string_view gamePath) {
    std::string current = root_;
    bool existing = true;
    for (const std::string& part : splitComponents(gamePath)) {
        if (part == "..") return false;
        std::string found = existing ? findEntry(current, part) : std::string();
        if (found.empty()) {
            existing = false;
            found = part;
        }
        current = joinPath(current, found);
        // Each level is made only when it is not already a folder, and EEXIST from mkdir counts as
        // success.
        if (!isDirectory(current)) {
            if (::mkdir(current.c_str(), 0755) != 0 && errno != EEXIST) return false;
            // The new folder is in no cached listing, so the cache is dropped.
            forgetListings();
        }
    }
    return true;
}

bool FileStore::writeAtomic(std::string_view gamePath, const void* data, size_t size) {
    std::vector<std::string> parts = splitComponents(gamePath);
    if (parts.empty()) return false;
    std::string folder;
    // All components but the last form the folder path; for example, "a\b\c.dat" gives "a/b/".
    for (size_t i = 0; i + 1 < parts.size(); ++i) folder += parts[i] + "/";
    if (!folder.empty() && !createFolder(folder)) return false;
    if (!isDirectory(root_)) {
        std::error_code ec;
        std::filesystem::create_directories(root_, ec); // the save folder may be several levels deep
        if (!isDirectory(root_)) return false;
    }

    std::string target = resolveForWrite(gamePath);
    if (target.empty()) return false;
    std::string temp;
    int fd = createUniqueTemporary(target, temp);
    if (fd < 0) return false;
    bool ok = writeFully(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    // close runs even when the write failed, so the descriptor is released. A failure of close
    // also fails the write.
    ok = (::close(fd) == 0) && ok;
    // On any failure the temporary is unlinked, and the target keeps its old contents.
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // The target may be a new name that is absent from the cached listing.
    forgetListings();
    return true;
}

bool FileStore::remove(std::string_view gamePath) {
    std::string path = resolve(gamePath);
    if (path.empty()) return false;
    forgetListings();
    return ::unlink(path.c_str()) == 0;
}

bool FileStore::rename(std::string_view fromPath, std::string_view toPath) {
    std::string from = resolve(fromPath);
    if (from.empty()) return false;
    // The destination may not exist yet, so it is resolved for writing. Its missing folders are
    // not created.
    std::string to = resolveForWrite(toPath);
    if (to.empty()) return false;
    forgetListings();
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool LineReader::open(const FileStore& store, std::string_view gamePath) {
    close();
    return store.readAll(gamePath, data_);
}

void LineReader::openBytes(std::vector<uint8_t> bytes) {
    data_ = std::move(bytes);
    pos_ = 0;
    lastCut_ = false;
}

size_t LineReader::readLine(char* buffer, size_t bufferSize) {
    lastCut_ = false;
    // A zero-size buffer gets nothing written, not even the NUL.
    if (bufferSize == 0) return 0;
    size_t limit = bufferSize - 1;
    size_t copied = 0;
    while (pos_ < data_.size()) {
        uint8_t b = data_[pos_];
        if (b == '\n') {
            ++pos_;
            break;
        }
        // A CR not followed by LF is copied as an ordinary byte.
        if (b == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') {
            pos_ += 2;
            break;
        }
        // A lead byte counts as two bytes only when a trail byte follows that is not a line end,
        // so a broken character cannot swallow the line end.
        size_t width = (isShiftJisLeadByte(b) && pos_ + 1 < data_.size() && data_[pos_ + 1] != '\r' &&
                        data_[pos_ + 1] != '\n')
                           ? 2
                           : 1;
        // The line end is left unread, so the next call continues the same line. For example, with
        // bufferSize 4, "ab" followed by a double-byte character returns "ab". A line of exactly
        // limit bytes is not cut.
        if (copied + width > limit) {
            lastCut_ = true;
            break;
        }
        for (size_t i = 0; i < width; ++i) buffer[copied++] = static_cast<char>(data_[pos_++]);
    }
    buffer[copied] = '\0';
    return copied;
}

void LineReader::close() {
    data_.clear();
    data_.shrink_to_fit();
    pos_ = 0;
    lastCut_ = false;
}

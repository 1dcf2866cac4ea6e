#include "app/DataPaths.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path executableFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) self = fs::absolute(argv0, ec);
    return self.parent_path();
}

} // namespace

namespace DataPaths {

std::string findDataRoot(const std::string& requested, const char* argv0, std::string& error) {
    if (!requested.empty()) {
        if (!isDirectory(requested)) {
            error = "the data folder '" + requested + "' does not exist";
            return {};
        }
        return requested;
    }
    fs::path exeFolder = executableFolder(argv0);
    for (const fs::path& candidate : {exeFolder / "data", exeFolder / ".." / "share" / "nuberuka" / "data"}) {
        if (isDirectory(candidate)) return candidate.lexically_normal().string();
    }
    return ".";
}

std::string findSaveFolder(const std::string& requested, const std::string& dataRoot) {
    if (!requested.empty()) return requested;
    if (::access(dataRoot.c_str(), W_OK) == 0) return (fs::path(dataRoot) / "save").string();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        base = fs::temp_directory_path();
    }
    return (base / "nuberuka" / "save").string();
}

} // namespace DataPaths

/*
 * Finds the game's data tree and its save folder from the command line, the program's own location
 * and the environment. findDataRoot checks an explicit folder when one is given; otherwise it
 * walks the candidates from dataCandidates in order, takes the first that passes holdsTables, and
 * gathers a line for each miss. saveFolder picks a base from the requested folder, XDG_DATA_HOME,
 * HOME or the account's home, and prepareSaveFolder then creates that folder and checks it can be
 * written. Failures come back as an empty string or false with a message in error, not as
 * exceptions.
 */
#include "app/DataPaths.h"

#include "platform/FileStore.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The error_code overload keeps a missing or unreadable path from throwing; such a path simply
// reads as not a folder.
bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string executableFolder(const char* argv0) {
    std::error_code ec;
    // /proc/self/exe names the running binary even when it was started through a relative path or
    // a symlink. When it cannot be read, argv0 made absolute is used instead. When both fail, the
    // folder comes out empty and the "data" candidate resolves against the working folder.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) self = fs::absolute(argv0, ec);
    return self.parent_path().string();
}

std::string workingFolder() {
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    // Falls back to "." when the current folder cannot be read, so the working-folder candidate
    // still has a path.
    return ec ? std::string(".") : here.string();
}

// A path the XDG rules accept: set, not empty, absolute.
bool usableBase(const std::string& value) {
    // An exported but empty variable counts as unset and falls through to the next choice in
    // saveFolder.
    return !value.empty() && value.front() == '/';
}

const char* kHowToBuild = "Build the data with 'make run' in the source folder (it writes build/data next to "
                          "build/nuberuka), or name a data folder with --data DIR.";

} // namespace

namespace DataPaths {

bool holdsTables(const std::string& folder) {
    if (!isDirectory(folder)) return false;
    // The table path is named in the data tree's own backslash form and resolved through
    // FileStore; an empty result means nothing matched.
    std::string tables = FileStore(folder).resolve("Data\\gadget");
    return !tables.empty() && isDirectory(tables);
}

std::vector<Place> dataCandidates(const std::string& executableFolder, const std::string& workingFolder) {
    fs::path exe(executableFolder);
    // Order decides which tree wins: a build's own data beats an installed copy, and the working
    // folder comes last. lexically_normal folds the "..", so /usr/bin/../share becomes /usr/share.
    return {
        {(exe / "data").lexically_normal().string(), "next to the program"},
        {(exe / ".." / "share" / "nuberuka").lexically_normal().string(), "installed data"},
        {fs::path(workingFolder).lexically_normal().string(), "working folder"},
    };
}

std::string findDataRoot(const std::string& requested, const std::string& executableFolder,
                         const std::string& workingFolder, std::string& error) {
    // An explicit folder is never swapped for a searched one: a wrong --data fails with its own
    // reason.
    if (!requested.empty()) {
        if (!isDirectory(requested)) {
            error = "the data folder '" + requested + "' does not exist.\n" + kHowToBuild;
            return {};
        }
        if (!holdsTables(requested)) {
            error = "the data folder '" + requested +
                    "' holds no table folder Data/gadget: it is not a data "
                    "tree of the game.\n" +
                    kHowToBuild;
            return {};
        }
        return requested;
    }
    std::string looked;
    for (const Place& place : dataCandidates(executableFolder, workingFolder)) {
        if (holdsTables(place.path)) return place.path;
        // Each miss says whether the folder is absent or present without its tables.
        looked += "  " + place.path + " (" + place.role +
                  "): " + (isDirectory(place.path) ? "no table folder Data/gadget" : "not there") + "\n";
    }
    error = "no game data found. Looked in:\n" + looked + kHowToBuild;
    return {};
}

std::string findDataRoot(const std::string& requested, const char* argv0, std::string& error) {
    return findDataRoot(requested, executableFolder(argv0), workingFolder(), error);
}

Environment Environment::ofProcess() {
    Environment environment;
    // Unset variables leave their fields empty, which usableBase later treats as not usable.
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) environment.xdgDataHome = xdg;
    if (const char* home = std::getenv("HOME")) environment.home = home;
    // The password entry supplies a home for a process started without HOME; a null entry or null
    // pw_dir leaves the field empty.
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
        environment.accountHome = account->pw_dir;
    return environment;
}

std::string saveFolder(const std::string& requested, const Environment& environment) {
    // A requested folder is returned as given, without the absolute-path test that the environment
    // values must pass.
    if (!requested.empty()) return requested;
    fs::path base;
    if (usableBase(environment.xdgDataHome)) {
        base = environment.xdgDataHome;
    } else if (usableBase(environment.home)) {
        base = fs::path(environment.home) / ".local" / "share";
    } else if (usableBase(environment.accountHome)) {
        base = fs::path(environment.accountHome) / ".local" / "share";
    } else {
        // Empty when no base is absolute; callers must treat this as no save folder.
        return {};
    }
    return (base / "nuberuka" / "save").lexically_normal().string();
}

std::string oldSaveFolder(const std::string& dataRoot) {
    return (fs::path(dataRoot) / "save").string();
}

bool prepareSaveFolder(const std::string& folder, std::string& error) {
    std::error_code ec;
    // The result of create_directories is not tested on its own: the directory test below decides,
    // and ec only adds its message.
    fs::create_directories(folder, ec);
    if (!isDirectory(folder)) {
        error = "cannot create the save folder '" + folder + "'" +
                (ec ? ": " + ec.message() : std::string()) +
                ".\nName a folder the game may write with --save-dir DIR.";
        return false;
    }
    // Write permission is needed to create files and search permission to reach them.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "the save folder '" + folder +
                "' cannot be written.\nName a folder the game may write with "
                "--save-dir DIR.";
        return false;
    }
    return true;
}

} // namespace DataPaths

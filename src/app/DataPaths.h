#pragma once
#include <string>
#include <vector>

// Where the game finds its data and keeps its saves.
//
// Saves live in the player's data folder ($XDG_DATA_HOME/nuberuka/save), never inside the data
// tree or a build folder, so that rebuilding or reinstalling the game cannot take them away.
namespace DataPaths {

// A place where a data tree may be, with what it is to the player (for messages).
struct Place {
    std::string path;
    std::string role;
};

// True when the folder holds the table folder Data/gadget (either case), the part of a data
// tree without which the game has nothing to show.
bool holdsTables(const std::string& folder);

// The places searched when no --data is given, in order: "data" next to the executable (a
// build folder), the installed layout (bin/../share/nuberuka), the working folder.
std::vector<Place> dataCandidates(const std::string& executableFolder, const std::string& workingFolder);

// The data root: the --data folder, else the first candidate that holds the tables. Empty with
// a message in error (naming every place looked at and how to build the data) when the --data
// folder does not exist or lacks its tables, or when no candidate holds them.
std::string findDataRoot(const std::string& requested, const std::string& executableFolder,
                         const std::string& workingFolder, std::string& error);
// The same for this process: the executable's own folder and the working folder.
std::string findDataRoot(const std::string& requested, const char* argv0, std::string& error);

// What the save folder is chosen from.
struct Environment {
    std::string xdgDataHome; // $XDG_DATA_HOME
    std::string home;        // $HOME
    std::string accountHome; // the home folder of the user's account, for a process without HOME
    static Environment ofProcess();
};

// The save folder: --save-dir, else $XDG_DATA_HOME/nuberuka/save, else
// $HOME/.local/share/nuberuka/save (the account's home when HOME is unset). Relative
// XDG_DATA_HOME and HOME values are ignored, as the XDG rules ask. Empty when there is no home.
std::string saveFolder(const std::string& requested, const Environment& environment);

// Where saves were kept before they moved to the player's data folder: "save" in the data root.
std::string oldSaveFolder(const std::string& dataRoot);

// Creates the save folder with its parents and checks that files can be written in it; false
// with a message in error otherwise.
bool prepareSaveFolder(const std::string& folder, std::string& error);

} // namespace DataPaths

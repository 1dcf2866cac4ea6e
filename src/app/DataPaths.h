#pragma once
#include <string>

// Where the game finds its data and keeps its saves.
namespace DataPaths {
// The data root: the --data folder, else the data installed next to the executable, else the
// working folder. Empty with a message in error when the --data folder does not exist.
std::string findDataRoot(const std::string& requested, const char* argv0, std::string& error);
// The folder of the save files: --save-dir, else "save" in the data root when it can be
// written, else $XDG_DATA_HOME/nuberuka/save (~/.local/share/nuberuka/save).
std::string findSaveFolder(const std::string& requested, const std::string& dataRoot);
} // namespace DataPaths

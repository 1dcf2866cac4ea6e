#pragma once
#include <iosfwd>
#include <string>
#include <vector>

class FileStore;

// Brings the saves of the folder where older versions kept them (inside the data tree) into
// the player's save folder. It copies and never moves: the old files stay where they were, so
// going back to an older version loses nothing.
class OldSaveCopier {
  public:
    // The names of every file the game saves: the system save, the read flags, the slots.
    static std::vector<std::string> saveFileNames();

    // When the current folder holds none of the save files and the old folder holds some,
    // copies each of them byte for byte through the atomic write and says so once on out;
    // failures go to errors. Does nothing otherwise. Returns the number of files copied.
    static int copyOnce(const FileStore& oldFolder, FileStore& currentFolder, std::ostream& out,
                        std::ostream& errors);
};

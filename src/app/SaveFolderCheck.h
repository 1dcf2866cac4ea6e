#pragma once
#include <array>
#include <string>

class FileStore;

// Looks over the save folder during soak runs: every file the game wrote must load, and a
// system save once there must stay there. Files that were already damaged when the run began
// are the player's, not the run's, and are left out.
class SaveFolderCheck {
  public:
    static constexpr int kFiles = 22; // the system save, the read flags, twenty slots

    explicit SaveFolderCheck(const FileStore& folder);

    // Notes what the folder holds before the run.
    void begin();
    // Returns false with a message in problem() when a file is now damaged or the system save
    // is gone.
    bool check();
    const std::string& problem() const { return problem_; }
    int checks() const { return checks_; }

  private:
    static std::string fileName(int i);
    // Empty when sound (or absent), else why not.
    std::string damageOf(const std::string& name, bool& exists) const;

    const FileStore& folder_;
    std::array<bool, kFiles> damagedAtStart_{};
    bool systemSeen_ = false;
    std::string problem_;
    int checks_ = 0;
};

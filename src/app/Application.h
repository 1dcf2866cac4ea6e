#pragma once
#include "app/GameOptions.h"
#include "app/InputScript.h"
#include "app/ScreenTargets.h"
#include "platform/RawInput.h"

#include <memory>
#include <string>

struct GameSystems;
class Platform;
class FileStore;
class SaveStore;
class MonkeyInput;
class AutoPlayer;

// The program's heartbeat: start-up in its fixed order, the logo, the paced main loop with
// the two global keys, and the soft reset.
class Application {
  public:
    Application(GameSystems& systems, FileStore& data, SaveStore& saves, const GameOptions& options);
    ~Application();

    // Start-up steps before the window exists: the system save, the read flags and an empty
    // game state.
    void loadSaves();
    // Whether the saved settings ask for full screen (read once, at start-up).
    bool fullScreenRequested() const;

    // Everything after the window exists; returns the process exit code.
    int run(Platform& platform);

    // Pieces of the loop, public for tests.
    void startUp(Platform& platform);
    // One main-loop iteration; false when the loop ends.
    bool frame();
    void softReset();
    int loopFrame() const { return loopFrame_; }
    // SHA-256 of the game state and the system save, for replay checks.
    std::string stateDigest() const;
    // Scripted input replaces the devices (from --input, or set by tests).
    void setInputScript(const InputScript& script) {
        script_ = script;
        scripted_ = true;
    }

  private:
    // The main loop with the soak checks; returns the exit code.
    int runSoak();
    void paceFrame();
    void timedStep(const char* name, int startMs);
    void fadeLogoIn(int logo);
    void fadeLogoOut(int logo);
    void presentFrame(int frameNumber);
    void sampleInput();

    GameSystems& sys_;
    FileStore& data_;
    SaveStore& saves_;
    GameOptions options_;
    Platform* platform_ = nullptr;

    int lastFrameStart_ = 0;
    int muteKeyCooldown_ = 0;
    char logLine_[200] = {};
    int loopFrame_ = 0;
    bool titleInputLogged_ = false;

    bool scripted_ = false;
    InputScript script_;
    InputRecorder recorder_;
    RawInput input_{};
    // Input made inside the program: random (--monkey) or the built-in player (--autoplay).
    std::unique_ptr<MonkeyInput> monkey_;
    std::unique_ptr<AutoPlayer> autoPlayer_;
    ScreenTargets targets_;
};

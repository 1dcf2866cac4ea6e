#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the command line asks of a run. A normal start needs none of it; the options serve
// tests, benchmarks and replays.
struct GameOptions {
    struct Screenshot {
        int frame = 0; // main-loop frame; the logo frames are numbered -130..-1
        std::string path;
    };

    bool headless = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    int frames = -1; // stop after this many main-loop frames; -1 runs until the game ends
    std::string inputScript;
    std::string recordPath;
    std::vector<Screenshot> screenshots;
    std::string dataDir;
    std::string saveDir;
    bool logStartup = false;
    bool printDigest = false;
    // Random input instead of the devices, and the soak checks with it.
    bool monkey = false;
    // The soak checks: a frame working over one second, a hang, a save file that does not load or a lost
    // system save ends the run as a failure; choosing to quit starts over at the title.
    bool soak = false;
    // The built-in player instead of the devices, with its policy.
    bool autoplay = false;
    std::string autoplayPolicy = "good";
    // The road it takes out of stage 3: the stage its choices lead to (4, 5 or 6), or 9 for the
    // long road through stage 6 to stages 9-12.
    int autoplayRoute = 4;
    // Where it stops: 0 once an ending has played and the title is back, else when this stage
    // begins (or the first stage after it on the road taken).
    int autoplayUntilStage = 0;
    // A save slot (0-19) it loads from the title before playing on; -1 starts a new game.
    int autoplayLoadSlot = -1;
    bool help = false;

    // Returns false with a message for a bad command line.
    bool parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};

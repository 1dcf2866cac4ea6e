#pragma once
#include <array>
#include <cstdint>
#include <string>

// The per-scene-id record through which any code opens and closes scenes and reads their state.
struct SceneParam {
    bool openRequest = false;
    bool inputTaken = false;
    bool closeRequest = false;
    bool closedNotice = false;
    int frameCount = 0;     // wraps at 600
    int longFrameCount = 0; // wraps at 6000
    bool active = false;
    bool visible = false;
    bool receivesInput = true;
    bool opening = false;
    bool closing = false;
    double fadeTimer = 0;
    double fadeLength = 1;
    double drawAlpha = 0;
    int sceneId = 0;

    // Scene-private state. The cursor block is cleared whenever the scene opens.
    int menuCategory = 0;
    int menuDepth = 0;
    std::array<int, 32> menuSelection{};
    std::array<float, 500> cursorState{};
    int cursorCounter = 0;              // set to 9 at every open
    int messageCounter = 0;             // the message engine's counter, cleared at every open
    std::array<int, 2> resetCounters{}; // cleared by binding and by every reset
    std::array<int32_t, 256> privateInts{};
    std::array<double, 64> privateReals{};

    int entranceCounter = 0;
    int listBuildCount = 0;
    bool claimResult = false;
    int dialogResult = 0;
};

inline constexpr int kSceneCount = 70;

// The 70 records indexed by scene id, followed by the fields a few scenes and gadgets share.
struct SceneParamTable {
    std::array<SceneParam, kSceneCount> records;
    std::string placeName;        // shown by the scene-change cover
    int guideRequest = 0;         // which guide the overlay shows
    bool messageClosing = false;  // the message scene made its first close request
    bool messageWindowOn = false; // the narration window is drawn while set

    SceneParam& operator[](int id) { return records[static_cast<size_t>(id)]; }
    const SceneParam& operator[](int id) const { return records[static_cast<size_t>(id)]; }
};

// Scene ids used across the game.
namespace SceneId {
inline constexpr int Option = 3;
inline constexpr int Title = 4;
inline constexpr int SaveDialog = 5;
inline constexpr int Main = 7;
inline constexpr int Memo = 8;
inline constexpr int Start = 10;
inline constexpr int Message = 13;
inline constexpr int StageEnd = 15;
inline constexpr int StageStart = 16;
inline constexpr int StaffRoll = 20;
inline constexpr int History = 22;
inline constexpr int MessageLog = 23;
inline constexpr int SelecterFlex24 = 24;
inline constexpr int SelecterYesNo = 33;
inline constexpr int ReportSyuusi = 36;
inline constexpr int SceneChange = 37;
inline constexpr int LoadDialog = 38;
inline constexpr int SelecterFlex50 = 50;
inline constexpr int SelecterYesOnly = 55;
inline constexpr int GameOver = 57;
inline constexpr int Caution = 58;
inline constexpr int Opening = 62;
inline constexpr int Guide = 63;
inline constexpr int CommonParam = 64;
} // namespace SceneId

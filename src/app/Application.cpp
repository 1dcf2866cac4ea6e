#include "app/Application.h"

#include "app/AutoPlayer.h"
#include "app/GameSystems.h"
#include "app/MonkeyInput.h"
#include "app/SaveFolderCheck.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/FileStore.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Watchdog.h"
#include "save/GameState.h"
#include "save/SaturatingInt.h"
#include "save/SaveStore.h"
#include "save/Sha256Digest.h"
#include "save/WorkArea.h"
#include "ui/SceneTitle.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr int kFrameMilliseconds = 17;
constexpr long long kSpinMicroseconds = 300;
constexpr int kLogoFadeInFrames = 90;
constexpr int kLogoFadeOutFrames = 40;
// Screenshot numbers of the logo frames: the fade-in and fade-out come before loop frame 0.
constexpr int kFirstLogoFrame = -(kLogoFadeInFrames + kLogoFadeOutFrames);
// Soak runs: the most processor time a frame may take, and how long one may run before the run
// is ended from outside as a hang.
constexpr long long kSlowFrameMicroseconds = 1000000;
constexpr int kHangSeconds = 20;

} // namespace

Application::Application(GameSystems& systems, FileStore& data, SaveStore& saves, const GameOptions& options)
    : sys_(systems), data_(data), saves_(saves), options_(options) {}

Application::~Application() = default;

void Application::loadSaves() {
    Clock::milliseconds(); // warm-up read
    saves_.loadSystem();
    saves_.loadReadFlags();
    // The game state starts empty, exactly as a soft reset leaves it (its item records hold -1,
    // not the zeros of static storage).
    resetGameState(sys_.save.game);
}

bool Application::fullScreenRequested() const {
    return sys_.save.system.fullScreenWanted();
}

void Application::timedStep(const char* name, int startMs) {
    std::snprintf(logLine_, sizeof logLine_, "%s\t%d\n", name, Clock::milliseconds() - startMs);
    DebugOutput::write(logLine_);
}

void Application::paceFrame() {
    if (options_.headless) return; // no pacing without a screen
    // A frame starts once the millisecond clock shows 17 ms since the last start. Sleep until
    // shortly before that moment and spin only for the last fraction of a millisecond: the same
    // pacing as a busy wait without burning a core.
    const long long deadline = (static_cast<long long>(lastFrameStart_) + kFrameMilliseconds) * 1000;
    for (;;) {
        long long remaining = deadline - Clock::microseconds();
        if (remaining <= 0) break;
        if (remaining > kSpinMicroseconds) Clock::sleepMicroseconds(remaining - kSpinMicroseconds);
    }
    lastFrameStart_ = Clock::milliseconds();
}

void Application::presentFrame(int frameNumber) {
    for (const GameOptions::Screenshot& shot : options_.screenshots) {
        if (shot.frame != frameNumber) continue;
        if (!platform_->saveScreenshot(shot.path))
            std::fprintf(stderr, "nuberuka: could not write the screenshot %s\n", shot.path.c_str());
    }
    platform_->flip();
}

void Application::fadeLogoIn(int logo) {
    platform_->drawBox(0, 0, 1024, 768, 0x000000, true);
    for (int i = 0; i < kLogoFadeInFrames; ++i) {
        if (!platform_->processMessages()) return;
        platform_->clearScreen();
        paceFrame();
        platform_->setBlend(BlendMode::Alpha, std::min(255, i * 255 / 30));
        if (logo > 0) platform_->drawImage(0, 0, logo, true);
        presentFrame(kFirstLogoFrame + i);
        platform_->setBlend(BlendMode::Alpha, 255);
    }
    if (logo > 0) platform_->drawImage(0, 0, logo, false);
}

void Application::fadeLogoOut(int logo) {
    platform_->drawBox(0, 0, 1024, 768, 0x000000, true);
    for (int counter = kLogoFadeOutFrames; counter > 0 && platform_->processMessages(); --counter) {
        platform_->clearScreen();
        paceFrame();
        platform_->setBlend(BlendMode::Alpha, counter * 255 / kLogoFadeOutFrames);
        if (logo > 0) platform_->drawImage(0, 0, logo, true);
        presentFrame(kFirstLogoFrame + kLogoFadeInFrames + (kLogoFadeOutFrames - counter));
        platform_->setBlend(BlendMode::Alpha, 255);
    }
}

void Application::startUp(Platform& platform) {
    platform_ = &platform;
    if (options_.seedGiven) Random::seed(options_.seed);

    int logo = platform.loadImage("resource\\bg\\logo.png");
    // While the logo fades in, other threads decode the title's large sheet and its font.
    platform.prefetchImage(Graphics07Scene::imageGroupPath(ManagerScene::kTitleImageGroup));
    platform.prefetchImage(Graphics02Font::sheetPath(SceneTitle::kTextFont));
    fadeLogoIn(logo);

    int t = Clock::milliseconds();
    timedStep("File", t);

    t = Clock::milliseconds();
    sys_.tables.loadAllTables(data_);
    timedStep("Data", t);

    t = Clock::milliseconds();
    sys_.sound.bind(&platform, &sys_.save, &sys_.tables);
    timedStep("Sound", t);

    t = Clock::milliseconds();
    sys_.gadget.bindAll(&sys_.tables, &sys_.save);
    timedStep("initResource", t);

    t = Clock::milliseconds();
    sys_.gadget.softReset();
    timedStep("Gadget", t);

    t = Clock::milliseconds();
    sys_.graphics.init(&platform, &sys_.tables);
    timedStep("Graphics", t);

    t = Clock::milliseconds();
    sys_.event.init(&sys_.gadget, &sys_.tables, &sys_.save, &sys_.sound);
    sys_.event.setFiles(&data_, &saves_);
    timedStep("Event", t);

    t = Clock::milliseconds();
    sys_.scene.setUp(&sys_.gadget, &sys_.event, &sys_.graphics, &sys_.sound, &sys_.save, &sys_.tables);
    sys_.scene.sceneGadget().autoSaver.setStore(&saves_);
    timedStep("Scene", t);

    fadeLogoOut(logo);
    platform.deleteImage(logo);

    if (!options_.inputScript.empty()) {
        // Already validated by main; a script that vanished since reads as no input.
        std::string error;
        InputScript script;
        if (script.load(options_.inputScript, error)) setInputScript(script);
    }
    if (options_.monkey) monkey_ = std::make_unique<MonkeyInput>(options_.seed);
    if (options_.autoplay)
        autoPlayer_ = std::make_unique<AutoPlayer>(
            sys_,
            options_.autoplayPolicy == "careless" ? AutoPlayer::Policy::Careless : AutoPlayer::Policy::Good,
            AutoPlayer::Plan{options_.autoplayRoute, options_.autoplayUntilStage, options_.autoplayLoadSlot});
    if (!options_.recordPath.empty() && !recorder_.open(options_.recordPath))
        std::fprintf(stderr, "nuberuka: cannot write the recording %s\n", options_.recordPath.c_str());
}

void Application::softReset() {
    int t = Clock::milliseconds();
    sys_.gadget.softReset();
    timedStep("Gadget", t);

    t = Clock::milliseconds();
    sys_.scene.reset();
    timedStep("Scene", t);

    t = Clock::milliseconds();
    // Scripts edited on disk are read afresh after a reset.
    sys_.event.init(&sys_.gadget, &sys_.tables, &sys_.save, &sys_.sound);
    timedStep("Event", t);

    resetGameState(sys_.save.game);
    resetWorkArea(sys_.save.work);
    sys_.sound.stopAll();

    t = Clock::milliseconds();
    sys_.scene.sceneGadget().reset();
    timedStep("SceneGadget", t);

    t = Clock::milliseconds();
    timedStep("SceneParam", t);

    sys_.gadget.controller.padLock = 60;
}

void Application::sampleInput() {
    if (scripted_) {
        script_.apply(loopFrame_, input_);
    } else if (monkey_) {
        targets_.collect(sys_.scene);
        monkey_->fill(input_, targets_);
    } else if (autoPlayer_) {
        targets_.collect(sys_.scene);
        autoPlayer_->fill(loopFrame_, input_, targets_);
    } else
        platform_->pollInput(input_);
    recorder_.record(loopFrame_, input_);
    sys_.gadget.controller.sample(input_);
}

bool Application::frame() {
    paceFrame();
    platform_->clearScreen();

    // The global keys read the devices as last sampled.
    const auto& keys = sys_.gadget.controller.keysNow;
    const auto& keysBefore = sys_.gadget.controller.keysPrev;
    if (keys[KeyCode::Escape] || keys[KeyCode::F12]) {
        // During a game the shop asks first (once per press); anywhere else the reset is at once.
        if (sys_.scene.params()[SceneId::Main].active) {
            if ((keys[KeyCode::Escape] && !keysBefore[KeyCode::Escape]) ||
                (keys[KeyCode::F12] && !keysBefore[KeyCode::F12]))
                sys_.gadget.resetQuestionAsked = true;
        } else {
            sys_.gadget.softResetRequested = true;
        }
    }

    if (muteKeyCooldown_ > 0) --muteKeyCooldown_;
    if (muteKeyCooldown_ == 0 && keys[KeyCode::F6]) {
        muteKeyCooldown_ = 60;
        sys_.save.system.muteAll = sys_.save.system.muteAll ? 0 : 1;
        saves_.saveSystem();
        sys_.sound.applyMute();
    }

    if (sys_.gadget.softResetRequested) softReset();

    sys_.scene.frame();
    sys_.gadget.resetQuestionAsked = false; // a question nobody could ask is not kept for later
    // Start-up ends, for the player, on the first frame in which the title takes a click.
    if (!titleInputLogged_) {
        const SceneParam& title = sys_.scene.params()[SceneId::Title];
        if (title.inputTaken && !title.opening) {
            titleInputLogged_ = true;
            timedStep("TitleInput", 0); // milliseconds since the program started
        }
    }
    // Without a screen nobody waits on the frame, and a run must come out the same from its seed
    // and input however fast the disk is: every frame ends with the writer caught up.
    if (options_.headless) saves_.finishWrites();
    sys_.scene.sceneGadget().fps.measure(Clock::milliseconds());
    sampleInput();

    if (sys_.gadget.noSceneClaimed) return false;

    // Both play times come from files that may hold anything: they stop at the int32 limit.
    sys_.save.game.gameFrameCount = SaturatingInt::add(sys_.save.game.gameFrameCount, 1);
    sys_.save.system.systemFrameCount = SaturatingInt::add(sys_.save.system.systemFrameCount, 1);
    presentFrame(loopFrame_);
    ++loopFrame_;

    return platform_->processMessages();
}

int Application::run(Platform& platform) {
    // Saves are written on a thread of their own from here on: the frame never waits on the disk.
    saves_.startBackgroundWrites();
    startUp(platform);
    lastFrameStart_ = 0;
    int exitCode = 0;
    if (options_.soak) {
        exitCode = runSoak();
    } else {
        while ((options_.frames < 0 || loopFrame_ < options_.frames) && frame()) {
            if (autoPlayer_ && autoPlayer_->finished()) break;
        }
    }
    // Quitting waits for the saves still on their way (and what their completion writes).
    saves_.finishWrites();
    if (autoPlayer_) autoPlayer_->finish(loopFrame_);
    recorder_.close();
    if (options_.printDigest) std::printf("state-digest %s\n", stateDigest().c_str());
    return exitCode;
}

int Application::runSoak() {
    SaveFolderCheck saveCheck(saves_.folder());
    saveCheck.begin();
    int writesSeen = saves_.writesAsked();
    Watchdog watchdog;
    watchdog.start(kHangSeconds);
    long long slowest = 0;
    int slowestFrame = 0;
    int restarts = 0;
    int framesOverTenth = 0;
    int slowFramesWithSave = 0;
    std::array<bool, kSceneCount> scenesReached{};
    auto failed = [&](const std::string& why) {
        watchdog.stop();
        std::fprintf(stderr, "nuberuka: FAIL at loop frame %d: %s\n", loopFrame_, why.c_str());
        return 1;
    };
    while (options_.frames < 0 || loopFrame_ < options_.frames) {
        const int frameNumber = loopFrame_;
        const long long start = Clock::microseconds();
        const long long cpuStart = Clock::threadCpuMicroseconds();
        const bool going = frame();
        const long long took = Clock::microseconds() - start;
        const long long worked = Clock::threadCpuMicroseconds() - cpuStart;
        watchdog.frameDone(frameNumber);
        const bool wroteSave = saves_.writesAsked() != writesSeen;
        if (took > kSlowFrameMicroseconds / 10) {
            ++framesOverTenth;
            if (wroteSave) ++slowFramesWithSave;
        }
        sys_.scene.forEachScene([&scenesReached](SceneBase& scene) {
            if (scene.param().inputTaken) scenesReached[static_cast<size_t>(scene.param().sceneId)] = true;
        });
        if (took > slowest) {
            slowest = took;
            slowestFrame = frameNumber;
        }
        if (worked > kSlowFrameMicroseconds)
            return failed("the frame worked " + std::to_string(worked / 1000) + " ms (the limit is 1000 ms)" +
                          (wroteSave ? "; it wrote a save file" : ""));
        // A frame that waited (on the disk, or for a processor on a busy machine) is reported,
        // not failed: a true hang is the watchdog's.
        if (took > kSlowFrameMicroseconds)
            std::fprintf(stderr, "nuberuka: loop frame %d took %lld ms but worked only %lld ms%s\n",
                         frameNumber, took / 1000, worked / 1000, wroteSave ? " (it wrote a save file)" : "");
        // The folder is looked at once the writer has caught up with what was asked.
        if (wroteSave && !saves_.writesPending()) {
            writesSeen = saves_.writesAsked();
            if (!saveCheck.check()) return failed(saveCheck.problem());
        }
        if (!going) {
            if (!sys_.gadget.noSceneClaimed) break; // the window was closed
            // The player chose to quit: start over at the title, as starting the game again would.
            ++loopFrame_;
            ++restarts;
            softReset();
            sys_.gadget.noSceneClaimed = false;
        }
    }
    watchdog.stop();
    saves_.finishWrites();
    if (!saveCheck.check()) return failed(saveCheck.problem());
    std::string reached;
    for (size_t id = 0; id < scenesReached.size(); ++id)
        if (scenesReached[id]) reached += (reached.empty() ? "" : ",") + std::to_string(id);
    std::printf(
        "soak: %d frames, scenes that took input %s, %d restarts after quitting, %d save-folder checks, "
        "%d frames over 100 ms (%d of them wrote a save), slowest frame %d took %lld ms: ok\n",
        loopFrame_, reached.c_str(), restarts, saveCheck.checks(), framesOverTenth, slowFramesWithSave,
        slowestFrame, slowest / 1000);
    return 0;
}

std::string Application::stateDigest() const {
    Sha256Digest digest;
    digest.reset();
    digest.update(&sys_.save.game, sizeof sys_.save.game);
    digest.update(&sys_.save.system, sizeof sys_.save.system);
    digest.finish();
    return digest.hexDigest();
}

#include "app/GameSystems.h"
#include "platform/FileStore.h"
#include "platform/KeyCodes.h"
#include "platform/RecordingPlatform.h"
#include "save/SystemSave.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

// The scene pass over empty tables (every fade one frame long) and a recording platform, with
// lines put straight into the event engine's queue.
class MessageSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        sys->graphics.init(&platform, &sys->tables);
        sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
        sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
        // One step for each direction the scene plays: sound 9 after a long wait (so that the
        // step can be seen pending), and after 3 frames for direction 10.
        const int directions[] = {8, 9, 10, 12, SceneMessageBase::kLargeDirection};
        for (int i = 0; i < 5; ++i) {
            DirectInfoRecord& r = sys->tables.directInfo[static_cast<size_t>(i + 1)];
            r.valid = true;
            r.direction = directions[i];
            r.number = 9;
            r.delay = directions[i] == 10 ? 3 : 1000;
            r.stepKind = "SE";
        }
    }
    SceneMessage& scene() { return sys->scene.message; }
    // The directions waiting in the scene's presentation pair, in order.
    std::vector<int> pendingDirections() {
        std::vector<int> numbers;
        for (int i = 0; i < scene().direct.pendingCount(); ++i)
            numbers.push_back(scene().direct.pendingStep(i).direction);
        return numbers;
    }
    SceneParam& param(int id) { return sys->scene.params()[id]; }
    ManagerEvent& events() { return sys->event; }

    // One frame; the input given is sampled at its end and reaches the next frame.
    void frame() {
        sys->scene.frame();
        sys->gadget.controller.sample(in);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Press, release, and the frame that receives the release.
    void click() {
        in.mouseButtons = 1;
        frame();
        in.mouseButtons = 0;
        frames(2);
    }
    void rightClick() {
        in.mouseButtons = 2;
        frame();
        in.mouseButtons = 0;
        frames(2);
    }
    // Frames until the message on show is complete; -1 when it never is within the limit.
    int framesUntilShown(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            frame();
            if (scene().hasCurrentLine && scene().fullyShown) return i;
        }
        return -1;
    }
    static ManagerEventDetail message(const std::string& text, bool read = false) {
        ManagerEventDetail m;
        m.command = "MSG";
        m.textLines = {text, "-", "-"};
        m.readBefore = read;
        return m;
    }
    static ManagerEventDetail command(const std::string& word, const std::string& argument = "") {
        ManagerEventDetail m;
        m.command = word;
        m.argument = argument;
        return m;
    }

    RecordingPlatform platform;
    std::unique_ptr<GameSystems> sys;
    RawInput in{};
};

TEST_F(MessageSceneTest, TextIsRevealedThreeCostsAFrameAndAClickAdvances) {
    events().queueLine(message(std::string(30, 'a')));
    events().queueLine(message("ab\x81\x42"
                               "cd")); // "。" costs 10 more
    frame();
    ASSERT_TRUE(param(SceneId::Message).active);
    // The window fades in over its five frames first; then 30 characters at 3 a frame take 10.
    int fade = 0;
    while (scene().revealCounter == 0 && fade < 10) {
        frame();
        ++fade;
    }
    EXPECT_LE(fade, SceneMessageBase::kOpenFadeLength);
    EXPECT_EQ(framesUntilShown(), 10 - 1);
    EXPECT_EQ(scene().shownLine.textLines[0], std::string(30, 'a'));

    click();
    ASSERT_EQ(events().playing.size(), 1u);
    const auto& log = events().log();
    EXPECT_EQ(log[5].kind, 2); // separator
    EXPECT_EQ(log[6].text, std::string(30, 'a'));

    // 5 characters and the pause of "。": cost 15 reached in 5 frames.
    const int shown = framesUntilShown();
    EXPECT_GE(shown, 4);
    EXPECT_LE(shown, 6);
    frames(5); // the input cooldown
    click();
    EXPECT_TRUE(events().playing.empty());
    frames(12);
    EXPECT_FALSE(param(SceneId::Message).visible);
    EXPECT_FALSE(scene().opened);
}

TEST_F(MessageSceneTest, AMessageWhosePausesOutrunTheRevealCapStillCompletes) {
    // 100 "。" cost 1100, more than the reveal counter's resting cap of 1000.
    std::string periods;
    for (int i = 0; i < 100; ++i) periods += "\x81\x42";
    events().queueLine(message(periods));
    events().queueLine(message("next"));
    frame();
    const int shown = framesUntilShown(600);
    ASSERT_GT(shown, 1100 / 3 - 1);
    frames(3);
    EXPECT_TRUE(scene().fullyShown); // stays complete: the counter does not fall back to the cap
    click();
    ASSERT_GT(framesUntilShown(), 0);
    EXPECT_EQ(scene().shownLine.textLines[0], "next");
}

TEST_F(MessageSceneTest, ThePageMarkBlinksOnTheFrameCycle) {
    events().queueLine(message("done"));
    frame();
    ASSERT_GT(framesUntilShown(), 0);
    // The mark's alpha follows cycle600 mod 120: the cycle must run while the message waits.
    const int before = sys->gadget.wait.cycle600;
    frames(60);
    EXPECT_EQ(sys->gadget.wait.cycle600, (before + 60) % 600);
}

TEST_F(MessageSceneTest, HoldingSkipPassesReadTextOnlyUnlessUnreadMayBeSkipped) {
    struct Case {
        bool read;
        bool unreadOption;
        bool skipped;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        SetUp();
        sys->save.system.setByteAt(SceneMessageBase::kSkipUnreadByte, c.unreadOption ? 1 : 0);
        events().queueLine(message("first line of text", c.read));
        events().queueLine(message("second", c.read));
        frame();
        in.keys[KeyCode::LCtrl] = 1;
        frames(4);
        in.keys[KeyCode::LCtrl] = 0;
        frame();
        const bool passed = events().playing.size() < 2;
        EXPECT_EQ(passed, c.skipped) << c.read << c.unreadOption;
    }
}

TEST_F(MessageSceneTest, RightClickHoldsAdvancingAndAnyInputReleasesIt) {
    events().queueLine(message("one"));
    events().queueLine(message("two"));
    frame();
    ASSERT_GT(framesUntilShown(), 0);
    rightClick();
    EXPECT_FALSE(scene().advanceEnabled);
    frames(6);
    rightClick(); // the hold button again: still held
    EXPECT_FALSE(scene().advanceEnabled);
    frames(6);
    click(); // releases the hold, does not advance
    EXPECT_TRUE(scene().advanceEnabled);
    EXPECT_EQ(events().playing.size(), 2u);
    frames(6);
    click();
    EXPECT_EQ(events().playing.size(), 1u);
}

TEST_F(MessageSceneTest, CommandLinesTakeEffect) {
    struct Case {
        ManagerEventDetail line;
        bool pauses;
        std::function<bool()> effect; // reads the systems made afresh for the case
    };
    ManagerEventDetail setFlag = command("SETFLG");
    setFlag.flagId = 26;
    setFlag.flagValue = true;
    ManagerEventDetail badFlag = command("SETFLG");
    badFlag.flagId = 1000;
    badFlag.flagValue = true;
    ManagerEventDetail negativeFlag = command("SETFLG");
    negativeFlag.flagId = -1;
    negativeFlag.flagValue = true;
    ManagerEventDetail place = command("PLACE");
    place.textLines = {"Station", "-", "-"};
    ManagerEventDetail direct53 = command("DIRECT", "53");
    direct53.textLines = {"Harbour", "-", "-"};
    ManagerEventDetail alert = command("ALERT");
    alert.textLines = {"a", "b", "c"};
    const auto params = [this]() -> SceneParamTable& { return sys->scene.params(); };
    const auto gadgets = [this]() -> ManagerSceneGadget& { return sys->scene.sceneGadget(); };
    const auto game = [this]() -> GameState& { return sys->save.game; };
    const auto lastDirection = [this](int n) {
        const InterfaceDirect& d = scene().direct;
        if (d.pendingCount() == 0) return false;
        const InterfaceDirect::DirectStep& step = d.pendingStep(d.pendingCount() - 1);
        return step.direction == n && step.x == 640 && step.y == 360;
    };
    const auto untouched = [&] {
        // Nothing beside the flags moved (the bytes before them included).
        const auto* bytes = reinterpret_cast<const uint8_t*>(&game());
        for (size_t i = sizeof(GameState) - 1100; i < sizeof(GameState); ++i)
            if (bytes[i] != 0) return false;
        return true;
    };
    const Case cases[] = {
        {setFlag, false, [&] { return game().eventFlags[26] == 1; }},
        {badFlag, false, untouched},
        {negativeFlag, false, untouched},
        {command("BG", "5"), false, [&] { return gadgets().background2.current() == 5; }},
        {command("HCG", "7"), false, [&] { return gadgets().eventCg2.current() == 7; }},
        {command("END"), false, [&] { return sys->gadget.softResetRequested; }},
        {command("STAFFROLL"), false, [&] { return params()[SceneId::StaffRoll].openRequest; }},
        {command("GAMEOVER"), false, [&] { return params()[SceneId::GameOver].openRequest; }},
        {command("DIRECT", "30"), false, [&] { return params()[SceneId::GameOver].openRequest; }},
        {command("DIRECT", "54"), false, [&] { return params()[SceneId::Caution].openRequest; }},
        {direct53, true,
         [&] { return params()[SceneId::SceneChange].openRequest && params().placeName == "Harbour"; }},
        {place, true,
         [&] { return params()[SceneId::SceneChange].openRequest && params().placeName == "Station"; }},
        {command("DIRECT", "12"), false, [&] { return lastDirection(12); }},
        {command("FINISH"), false, [&] { return lastDirection(9); }},
        {command("INSERT"), false, [&] { return lastDirection(8); }},
        {command("DIRECT", "0"), false, [&] { return scene().direct.pendingCount() == 0; }},
        {alert, false,
         [&] {
             return params()[SceneId::SelecterYesOnly].openRequest &&
                    sys->scene.selecterYesOnly.notice == "a<br>b<br>c";
         }},
        {command("MOVE"), false, [&] { return events().queue.empty() && untouched(); }},
        {command("Msg"), false, [&] { return events().queue.empty() && untouched(); }},
    };
    for (const Case& c : cases) {
        SetUp();
        std::memset(static_cast<void*>(&sys->save.game), 0, sizeof(GameState));
        EXPECT_EQ(scene().executeLine(c.line), c.pauses) << c.line.command << c.line.argument;
        EXPECT_TRUE(c.effect()) << c.line.command << c.line.argument;
    }

    SetUp();
    sys->scene.sceneGadget().portraits.showPortrait(3, 1, 1);
    scene().executeLine(command("CHARA_ERASE"));
    EXPECT_TRUE(sys->scene.sceneGadget().portraits.portraits().empty());
}

TEST_F(MessageSceneTest, AnEventEndingInACommandStillCloses) {
    events().queueLine(message("only"));
    events().queueLine(command("SETFLG"));
    frame();
    ASSERT_GT(framesUntilShown(), 0);
    click();
    frames(15);
    EXPECT_FALSE(param(SceneId::Message).visible);
    EXPECT_TRUE(events().playing.empty());
}

TEST_F(MessageSceneTest, LinesArrivingDuringTheGracePeriodAreShownWithoutClosing) {
    // A fade-out longer than the grace period, as the scene's own table row has.
    sys->tables.scene[SceneId::Message].fadeOutFrames = 10;
    events().queueLine(message("first"));
    frame();
    ASSERT_GT(framesUntilShown(), 0);
    click();
    ASSERT_TRUE(sys->scene.params().messageClosing);
    events().queueLine(message("second"));
    frame();
    EXPECT_FALSE(sys->scene.params().messageClosing);
    ASSERT_GT(framesUntilShown(), 0);
    EXPECT_EQ(scene().shownLine.textLines[0], "second");
    EXPECT_TRUE(param(SceneId::Message).active);
}

TEST_F(MessageSceneTest, AChainOfEventsThatLoopsDoesNotHangAFrame) {
    // Lines that queue themselves again forever: each frame runs at most its cap of lines.
    for (int i = 0; i < 3 * SceneMessageBase::kLinesPerFrame; ++i) events().queueLine(command("MOVE"));
    frame(); // handed over
    for (int i = 0; i < 10 && events().playing.size() == 3u * SceneMessageBase::kLinesPerFrame; ++i) frame();
    EXPECT_EQ(events().playing.size(), 2u * SceneMessageBase::kLinesPerFrame);
    frame();
    EXPECT_EQ(events().playing.size(), 1u * SceneMessageBase::kLinesPerFrame);
    frame();
    EXPECT_TRUE(events().playing.empty());
}

TEST_F(MessageSceneTest, TheWholeEventSkipAsksAndPlaysOnlyTheCommands) {
    struct Case {
        bool read;
        int answer; // 0: no question expected
        bool skipped;
    };
    const Case cases[] = {{false, 0, false}, {true, 1, true}, {true, 2, false}};
    for (const Case& c : cases) {
        SetUp();
        events().queueLine(message("one", c.read));
        events().queueLine(message("two", c.read));
        ManagerEventDetail flag = command("SETFLG");
        flag.flagId = 40;
        flag.flagValue = true;
        events().queueLine(flag);
        events().queueLine(message("three", c.read));
        frame();
        ASSERT_GT(framesUntilShown(), 0);
        in.padBits = PadBit::Button7; // the pad's back button, or Q
        frame();
        in.padBits = 0;
        frames(2);
        if (c.answer == 0) {
            EXPECT_TRUE(param(SceneId::SelecterYesOnly).openRequest ||
                        param(SceneId::SelecterYesOnly).active);
            EXPECT_FALSE(scene().skipAllRequested);
        } else {
            SceneParam& dialog = param(SceneId::SelecterFlex24);
            ASSERT_TRUE(dialog.active || dialog.openRequest);
            sys->scene.sceneGadget().selecterFlex3.result = c.answer;
            dialog.closeRequest = true;
            frames(3);
        }
        frames(20);
        EXPECT_EQ(events().playing.empty(), c.skipped) << c.read << c.answer;
        EXPECT_EQ(sys->save.game.eventFlags[40] == 1, c.skipped) << c.read << c.answer;
    }
}

TEST_F(MessageSceneTest, SoundPortraitAndChainCommandsTakeEffect) {
    // The sound set on the recording platform, with the rows the lines name.
    sys->sound.bind(&platform, &sys->save, &sys->tables);
    for (int track : {3, 4}) {
        sys->tables.soundBgm[static_cast<size_t>(track)].valid = true;
        sys->tables.soundBgm[static_cast<size_t>(track)].volume = 100;
    }
    sys->tables.soundMe[1].valid = true;
    sys->tables.soundMe[1].volume = 100;
    sys->tables.soundSe[9].valid = true;
    sys->tables.soundSe[9].volume = 100;
    const auto plays = [this](const std::string& path) {
        int n = 0;
        for (const RecordingPlatform::SoundCall& call : platform.soundCalls) {
            const RecordingPlatform::SoundInfo* info = platform.sound(call.handle);
            if (call.kind == RecordingPlatform::SoundKind::Play && info && info->path == path) ++n;
        }
        return n;
    };
    GadgetSoundBgm& bgm = sys->sound.bgm;

    scene().executeLine(command("BGM", "3"));
    EXPECT_EQ(bgm.currentTrack, 3);
    EXPECT_EQ(plays("bgm\\bgm003.ogg"), 1);
    scene().executeLine(command("BGM", "3")); // the music on already goes on
    EXPECT_EQ(plays("bgm\\bgm003.ogg"), 1);
    scene().executeLine(command("BGM", "")); // an empty argument stops the music
    EXPECT_EQ(bgm.currentTrack, 0);
    scene().executeLine(command("BGM", "4"));
    scene().skipAll = true; // while skipping, the music is stopped first, so it starts again
    scene().executeLine(command("BGM", "4"));
    scene().skipAll = false;
    EXPECT_EQ(plays("bgm\\bgm004.ogg"), 2);

    scene().executeLine(command("ME", "1"));
    EXPECT_TRUE(sys->tables.soundMe[1].playing);
    scene().executeLine(command("ME", "0"));
    EXPECT_FALSE(sys->tables.soundMe[1].playing);

    scene().executeLine(command("SE", "9"));
    scene().executeLine(command("SE", "0")); // none
    EXPECT_EQ(plays("resource\\se\\se009.ogg"), 1);
    scene().skipAll = true; // skipped with the event
    scene().executeLine(command("SE", "9"));
    EXPECT_FALSE(scene().executeLine(command("DIRECT", "12")));
    scene().skipAll = false;
    EXPECT_EQ(plays("resource\\se\\se009.ogg"), 1);
    EXPECT_EQ(scene().direct.pendingCount(), 0);

    // CHARA_CLEAR sends the portraits away: they slide out before they are removed.
    ManagerSceneGadget& gadgets = sys->scene.sceneGadget();
    gadgets.portraits.showPortrait(3, 1, 1);
    gadgets.portraits.showPortrait(4, 1, 2);
    scene().executeLine(command("CHARA_CLEAR"));
    ASSERT_EQ(gadgets.portraits.portraits().size(), 2u);
    for (const SceneGadgetCharaGraph::Portrait& p : gadgets.portraits.portraits()) EXPECT_FALSE(p.entering);

    // EVENT queues the named event after the lines already waiting, seen and kept read.
    TempFolder folder;
    std::filesystem::create_directories(folder.file("data/event"));
    std::ofstream(folder.file("data/event/00005.txt"), std::ios::binary)
        << "52\t1\tMSG\t\t0\t0\t0\t0\t0\tchained\t0\t0\t0\r\n";
    FileStore data(folder.path());
    events().setFiles(&data, nullptr);
    events().queueLine(message("waiting"));
    ManagerEventDetail chain = command("EVENT");
    chain.nextEvent = 52;
    EXPECT_FALSE(scene().executeLine(chain));
    ASSERT_EQ(events().queue.size(), 2u);
    EXPECT_EQ(events().queue[1].textLines[0], "chained");
    EXPECT_TRUE(sys->save.game.seen(52));
    scene().executeLine(chain); // seen now: not again
    EXPECT_EQ(events().queue.size(), 2u);
}

TEST_F(MessageSceneTest, AScriptsDirectionPlaysItsStepsAndLeavesNothingBehind) {
    sys->sound.bind(&platform, &sys->save, &sys->tables);
    sys->tables.soundSe[9].valid = true;
    sys->tables.soundSe[9].volume = 100;
    const auto plays = [this] {
        int n = 0;
        for (const RecordingPlatform::SoundCall& call : platform.soundCalls) {
            const RecordingPlatform::SoundInfo* info = platform.sound(call.handle);
            if (call.kind == RecordingPlatform::SoundKind::Play && info &&
                info->path == "resource\\se\\se009.ogg")
                ++n;
        }
        return n;
    };
    for (int round = 0; round < 3; ++round) {
        events().queueLine(command("DIRECT", "10"));
        events().queueLine(message("while it plays"));
        for (int i = 0; i < 10 && scene().direct.pendingCount() == 0; ++i) frame();
        EXPECT_EQ(pendingDirections(), std::vector<int>{10});
        frames(2);
        EXPECT_EQ(plays(), round);
        frame();
        EXPECT_EQ(plays(), round + 1); // the step ran on its third update
        EXPECT_EQ(scene().direct.pendingCount(), 0);
        frames(5);
        click();
        frames(40); // the scene closes
    }
    EXPECT_FALSE(param(SceneId::Message).active);
    EXPECT_EQ(scene().direct.pendingCount(), 0);
}

TEST_F(MessageSceneTest, AMessageShowsItsPortraitAndALargeOneItsDirectionOnce) {
    ManagerEventDetail spoken = message("hello");
    spoken.chara = 7;
    spoken.face = 3;
    ManagerEventDetail large = message("LOUD");
    large.command = "MSG_LARGE";
    events().queueLine(spoken);
    events().queueLine(large);
    events().queueLine(command("TALK_SELECT"));
    events().queueLine(message("after the choice"));
    frame();
    ASSERT_GT(framesUntilShown(), 0);
    const auto& shown = sys->scene.sceneGadget().portraits.portraits();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].chara, 7);
    EXPECT_EQ(shown[0].face, 3);
    EXPECT_EQ(scene().windowSide, sys->scene.sceneGadget().portraits.sideOf(7));
    EXPECT_NE(scene().windowSide, 3);

    frames(5);
    click();
    frames(3);
    ASSERT_TRUE(scene().shownLine.large);
    const auto countLarge = [this] {
        const std::vector<int> pending = pendingDirections();
        return std::count(pending.begin(), pending.end(), SceneMessageBase::kLargeDirection);
    };
    frames(10);
    EXPECT_EQ(countLarge(), 1); // once for the message, not every frame

    // TALK_SELECT does nothing in this scene: the next message follows; the large one is in the log.
    frames(5);
    click();
    ASSERT_GT(framesUntilShown(), 0);
    EXPECT_EQ(scene().shownLine.textLines[0], "after the choice");
    bool logged = false;
    for (const ManagerEvent::LogEntry& entry : events().log()) logged = logged || entry.text == "LOUD";
    EXPECT_TRUE(logged);
}

TEST_F(MessageSceneTest, LinesWithHostileArgumentsPlayOutAndClose) {
    // Numbers far outside every table, negative ones and words: each line runs (or is ignored)
    // without reaching outside a table, and the scene still closes when the list runs dry.
    const char* const huge = "2147483647";
    const char* const negative = "-2147483648";
    for (const char* word : {"BG", "HCG", "BGM", "ME", "SE", "DIRECT"})
        for (const char* argument : {huge, negative, "99999", "-1", "x"})
            events().queueLine(command(word, argument));
    ManagerEventDetail portrait = message("who?");
    portrait.chara = 2147483647;
    portrait.face = -5;
    events().queueLine(portrait);
    ManagerEventDetail chain = command("EVENT");
    chain.nextEvent = -7;
    events().queueLine(chain);
    chain.nextEvent = 2147483647;
    events().queueLine(chain);
    ManagerEventDetail flag = command("SETFLG");
    flag.flagId = -2147483647 - 1;
    flag.flagValue = true;
    events().queueLine(flag);
    ManagerEventDetail empty = message("-");
    empty.textLines = {"-", "-", "-"}; // an empty window, advanced like any other
    events().queueLine(empty);
    frame();
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(framesUntilShown(), 0) << i;
        frames(5);
        click();
    }
    frames(20);
    EXPECT_TRUE(events().playing.empty());
    EXPECT_FALSE(param(SceneId::Message).visible);
}

// Scripts made by a seeded generator: any command word with any arguments, texts of random bytes
// (cut double-byte characters, markup, format signs), under random input (clicks, the wheel,
// Return, Ctrl, the skip key). Every frame is bounded; the queue always runs dry in the end and
// the sanitizer build checks that nothing reads or writes outside a table. The seeds are fixed,
// so a failure names its round and replays.
TEST_F(MessageSceneTest, GeneratedScriptsUnderRandomInputAlwaysRunDry) {
    static const char* const kWords[] = {
        "MSG",   "MSG_LARGE", "SYSTEM", "TALK_SELECT", "END",         "BG",          "HCG",       "SETFLG",
        "ALERT", "FINISH",    "INSERT", "EVENT",       "CHARA_CLEAR", "CHARA_ERASE", "STAFFROLL", "BGM",
        "ME",    "GAMEOVER",  "SE",     "DIRECT",      "PLACE",       "WAIT",        "",          "MSG\x81"};
    static const char* const kPieces[] = {"<br>", "%s", "%d", "%", "\x82\xa0", "\x81", "\xe0",
                                          "\xfc", "-",  "0",  "1", "　",       "\t",   "\xff"};
    static const int kExtremes[] = {0, 1, -1, 999, 1000, 1999, 2000, 2147483647, -2147483647 - 1};
    static const int kKeys[] = {KeyCode::Return, KeyCode::LCtrl, KeyCode::Q, KeyCode::Backspace};
    int ranDry = 0, ended = 0; // rounds played out, rounds cut short by the story's end
    for (uint32_t round = 0; round < 60; ++round) {
        SetUp();
        std::mt19937 rng(round * 2654435761u + 17u);
        auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
        auto number = [&]() {
            return pick(3) == 0 ? kExtremes[pick(std::size(kExtremes))] : pick(2400) - 200;
        };
        auto text = [&]() {
            std::string t;
            for (int i = pick(12); i > 0; --i) {
                if (pick(3) == 0)
                    t += kPieces[pick(std::size(kPieces))];
                else
                    t += static_cast<char>(pick(2) ? 'a' + pick(26) : 0x81 + pick(0x7b));
            }
            return t;
        };
        for (int line = pick(40) + 1; line > 0; --line) {
            ManagerEventDetail d;
            d.command = kWords[pick(std::size(kWords))];
            d.argument = pick(2) ? std::to_string(number()) : text();
            d.flagId = number();
            d.flagValue = pick(2) != 0;
            d.chara = number();
            d.face = number();
            for (std::string& t : d.textLines) t = pick(4) ? text() : "-";
            d.readBefore = pick(2) != 0;
            d.thought = pick(4) == 0;
            d.nextEvent = pick(4) == 0 ? number() : 0;
            d.altFont = pick(4) == 0;
            events().queueLine(d);
        }
        // Random input for a while, then a patient reader: a click every few frames.
        int frame = 0;
        for (; frame < 600; ++frame) {
            in = RawInput{};
            in.mouseX = pick(1280);
            in.mouseY = pick(720);
            if (pick(6) == 0) in.mouseButtons = 1 + pick(2);
            if (pick(20) == 0) in.wheel = pick(2) ? 1 : -1;
            if (pick(8) == 0) in.keys[static_cast<size_t>(kKeys[pick(std::size(kKeys))])] = 1;
            this->frame();
        }
        in = RawInput{};
        bool storyEnded = false;
        for (; frame < 20000 && !events().playing.empty(); ++frame) {
            // A game over or the staff roll ends the story: what is left is never played.
            storyEnded = param(SceneId::GameOver).active || param(SceneId::StaffRoll).active;
            if (storyEnded) break;
            in.mouseButtons = frame % 4 == 0 ? 1 : 0;
            in.keys[static_cast<size_t>(KeyCode::Backspace)] =
                param(SceneId::MessageLog).active && frame % 4 == 2;
            this->frame();
        }
        if (storyEnded) {
            ++ended;
            continue;
        }
        ++ranDry;
        std::string scenes;
        for (int id = 0; id < 70; ++id)
            if (param(id).active) scenes += " " + std::to_string(id);
        EXPECT_TRUE(events().playing.empty())
            << "round " << round << ": " << events().playing.size() << " lines left after " << frame
            << " frames (scenes up:" << scenes << ")";
    }
    // Most rounds must play to their end, or the test would prove little.
    EXPECT_GT(ranDry, ended) << ranDry << " ran dry, " << ended << " ended the story";
}

} // namespace

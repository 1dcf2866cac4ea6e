/*
 * Drives the event engine over script files written into a temporary folder. It checks how lines
 * are split into columns, which file an event is read from, when an event may start, how game code
 * queues lines, how the backlog keeps entries and how a choice row leads to the chosen event.
 * SetUp gives the save block its system defaults and binds the gadget layer. It roots one file
 * store at the temporary folder for scripts and a second at its save subfolder for the save store,
 * then hands both to the engine. writeScript has to run before the event is started, and it makes
 * the data store forget its listings so the new file is found.
 */
#include "app/GameSystems.h"
#include "platform/FileStore.h"
#include "platform/RecordingPlatform.h"
#include "save/SaveStore.h"
#include "save/SystemSave.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The event engine over script files written into a temporary data folder, with a save folder
// of its own so that the writes of the system save can be seen.
class EventScriptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sys = std::make_unique<GameSystems>();
        applySystemDefaults(sys->save.system);
        sys->gadget.bindAll(&sys->tables, &sys->save);
        data.setRoot(folder.path());
        std::filesystem::create_directories(folder.file("save"));
        saveFolder.setRoot(folder.file("save"));
        saves = std::make_unique<SaveStore>(sys->save, saveFolder);
        sys->event.init(&sys->gadget, &sys->tables, &sys->save, &sys->sound);
        sys->event.setFiles(&data, saves.get());
    }

    // Writes script file f (events 10 f .. 10 f + 9) with CR LF line ends.
    void writeScript(int file, const std::vector<std::string>& lines) {
        char name[32];
        // Files are named by five zero-padded digits, so file 199 becomes 00199.txt.
        std::snprintf(name, sizeof name, "%05d.txt", file);
        std::filesystem::create_directories(folder.file("data/event"));
        // Binary mode keeps the CR LF written below byte for byte on every platform.
        std::ofstream out(folder.file(std::string("data/event/") + name), std::ios::binary);
        for (const std::string& line : lines) out << line << "\r\n";
        data.forgetListings();
    }
    // A script line of 13 columns.
    static std::string line(int event, const std::string& command, const std::string& argument = "",
                            const std::string& text = "", const std::string& numbers = "0\t0\t0\t0\t0",
                            const std::string& tail = "0\t0\t0") {
        // The 13 columns are event, a fixed 1, command, argument, five numbers, text and three
        // tail numbers: 4 + 5 + 1 + 3.
        return std::to_string(event) + "\t1\t" + command + "\t" + argument + "\t" + numbers + "\t" + text +
               "\t" + tail;
    }
    // The system save is detected only by savesys.dat appearing in the save folder.
    bool systemSaveWritten() const { return std::filesystem::exists(folder.file("save/savesys.dat")); }

    TempFolder folder;
    RecordingPlatform platform;
    FileStore data;
    FileStore saveFolder;
    std::unique_ptr<SaveStore> saves;
    std::unique_ptr<GameSystems> sys;
};

TEST_F(EventScriptTest, EventsAreReadFromTheFileOfTheirTens) {
    // An event's file is its number divided by 10, so 1995 gives 199 and 9 gives 0, written as a
    // backslash path.
    EXPECT_EQ(ManagerEvent::scriptPath(1995), "data\\event\\00199.txt");
    EXPECT_EQ(ManagerEvent::scriptPath(9), "data\\event\\00000.txt");
    writeScript(199, {line(1995, "MSG", "", "last")});
    writeScript(0, {line(9, "MSG", "", "ninth"), line(1995, "SE", "3")});
    ASSERT_TRUE(sys->event.start(1995, true, true, false));
    ASSERT_TRUE(sys->event.start(9, true, true, false));
    // A file may hold lines of other events; they go to the event of their first column.
    ASSERT_EQ(sys->event.slot(1995).size(), 2u);
    EXPECT_EQ(sys->event.slot(1995)[1].command, "SE");
    // The line of event 1995 in file 0 was read after event 1995 had started.
    ASSERT_EQ(sys->event.queue.size(), 2u);
    // The queue holds the single line event 1995 had when it started, then event 9's line; the SE
    // line that reached slot 1995 later was not queued.
    EXPECT_EQ(sys->event.queue[0].textLines[0], "last");
    EXPECT_EQ(sys->event.queue[1].textLines[0], "ninth");
    // fileLoaded is keyed by file number, not by event.
    EXPECT_TRUE(sys->event.fileLoaded(199));
}

TEST_F(EventScriptTest, ColumnsAreReadLikeTheGameReadsThem) {
    const std::string longText(300, 'x');
    // The raw lines include a comment starting with a tab, a line with too few columns, events 0
    // and 2000, and a line longer than 255 bytes.
    writeScript(1, {
                       "\tcomment: not counted",
                       line(10, "MSG", "Name", "one<br>two<br>three<br>four", "7\t5\t3\t4\t1", "9\t1\t12"),
                       "10\t1\tMSG\ttoo few columns",
                       line(0, "MSG", "", "event 0 is ignored"),
                       line(2000, "MSG", "", "beyond the last event"),
                       line(11, "SETFLG", "", "", "12abc\t-3\tx\t\t2", "0\t2\t 40"),
                       line(12, "MSG", "", longText),
                       line(12, "SE", "9"),
                   });
    // loadEventFile takes an event number and reads the file of its tens, here file 1.
    sys->event.loadEventFile(10);
    const std::vector<ManagerEventDetail>& ten = sys->event.slot(10);
    ASSERT_EQ(ten.size(), 1u);
    const ManagerEventDetail& m = ten[0];
    EXPECT_EQ(m.command, "MSG");
    EXPECT_EQ(m.argument, "Name");
    // The numbers 7, 5, 3, 4, 1 fill flagId, flagValue, chara, face and large in that order; of
    // the tail 9, 1, 12 the second sets thought and the third is nextEvent.
    EXPECT_EQ(m.flagId, 7);
    EXPECT_TRUE(m.flagValue);
    EXPECT_EQ(m.chara, 3);
    EXPECT_EQ(m.face, 4);
    EXPECT_TRUE(m.large);
    EXPECT_EQ(m.textLines[0], "one");
    EXPECT_EQ(m.textLines[1], "two");
    EXPECT_EQ(m.textLines[2], "three"); // a fourth part is dropped
    EXPECT_TRUE(m.thought);
    EXPECT_EQ(m.nextEvent, 12);
    // lineTag is the line's index counted from 0, skipping only comment lines, so the first MSG
    // line is 0.
    EXPECT_EQ(m.lineTag, 0);

    ASSERT_EQ(sys->event.slot(11).size(), 1u);
    const ManagerEventDetail& f = sys->event.slot(11)[0];
    EXPECT_EQ(f.flagId, 12);    // leading digits
    EXPECT_TRUE(f.flagValue);   // non-zero
    EXPECT_EQ(f.chara, 0);      // not a number
    EXPECT_EQ(f.face, 0);       // empty
    EXPECT_FALSE(f.large);      // only exactly 1
    EXPECT_FALSE(f.thought);    // only exactly 1
    EXPECT_EQ(f.nextEvent, 40); // leading blanks
    EXPECT_EQ(f.lineTag, 4);    // ignored lines count, comments do not

    // Only 255 bytes of a line count: the over-long message loses its last columns and is
    // skipped, and its rest is not read as a line of its own.
    ASSERT_EQ(sys->event.slot(12).size(), 1u);
    EXPECT_EQ(sys->event.slot(12)[0].command, "SE");
    // The over-long line still takes index 5, so the SE after it gets 6.
    EXPECT_EQ(sys->event.slot(12)[0].lineTag, 6);
    // Event 0's line is read but stored in no slot.
    EXPECT_TRUE(sys->event.slot(0).empty());
}

TEST_F(EventScriptTest, StartFollowsTheSeenAndReadMarks) {
    writeScript(2, {line(20, "MSG", "", "hello"), line(21, "BGM", "3")});
    GameState& game = sys->save.game;
    SystemSave& system = sys->save.system;

    // Numbers out of range, an event with no lines in its file and an event whose file is missing
    // all fail to start.
    EXPECT_FALSE(sys->event.start(-1, true, true, true));
    EXPECT_FALSE(sys->event.start(2000, true, true, true));
    EXPECT_FALSE(sys->event.start(22, true, true, true)); // no lines
    EXPECT_FALSE(sys->event.start(35, true, true, true)); // no file

    // The first start ever marks the event read and writes the system save, even unseen.
    ASSERT_TRUE(sys->event.start(20, false, true, false));
    // With the first flag false, the game's seen mark stays 0 while the system read mark is set.
    EXPECT_EQ(game.eventSeen[20], 0);
    EXPECT_EQ(system.eventRead[20], 1);
    EXPECT_TRUE(systemSaveWritten());
    // readBefore on the queued line tells whether the event had been read before this start, so
    // the first start gives false.
    EXPECT_FALSE(sys->event.queue.back().readBefore);

    // Passing true as the first flag marks the event seen in this game.
    ASSERT_TRUE(sys->event.start(20, true, true, false));
    EXPECT_EQ(game.eventSeen[20], 1);
    EXPECT_TRUE(sys->event.queue.back().readBefore);
    EXPECT_TRUE(sys->event.isSeen(20));

    // Seen in this game: only a forced start plays it again; keepRead false clears the mark.
    EXPECT_FALSE(sys->event.start(20, true, true, false));
    // The last argument forces the start; keepRead false makes the queued copy report unread,
    // while the stored line in the slot keeps readBefore true.
    ASSERT_TRUE(sys->event.start(20, true, false, true));
    EXPECT_FALSE(sys->event.queue.back().readBefore);
    EXPECT_TRUE(sys->event.slot(20)[0].readBefore);
    // Three lines were queued, by the first, second and forced starts; the refused start added
    // none.
    EXPECT_EQ(sys->event.queue.size(), 3u);
}

TEST_F(EventScriptTest, EventRecordsAddAnEraseAndAChoice) {
    writeScript(3, {line(30, "MSG", "", "a")});
    // A valid event row with clearsCharacters appends CHARA_ERASE after the script's lines, and a
    // valid selecter row of the same number is queued as a pending choice.
    sys->tables.event[30].valid = true;
    sys->tables.event[30].clearsCharacters = true;
    sys->tables.eventSelecter[30].valid = true;
    ASSERT_TRUE(sys->event.start(30, true, true, false));
    ASSERT_EQ(sys->event.queue.size(), 2u);
    EXPECT_EQ(sys->event.queue[1].command, "CHARA_ERASE");
    ASSERT_EQ(sys->event.pendingSelecters.size(), 1u);
    EXPECT_EQ(sys->event.pendingSelecters.front(), 30);
}

TEST_F(EventScriptTest, GameCodeQueuesMessagesAndCommands) {
    sys->tables.eventChara[5].valid = true;
    sys->tables.eventChara[5].name = "Rina";
    // One case gives a request, the expected pages (one queued line each, three text slots) and
    // the command, speaker and chara carried by every page.
    struct Case {
        MessageRequest request;
        std::vector<std::array<std::string, 3>> pages;
        std::string command;
        std::string name;
        int chara;
    };
    // Read from the cases: <p> starts a page and <br> a line, unused slots read "-", a known chara
    // without a given name takes the row's name and corner brackets, a thought takes round
    // brackets, a given name replaces the row's name without brackets, and chara -1 gives a SYSTEM
    // line with chara 0.
    const Case cases[] = {
        {{"A<p>B", 5, 2, "", false, true, false},
         {{"「A」", "-", "-"}, {"「B」", "-", "-"}},
         "MSG",
         "Rina",
         5},
        {{"x<br>y", 0, 0, "", false, true, false}, {{"x", "　y", "-"}}, "MSG", "", 0},
        {{"think", 5, 1, "", true, true, false}, {{"（think）", "-", "-"}}, "MSG", "Rina", 5},
        {{"named", 5, 1, "Other", false, true, false}, {{"named", "-", "-"}}, "MSG", "Other", 5},
        {{"notice", -1, 0, "", false, true, false}, {{"notice", "-", "-"}}, "SYSTEM", "", 0},
    };
    for (const Case& c : cases) {
        sys->event.queue.clear();
        sys->event.queueMessage(c.request);
        ASSERT_EQ(sys->event.queue.size(), c.pages.size()) << c.request.text;
        for (size_t i = 0; i < c.pages.size(); ++i) {
            const ManagerEventDetail& l = sys->event.queue[i];
            EXPECT_EQ(l.command, c.command) << c.request.text;
            EXPECT_EQ(l.argument, c.name) << c.request.text;
            EXPECT_EQ(l.chara, c.chara) << c.request.text;
            EXPECT_EQ(l.textLines, c.pages[i]) << c.request.text;
            // Lines made by game code get tags between 0 and 1000.
            EXPECT_GE(l.lineTag, 0);
            EXPECT_LE(l.lineTag, 1000);
        }
    }

    sys->event.queue.clear();
    // Each helper appends one line: BGM and SE carry their number as text in argument, the flag
    // helper fills flagId and flagValue, and queueCommand sets just the command.
    sys->event.queueBgm(12);
    sys->event.queueSe(4);
    sys->event.queueSetFlag(95, true);
    sys->event.queueCommand("STAFFROLL");
    ASSERT_EQ(sys->event.queue.size(), 4u);
    EXPECT_EQ(sys->event.queue[0].command, "BGM");
    EXPECT_EQ(sys->event.queue[0].argument, "12");
    EXPECT_EQ(sys->event.queue[1].argument, "4");
    EXPECT_EQ(sys->event.queue[2].flagId, 95);
    EXPECT_TRUE(sys->event.queue[2].flagValue);
    EXPECT_EQ(sys->event.queue[3].command, "STAFFROLL");

    // The hand-over moves everything to the playing list and asks the message scene to open.
    SceneParamTable params;
    sys->event.handOver(params);
    EXPECT_TRUE(sys->event.queue.empty());
    EXPECT_EQ(sys->event.playing.size(), 4u);
    EXPECT_TRUE(params[SceneId::Message].openRequest);
}

TEST_F(EventScriptTest, TheLogKeepsTheLast290Entries) {
    ManagerEventDetail m;
    m.command = "MSG";
    m.chara = 4;
    m.textLines = {"first", "-", ""};
    sys->event.logLine(m, "Speaker");
    const auto& log = sys->event.log();
    // Written entries start at index 5, and kind 0 marks an unused slot: a message adds a kind-2
    // entry with empty text, then the speaker with its chara, then each text line that is neither
    // "-" nor empty.
    EXPECT_EQ(log[4].kind, 0);
    EXPECT_EQ(log[5].kind, 2);
    EXPECT_EQ(log[5].text, "");
    EXPECT_EQ(log[6].text, "Speaker");
    EXPECT_EQ(log[6].chara, 4);
    EXPECT_EQ(log[7].text, "first");
    EXPECT_EQ(log[8].kind, 0);

    ManagerEventDetail bgm;
    bgm.command = "BGM";
    bgm.textLines = {"not logged", "-", "-"};
    sys->event.logLine(bgm, "x");
    // A BGM line adds nothing, so entry 8 is still unused.
    EXPECT_EQ(log[8].kind, 0);

    // A large message is a message: it reaches the backlog like any other.
    ManagerEventDetail large;
    large.command = "MSG_LARGE";
    large.textLines = {"loud", "-", "-"};
    sys->event.logLine(large, "");
    EXPECT_EQ(log[8].kind, 2);
    EXPECT_EQ(log[9].text, "loud");
    // reset empties the log, so the next message again fills 5, 6 and 7.
    sys->event.reset();
    sys->event.logLine(m, "Speaker");

    // 3 entries so far; 287 more fill entry 294, the next one drops the oldest.
    ManagerEventDetail n;
    n.command = "SYSTEM";
    // Each SYSTEM line adds two entries, the empty kind-2 entry and its one text line, with no
    // speaker.
    for (int i = 0; i < 288; ++i) {
        n.textLines = {"line " + std::to_string(i), "-", "-"};
        sys->event.logLine(n, "");
    }
    // 3 + 288 * 2 = 579 entries were written; the last 290 remain, newest in 294.
    EXPECT_EQ(log[294].text, "line 287");
    EXPECT_EQ(log[293].text, "");
    // Index 295 lies past the 290 kept slots, 5 to 294, and stays unused.
    EXPECT_EQ(log[295].kind, 0);
    EXPECT_EQ(log[5].text, "");
    EXPECT_EQ(log[6].text, "line 143");
}

TEST_F(EventScriptTest, AChoiceStartsTheChosenEventAndPays) {
    writeScript(11, {line(110, "MSG", "", "q"), line(112, "MSG", "", "b"), line(118, "MSG", "", "c"),
                     line(119, "MSG", "", "extra")});
    // Row 110 offers events 112 and 118 under two labels, with 0 marking unused options, and also
    // asks for event 119 once a choice is made.
    EventSelecterRecord& row = sys->tables.eventSelecter[110];
    row.valid = true;
    row.startsExtraEvent = true;
    row.extraEvent = 119;
    row.optionEvents = {112, 118, 0, 0};
    row.optionLabels[0] = "cheap";
    row.optionLabels[1] = "dear";
    row.question = "which?";
    // The choice goes through the scene layer, which needs graphics bound to the recording
    // platform.
    sys->graphics.init(&platform, &sys->tables);
    sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);
    sys->save.game.money = 6000000;

    ASSERT_TRUE(sys->event.start(110, true, true, false));
    sys->event.queue.clear(); // as if the question's event had been played
    InterfaceEventSelecter& selecter = sys->scene.eventSelecter;
    // The first run takes pending choice 110, makes it current and asks the flex dialog to open,
    // with the question as caption and one item per option event.
    selecter.run();
    EXPECT_EQ(sys->event.currentSelecter, 110);
    SceneParam& dialog = sys->scene.params()[SceneId::SelecterFlex50];
    EXPECT_TRUE(dialog.openRequest);
    const SceneGadgetSelecterFlex& request = sys->scene.sceneGadget().selecterFlex2;
    EXPECT_EQ(request.caption, "which?");
    ASSERT_EQ(request.items.size(), 2u);
    EXPECT_EQ(request.items[1].text, "dear");
    // Item codes count from 1, so the second option has code 2.
    EXPECT_EQ(request.items[1].code, 2);

    // A result, a cleared open request and closedNotice together are what run reads as the dialog
    // closing with option 2.
    sys->scene.sceneGadget().selecterFlex2.result = 2;
    dialog.openRequest = false;
    dialog.closedNotice = true;
    selecter.run();
    EXPECT_EQ(sys->event.currentSelecter, 0);
    ASSERT_EQ(sys->event.queue.size(), 2u);
    // Code 2 picks option event 118, queued before the extra event 119.
    EXPECT_EQ(sys->event.queue[0].textLines[0], "c");
    EXPECT_EQ(sys->event.queue[1].textLines[0], "extra");
    // 6000000 goes down to 1000000, so the choice cost 5000000.
    EXPECT_EQ(sys->save.game.money, 1000000);
}

TEST_F(EventScriptTest, AChoiceWithoutOptionsIsNotAskedAndTheNextOneIs) {
    writeScript(12, {line(120, "MSG", "", "a"), line(121, "MSG", "", "b"), line(122, "MSG", "", "c")});
    EventSelecterRecord& empty = sys->tables.eventSelecter[120];
    empty.valid = true;
    // Row 120 has a label but no option event, so it has nothing to offer.
    empty.optionLabels[0] = "a label without an event";
    empty.question = "nothing to choose";
    EventSelecterRecord& next = sys->tables.eventSelecter[121];
    next.valid = true;
    next.optionEvents = {122, 0, 0, 0};
    next.question = "go on?";
    sys->graphics.init(&platform, &sys->tables);
    sys->scene.setUp(&sys->gadget, &sys->event, &sys->graphics, &sys->sound, &sys->save, &sys->tables);

    ASSERT_TRUE(sys->event.start(120, true, true, false));
    ASSERT_TRUE(sys->event.start(121, true, true, false));
    sys->event.queue.clear();
    InterfaceEventSelecter& selecter = sys->scene.eventSelecter;
    SceneParam& dialog = sys->scene.params()[SceneId::SelecterFlex50];
    selecter.run();
    EXPECT_FALSE(dialog.openRequest); // no dialog that nothing could close
    EXPECT_EQ(sys->event.currentSelecter, 0);
    // The empty choice was dropped, so this second run moves on to row 121 and opens the dialog
    // for it.
    selecter.run();
    EXPECT_TRUE(dialog.openRequest);
    EXPECT_EQ(sys->event.currentSelecter, 121);
}

} // namespace

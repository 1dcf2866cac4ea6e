/*
 * Runs the event queue: start loads an event's script file on first use, copies its stored lines
 * into queue, updates the seen and read marks and may schedule a choice dialog. Game code appends
 * its own lines through the queue helpers, and handOver then moves everything queued to playing
 * for the message scene. Scripts stay cached per file in eventSlots_ until init, and the message
 * log is a fixed array filled by logLine.
 */
#include "event/ManagerEvent.h"

#include "event/EventScriptReader.h"

#include "data/GadgetTableSet.h"
#include "data/TextHelpers.h"
#include "gadget/ManagerGadget.h"
#include "platform/FileStore.h"
#include "platform/Random.h"
#include "save/SaveDataBlock.h"
#include "save/SaveStore.h"
#include "scene/SceneParam.h"
#include "sound/SoundSet.h"

#include <algorithm>
#include <cstdio>

void ManagerEvent::init(ManagerGadget* gadget, const GadgetTableSet* tables, SaveDataBlock* save,
                        SoundSet* sound) {
    gadget_ = gadget;
    tables_ = tables;
    save_ = save;
    sound_ = sound;
    reset();
    // Clearing the slots and the loaded marks makes every script file load again on its next use.
    for (std::vector<ManagerEventDetail>& lines : eventSlots_) lines.clear();
    fileLoaded_.fill(false);
}

void ManagerEvent::reset() {
    queue.clear();
    playing.clear();
    pendingSelecters.clear();
    currentSelecter = 0;
    for (LogEntry& entry : log_) entry = LogEntry{};
    startedEvents_.clear();
}

void ManagerEvent::clearPending() {
    queue.clear();
    playing.clear();
    pendingSelecters.clear();
    currentSelecter = 0;
    startedEvents_.clear();
}

std::string ManagerEvent::scriptPath(int n) {
    char path[32];
    // Ten events share a file: event 1234 reads data\event\00123.txt.
    std::snprintf(path, sizeof path, "data\\event\\%05d.txt", n / 10);
    return path;
}

void ManagerEvent::loadEventFile(int n) {
    if (n < 0 || n >= kEvents) return;
    const size_t file = static_cast<size_t>(n / 10);
    if (fileLoaded_[file]) return;
    // The file is marked loaded before it is opened, so a missing file is not tried again.
    fileLoaded_[file] = true;

    LineReader reader;
    if (!data_ || !reader.open(*data_, scriptPath(n))) return;
    EventScriptReader::readAll(reader, [this](int event, ManagerEventDetail&& line) {
        // Lines go to the event named in their first column, not to n; events outside 1..1999 are
        // dropped, and lines append to whatever the slot already holds.
        if (event >= 1 && event < kEvents) eventSlots_[static_cast<size_t>(event)].push_back(std::move(line));
    });
    reader.close();
}

bool ManagerEvent::isSeen(int n) const {
    return save_ && save_->game.seen(n);
}

bool ManagerEvent::setsOpenStageGoal(int n) {
    if (!save_ || n <= 0 || n >= kEvents) return false;
    loadEventFile(n);
    // True only for a SETFLG line that sets to true a stage-goal flag this game has not set yet.
    for (const ManagerEventDetail& line : slot(n))
        if (line.command == "SETFLG" && line.flagValue && line.flagId >= GameFlag::FirstStageGoal &&
            line.flagId < GameFlag::FirstStageGoal + GameFlag::kStageGoals && !save_->game.flag(line.flagId))
            return true;
    return false;
}

void ManagerEvent::writeSystemSave() {
    if (saves_) saves_->saveSystem();
}

bool ManagerEvent::start(int n, bool markSeen, bool keepRead, bool force) {
    if (n < 0 || n >= kEvents) return false;
    // The event is recorded before any check, so events with no lines or already seen are listed
    // as well.
    if (std::find(startedEvents_.begin(), startedEvents_.end(), n) == startedEvents_.end())
        startedEvents_.push_back(n);
    loadEventFile(n);
    std::vector<ManagerEventDetail>& lines = eventSlots_[static_cast<size_t>(n)];
    if (lines.empty()) return false;
    // An event already seen in this game is refused unless force is set.
    if (save_ && save_->game.eventSeen[n] && !force) return false;

    const bool read = save_ && save_->system.eventRead[n] != 0;
    // The stored lines take the read mark of this start; with keepRead false the queued copies all
    // show as unread.
    for (ManagerEventDetail& line : lines) line.readBefore = read;
    for (const ManagerEventDetail& line : lines) {
        queue.push_back(line);
        queue.back().readBefore = keepRead ? line.readBefore : false;
        if (line.command == "BGM" && sound_ && !line.argument.empty())
            sound_->bgm.preload(EventScriptReader::parseNumber(line.argument));
    }
    // CHARA_ERASE is queued after the event's own lines.
    if (tables_ && tables_->event[n].valid && tables_->event[n].clearsCharacters) {
        queueCommand("CHARA_ERASE");
        if (sound_) sound_->me.stopAll();
    }
    if (save_) {
        if (markSeen) save_->game.eventSeen[n] = 1;
        // The system save is written only on the first reading of an event.
        if (!save_->system.eventRead[n]) {
            save_->system.eventRead[n] = 1;
            writeSystemSave();
        }
    }
    if (tables_ && n < static_cast<int>(tables_->eventSelecter.size()) && tables_->eventSelecter[n].valid)
        pendingSelecters.push_back(n);
    return true;
}

void ManagerEvent::queueMessage(const MessageRequest& request) {
    // Speaker -1 gives a SYSTEM line with character 0; each "<p>" page becomes one queued line.
    const bool system = request.speaker == -1;
    const int speaker = system ? 0 : request.speaker;
    for (const std::string& part : splitText(request.text, "<p>")) {
        ManagerEventDetail line;
        line.command = system ? "SYSTEM" : "MSG";
        line.chara = speaker;
        line.face = request.face;
        line.argument = request.name;
        if (request.name.empty() && speaker != 0 && gadget_)
            line.argument = gadget_->character.charaName(speaker);
        line.lineTag = Random::R(1000);
        line.thought = request.thought;
        line.altFont = request.altFont;

        std::string page = part;
        // Only a speaker shown under their own name (speaker nonzero, no name given) with quoted
        // set gets the page wrapped in one of two byte pairs, chosen by thought.
        if (speaker != 0 && request.name.empty() && request.quoted) {
            page.insert(0, request.thought ? "\x81\x69" : "\x81\x75");
            page += request.thought ? "\x81\x6a" : "\x81\x76";
        }
        replaceAllText(page, "<br>", "<br>\x81\x40");
        splitTextLines(page, line.textLines.data(), ManagerEventDetail::kTextLines);
        queue.push_back(std::move(line));
    }
}

namespace {
// The command word is built as a whole string: assigning a short literal into a fresh line makes
// GCC 12 at -O3 warn about the string's own uninitialised buffer.
ManagerEventDetail commandLine(std::string_view word) {
    ManagerEventDetail line;
    line.command = std::string(word);
    return line;
}
} // namespace

void ManagerEvent::queueBgm(int number) {
    ManagerEventDetail line = commandLine("BGM");
    line.argument = std::to_string(number);
    queue.push_back(std::move(line));
}

void ManagerEvent::queueSe(int number) {
    ManagerEventDetail line = commandLine("SE");
    line.argument = std::to_string(number);
    queue.push_back(std::move(line));
}

void ManagerEvent::queueSetFlag(int flag, bool value) {
    ManagerEventDetail line = commandLine("SETFLG");
    line.flagId = flag;
    line.flagValue = value;
    queue.push_back(std::move(line));
}

void ManagerEvent::queueCommand(std::string_view word) {
    queue.push_back(commandLine(word));
}

void ManagerEvent::appendLog(int kind, std::string_view text, int chara) {
    // Free entries 5 to 294 are filled in order; entries outside that range are never written.
    for (int i = kFirstLogEntry; i <= kLastLogEntry; ++i) {
        LogEntry& entry = log_[static_cast<size_t>(i)];
        if (entry.kind == 0) {
            entry.kind = kind;
            entry.text = std::string(text);
            entry.chara = chara;
            return;
        }
    }
    // When all are taken, the entries shift down one place, dropping entry 5, and the new text
    // goes into entry 294.
    for (int i = kFirstLogEntry; i < kLastLogEntry; ++i) {
        LogEntry& to = log_[static_cast<size_t>(i)];
        LogEntry& from = log_[static_cast<size_t>(i) + 1];
        to.kind = from.kind;
        to.text = std::move(from.text);
        to.chara = from.chara;
    }
    LogEntry& last = log_[kLastLogEntry];
    last.kind = kind;
    last.text = std::string(text);
    last.chara = chara;
}

void ManagerEvent::logLine(const ManagerEventDetail& line, std::string_view speakerName) {
    // Large messages are messages too: leaving them out would lose them from the backlog.
    if (!line.isMessage()) return;
    // An empty entry goes first as a separator, then the speaker's name if any, then each text
    // line except empty ones and "-".
    appendLog(2, {}, 0);
    if (!speakerName.empty()) appendLog(2, speakerName, line.chara);
    for (const std::string& text : line.textLines)
        if (!text.empty() && text != "-") appendLog(2, text, line.chara);
}

void ManagerEvent::handOver(SceneParamTable& params) {
    // Lines are appended after any still playing; the open request is raised while playing holds
    // anything.
    for (ManagerEventDetail& line : queue) playing.push_back(std::move(line));
    queue.clear();
    if (!playing.empty()) params[SceneId::Message].openRequest = true;
}

int ManagerEvent::takePendingSelecter() {
    // 0 means no choice is pending; choices come out in the order start queued them.
    if (pendingSelecters.empty()) return 0;
    const int n = pendingSelecters.front();
    pendingSelecters.pop_front();
    return n;
}

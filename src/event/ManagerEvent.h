#pragma once
#include "event/ManagerEventDetail.h"

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class ManagerGadget;
class GadgetTableSet;
struct SaveDataBlock;
class SoundSet;
class FileStore;
class SaveStore;
struct SceneParamTable;

// The single event player of the program. It reads script files on demand, starts events by
// number (copying their lines into the queue), takes lines queued by game code, keeps the
// message log and the seen and read marks, and schedules the choice dialogs that follow some
// events. It draws nothing: the message scene plays the lines handed to it.
class ManagerEvent {
  public:
    static constexpr int kEvents = 2000;
    static constexpr int kScriptFiles = 201;
    static constexpr int kLogEntries = 300;
    static constexpr int kFirstLogEntry = 5;
    static constexpr int kLastLogEntry = 294;

    struct LogEntry {
        int kind = 0; // 0 free, 2 a message line
        std::string spare;
        std::string text;
        int spareNumber = 0;
        int chara = 0;
    };

    void init(ManagerGadget* gadget, const GadgetTableSet* tables, SaveDataBlock* save, SoundSet* sound);
    // Where scripts are read from and where the system save is written when an event is read
    // for the first time. Either may be null (no scripts; nothing written).
    void setFiles(const FileStore* data, SaveStore* saves) {
        data_ = data;
        saves_ = saves;
    }

    // Empties the queue, the playing list and the pending choices, and clears the log.
    void reset();
    // Drops the pending choices and every line not yet played (loading a game, the title).
    void clearPending();

    void loadEventFile(int n);
    bool start(int n, bool markSeen, bool keepRead, bool force);
    // How the game starts its story: the event counts as seen in this game, and its text shows
    // as read (and may be skipped) when any play-through has read it before.
    bool startStory(int n, bool force = false) { return start(n, true, true, force); }
    bool isSeen(int n) const;
    // Whether event n sets a stage goal that this game has not reached yet (loads its file).
    bool setsOpenStageGoal(int n);

    void queueMessage(const MessageRequest& request);
    void queueBgm(int number);
    void queueSe(int number);
    void queueSetFlag(int flag, bool value);
    void queueCommand(std::string_view word);
    void queueLine(const ManagerEventDetail& line) { queue.push_back(line); }

    void logLine(const ManagerEventDetail& line, std::string_view speakerName);

    // Once per frame, before the scene pass: moves the queued lines to the playing list and asks
    // the message scene to open while anything is left to play.
    void handOver(SceneParamTable& params);

    // Choices after events; see InterfaceEventSelecter.
    int takePendingSelecter();
    bool hasPendingSelecter() const { return !pendingSelecters.empty(); }

    bool hasQueuedDetail() const { return !queue.empty() || !playing.empty(); }
    bool hasPendingSelection() const { return !pendingSelecters.empty() || currentSelecter != 0; }

    const std::vector<ManagerEventDetail>& slot(int n) const { return eventSlots_[static_cast<size_t>(n)]; }
    bool fileLoaded(int file) const { return fileLoaded_[static_cast<size_t>(file)]; }
    // The events asked to start since the last reset, each once, in the order first asked,
    // whether they had lines or not.
    const std::vector<int>& startedEvents() const { return startedEvents_; }
    const std::array<LogEntry, kLogEntries>& log() const { return log_; }

    // The script file of event n, "data\event\%05d.txt" with n / 10.
    static std::string scriptPath(int n);

    std::vector<ManagerEventDetail> queue;
    std::deque<ManagerEventDetail> playing;
    std::deque<int> pendingSelecters;
    int currentSelecter = 0;

  private:
    void appendLog(int kind, std::string_view text, int chara);
    void writeSystemSave();

    ManagerGadget* gadget_ = nullptr;
    const GadgetTableSet* tables_ = nullptr;
    SaveDataBlock* save_ = nullptr;
    SoundSet* sound_ = nullptr;
    const FileStore* data_ = nullptr;
    SaveStore* saves_ = nullptr;
    std::array<std::vector<ManagerEventDetail>, kEvents> eventSlots_;
    std::array<bool, kScriptFiles> fileLoaded_{};
    std::array<LogEntry, kLogEntries> log_;
    std::vector<int> startedEvents_;
};

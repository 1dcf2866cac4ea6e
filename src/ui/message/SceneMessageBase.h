#pragma once
#include "effect/InterfaceDirect.h"
#include "event/ManagerEventDetail.h"
#include "input/PartsOfMouseTarget.h"
#include "ui/SceneBase.h"

#include <string>
#include <string_view>

class SceneDialogSelecterYesOnly;

// The scenes that play event scripts: they execute the command lines at the head of the event
// engine's playing list, show one message at a time with a progressive reveal, wait for the
// player, write finished messages to the log and close when the list has run dry.
class SceneMessageBase : public SceneBase {
  public:
    static constexpr double kRevealAll = 100000;
    static constexpr double kRevealCap = 1000;
    static constexpr double kRevealPerFrame = 3;
    static constexpr int kOpenFadeLength = 5;
    static constexpr int kInputCooldown = 5;
    static constexpr int kCloseGrace = 5;
    static constexpr int kInputBlockFrames = 25;
    // Command lines executed in one frame at most, so that no script can hang the frame loop.
    static constexpr int kLinesPerFrame = 500;
    static constexpr int kLargeDirection = 29;
    // The pad's back button, which the Q key also presses: asks for the whole-event skip.
    static constexpr int kSkipEventCommand = 21;
    // System-save bytes read here: unread text may be skipped; the opening sound is silenced.
    static constexpr size_t kSkipUnreadByte = 27805;
    static constexpr size_t kSilentOpenByte = 27809;

    void setUp() override;
    bool handleCommand(int command) override;
    void draw() override;
    void close() override;
    void open() override;
    void onClosed() override;

    // A line the concrete scene handles itself; true stops the frame's playback there.
    virtual bool handleSpecialLine(const ManagerEventDetail& line) = 0;
    virtual void drawWindow() = 0;
    virtual void drawSpeakerWindow() = 0;
    virtual void drawText() = 0;
    virtual void drawSpeakerText() = 0;
    virtual void drawSpare() = 0;
    virtual void drawNarrationExtra() = 0;

    // Runs one command line; true when playback must pause until a later frame.
    bool executeLine(const ManagerEventDetail& line);

    // Where the yes-only notice dialog is, for ALERT lines and the skip refusal.
    void setNoticeDialog(SceneDialogSelecterYesOnly* dialog) { noticeDialog_ = dialog; }
    // Asks for the whole-event skip (the skip button of the window and the S key do this).
    void requestSkipAll() { skipAllRequested = true; }

    // The scene's presentation pair: the directions its scripts and large messages play, and the
    // effects they start.
    InterfaceDirect direct;

    // --- state, public for the tests and the log ---
    bool hasCurrentLine = false; // the head of playing is the message on show
    ManagerEventDetail shownLine;
    double revealCounter = 0;
    int revealCarry = 0;
    bool fullyShown = false;
    int windowX = 0;
    int windowSide = 3;
    int openFade = 0;
    int openFadeLength = kOpenFadeLength;
    bool closingWindow = false;
    bool advanceEnabled = true;
    int inputCooldown = 0;
    bool largeDirectionPlayed = false;
    bool opened = false;
    bool skipAll = false;
    bool skipAllRequested = false;
    int closeCountdown = 0;

  protected:
    void nextLine();
    void input(int command);
    void advance(int command);
    void handleSkipRequest();
    bool skipAllowed() const;
    void playDirection(int number, int x, int y);
    void showNotice(std::string_view text);
    // The name shown for a line: its argument, or the character's name when a face is given.
    std::string speakerName(const ManagerEventDetail& line) const;
    bool hasSpeaker() const { return !shownLine.argument.empty() || shownLine.chara != 0; }

    PartsOfMouseTarget skipButton_;

  private:
    bool askingSkip_ = false;
    SceneDialogSelecterYesOnly* noticeDialog_ = nullptr;
};

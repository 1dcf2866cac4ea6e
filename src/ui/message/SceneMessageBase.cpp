/*
 * Drives an event script one tick at a time. Each tick of handleCommand runs the non-message lines
 * at the head of the event engine's playing list through executeLine. It then holds the first
 * message as shownLine until the player advances it, which logs the message and pops it. draw
 * reveals the text through revealCounter, eases the open fade and hands the window and text to the
 * concrete scene's virtual hooks. Closing takes two calls of close, with a short countdown in draw
 * between them that new lines cancel. The whole-event skip passes a yes/no question, then pops
 * messages tick by tick.
 */
#include "ui/message/SceneMessageBase.h"

#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "save/SaveDataBlock.h"
#include "sound/SoundSet.h"
#include "ui/SceneDialogSelecterYesOnly.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kOpenSe = 28;
constexpr int kAdvanceSe = 16;
constexpr int kHoldSe = 17;
constexpr int kLogSe = 61;
constexpr int kNoticePortrait = 59;

// A non-numeric or empty argument gives 0, which the callers treat as no sound, stop, or no
// direction.
int argumentNumber(const std::string& argument) {
    return std::atoi(argument.c_str());
}

} // namespace

// Skipping needs a message on show. Then either the current event was read before, or the system
// save allows skipping unread text.
bool SceneMessageBase::skipAllowed() const {
    if (!hasCurrentLine || !ctx_.event || ctx_.event->playing.empty()) return false;
    return ctx_.event->playing.front().readBefore ||
           (ctx_.save && ctx_.save->system.byteAt(kSkipUnreadByte) != 0);
}

std::string SceneMessageBase::speakerName(const ManagerEventDetail& line) const {
    if (!line.argument.empty()) return line.argument;
    if (line.chara != 0 && line.face != 0 && ctx_.gadget) return ctx_.gadget->character.charaName(line.chara);
    return {};
}

// Must run before any direction plays, since the direction player works through these bindings.
void SceneMessageBase::setUp() {
    direct.bindContext(param_, ctx_.gadget, ctx_.event, ctx_.graphics, ctx_.sceneGadget, ctx_.sound,
                       ctx_.save, ctx_.params, ctx_.tables);
}

void SceneMessageBase::playDirection(int number, int x, int y) {
    direct.play(number, x, y, 0);
}

// The same text goes both to the flexible selector box and, when one is set, to the notice dialog.
void SceneMessageBase::showNotice(std::string_view text) {
    if (ctx_.sceneGadget) {
        SceneGadgetSelecterFlex& box = ctx_.sceneGadget->selecterFlex1;
        box.prepare(0, 0, 0, 0);
        box.setMessage(text);
    }
    if (noticeDialog_) noticeDialog_->showNotice(text, kNoticePortrait);
}

bool SceneMessageBase::executeLine(const ManagerEventDetail& line) {
    ManagerSceneGadget& gadgets = *ctx_.sceneGadget;
    SceneParamTable& params = *ctx_.params;
    const std::string& c = line.command;
    // During a whole-event skip, sound effects and directions are dropped. nextLine has already
    // popped the line, so playback simply goes on.
    if (skipAll && (c == "SE" || c == "DIRECT")) return false;

    if (c == "END") {
        ctx_.gadget->softResetRequested = true;
    } else if (c == "BG") {
        gadgets.background2.show(argumentNumber(line.argument), 1);
    } else if (c == "HCG") {
        gadgets.eventCg2.show(argumentNumber(line.argument), 2);
    } else if (c == "SETFLG") {
        // Flag numbers outside the array are ignored.
        if (ctx_.save && line.flagId >= 0 && line.flagId < 1000)
            ctx_.save->game.setFlag(line.flagId, line.flagValue);
    } else if (c == "ALERT") {
        showNotice(line.textLines[0] + "<br>" + line.textLines[1] + "<br>" + line.textLines[2]);
    } else if (c == "FINISH") {
        playDirection(9, 640, 360);
    } else if (c == "INSERT") {
        playDirection(8, 640, 360);
    } else if (c == "EVENT") {
        if (ctx_.event) ctx_.event->startStory(line.nextEvent);
    } else if (c == "CHARA_CLEAR") {
        gadgets.portraits.dismissAll();
    } else if (c == "CHARA_ERASE") {
        gadgets.portraits.eraseAll();
    } else if (c == "STAFFROLL") {
        params[SceneId::StaffRoll].openRequest = true;
    } else if (c == "BGM") {
        if (ctx_.sound) {
            // An empty argument stops the music. During a skip the current track is also stopped
            // before the new one starts.
            if (skipAll || line.argument.empty()) ctx_.sound->bgm.fadeOutOrStop(-1, false);
            if (!line.argument.empty()) ctx_.sound->bgm.play(argumentNumber(line.argument), false);
        }
    } else if (c == "ME") {
        if (ctx_.sound) {
            const int number = argumentNumber(line.argument);
            if (number == 0)
                ctx_.sound->me.stop(-1);
            else
                ctx_.sound->me.play(number, GadgetSoundMe::kUntilStopped);
        }
    } else if (c == "GAMEOVER") {
        params[SceneId::GameOver].openRequest = true;
    } else if (c == "SE") {
        const int number = argumentNumber(line.argument);
        if (number != 0 && ctx_.sound) ctx_.sound->se.play(number, 1.0);
    } else if (c == "DIRECT") {
        const int number = argumentNumber(line.argument);
        // Some direction numbers open scenes instead of playing an effect. Number 53 behaves like
        // PLACE.
        if (number == 30) {
            params[SceneId::GameOver].openRequest = true;
        } else if (number == 53) {
            gadgets.portraits.eraseAll();
            params.placeName = line.textLines[0];
            params[SceneId::SceneChange].openRequest = true;
            // Returning true stops this tick's playback so the scene change can take over before
            // later lines run.
            return true;
        } else if (number == 54) {
            params[SceneId::Caution].openRequest = true;
        } else if (number != 0) {
            playDirection(number, 640, 360);
        }
    } else if (c == "PLACE") {
        gadgets.portraits.eraseAll();
        params.placeName = line.textLines[0];
        params[SceneId::SceneChange].openRequest = true;
        return true;
    }
    // MOVE, TALK_SELECT and unknown words: nothing.
    return false;
}

void SceneMessageBase::open() {
    // Read before the base open, so the opening sound is skipped when the scene reopens during its
    // own close.
    const bool wasClosing = param_->closing;
    SceneBase::open();
    // A second open while already open keeps the running state.
    if (opened) return;
    largeDirectionPlayed = false;
    if (!wasClosing && !(ctx_.save && ctx_.save->system.byteAt(kSilentOpenByte) != 0)) playSe(kOpenSe);
    advanceEnabled = true;
    openFade = openFadeLength = kOpenFadeLength;
    windowX = 0;
    revealCounter = 0;
    revealCarry = 0;
    shownLine = ManagerEventDetail{};
    if (ctx_.sceneGadget) {
        ctx_.sceneGadget->background2.reset();
        ctx_.sceneGadget->eventCg2.reset();
    }
    closingWindow = false;
    hasCurrentLine = false;
    skipAll = false;
    skipAllRequested = false;
    askingSkip_ = false;
    closeCountdown = 0;
    ctx_.params->messageClosing = false;
    opened = true;
    ctx_.params->messageWindowOn = true;
    clearTargetGroups();
    // The skip button is the only mouse target of the window.
    addTargetGroup(&skipButton_, 1);
}

void SceneMessageBase::close() {
    SceneParamTable& params = *ctx_.params;
    // First call: start the grace period. input is blocked, and draw counts closeCountdown down to
    // call close again. New lines arriving meanwhile cancel it.
    if (!params.messageClosing) {
        SceneBase::close();
        ctx_.gadget->controller.commandSuppress = kInputBlockFrames;
        closeCountdown = kCloseGrace;
        params.messageClosing = true;
        return;
    }
    // Second call: the real close. The window fades out and the event background is cleared.
    SceneBase::close();
    closingWindow = true;
    params.messageClosing = false;
    SceneGadgetBackground& background = ctx_.sceneGadget->background2;
    background.show(0, 2);
    // Input is blocked again when clearing the background causes no visible transition, that is,
    // the picture did not change or none was shown.
    if (background.current() == background.previous() || background.previous() == 0)
        ctx_.gadget->controller.commandSuppress = kInputBlockFrames;
}

void SceneMessageBase::onClosed() {
    SceneBase::onClosed();
    revealCounter = 0;
    revealCarry = 0;
    opened = false;
    closingWindow = false;
    hasCurrentLine = false;
    if (ctx_.sceneGadget) {
        ctx_.sceneGadget->background2.reset();
        ctx_.sceneGadget->portraits.eraseAll();
    }
    direct.reset();
}

// Unread events and requests without a message are refused at once. Otherwise the question is
// built once and polled each tick. Answer 0 means still pending, 1 sets skipAll, and any other
// answer drops the request.
void SceneMessageBase::handleSkipRequest() {
    if (!skipAllRequested) return;
    if (!hasCurrentLine || !ctx_.event || ctx_.event->playing.empty()) {
        skipAllRequested = false;
        return;
    }
    if (!ctx_.event->playing.front().readBefore) {
        showNotice("このイベントは未読なので、フルスキップできません");
        skipAllRequested = false;
        return;
    }
    SceneGadgetSelecterFlex& question = ctx_.sceneGadget->selecterFlex3;
    if (!askingSkip_) {
        question.prepare(0, 0, 0, 0);
        question.setMessage("このイベントをフルスキップしますか？");
        question.addOption("はい", 1, "イベントをすべてスキップし、終了します");
        question.addOption("いいえ", 2, "イベントをスキップしません");
        askingSkip_ = true;
    }
    const int answer = question.ask(*param_, 0);
    if (answer == 0) return;
    skipAllRequested = false;
    if (answer == 1) skipAll = true;
}

bool SceneMessageBase::handleCommand(int c) {
    ManagerEvent& events = *ctx_.event;
    // While closing, the command is left to the scenes below.
    if (ctx_.params->messageClosing) return false;
    if (inputCooldown > 0) --inputCooldown;
    // Command 0 is the per-frame tick. It alone runs the skip question, the directions and
    // nextLine.
    if (c == 0) {
        // The question of the skip stays marked until the tick after its answer, so that the
        // rest of the frozen command list that asked it cannot ask again.
        if (!skipAllRequested) askingSkip_ = false;
        handleSkipRequest();
        if (skipAllRequested) return true; // waiting for the answer
    }
    const GadgetController& controller = ctx_.gadget->controller;
    if (c == Command::WheelUp || controller.means(c, 5)) {
        playSe(kLogSe);
        (*ctx_.params)[SceneId::MessageLog].openRequest = true;
        return true;
    }
    if (c == kSkipEventCommand || (c == Command::LeftRelease && skipButton_.hovered && hasCurrentLine)) {
        if (!askingSkip_ && !skipAll) requestSkipAll();
        return true;
    }
    // With skipAll set, each tick discards the message at the head, so nextLine runs the next
    // command lines without waiting for the player.
    if (skipAll && c == 0 && !events.playing.empty() && events.playing.front().isMessage()) {
        events.playing.pop_front();
        hasCurrentLine = false;
    }
    // The skip button reveals the whole text first, so the same call's input can advance at once.
    if (hasCurrentLine && skipAllowed() && controller.means(c, 4)) {
        revealCounter += kRevealAll;
        fullyShown = true;
        input(c);
        return true;
    }
    if (c == 0) {
        direct.update();
        nextLine();
    } else if (inputCooldown < 1 && c != Command::LeftPress && c != Command::RightPress) {
        // A press is followed by its release, which is the click: the press must not start the
        // cooldown that would swallow it.
        input(c);
        inputCooldown = kInputCooldown;
    }
    // A drained list starts the two-step close.
    if (events.playing.empty()) close();
    return true;
}

void SceneMessageBase::nextLine() {
    ManagerEvent& events = *ctx_.event;
    hasCurrentLine = false;
    int executed = 0;
    while (!events.playing.empty()) {
        const ManagerEventDetail& head = events.playing.front();
        if (head.isMessage()) break;
        // executed counts lines run, so at most kLinesPerFrame lines run before the return.
        if (executed++ >= kLinesPerFrame) return; // the rest waits for the next frame
        // A line the concrete scene claims stays at the head, and the tick stops there.
        if (handleSpecialLine(head)) return;
        // Copied before the pop, since pop_front would invalidate the head reference.
        const ManagerEventDetail line = head;
        events.playing.pop_front();
        if (executeLine(line)) return;
    }
    // During a skip the message is not shown; the next tick pops it.
    if (events.playing.empty() || skipAll) return;

    ManagerEventDetail& message = events.playing.front();
    if (message.command == "MSG_LARGE") message.large = true;
    // The large direction plays once per message. advance clears the flag.
    if (message.large && !largeDirectionPlayed) {
        largeDirectionPlayed = true;
        playDirection(kLargeDirection, 640, 360);
    }
    // The reveal restarts only for different text, so finding the same message again keeps its
    // progress.
    if (message.textLines != shownLine.textLines) revealCounter = 0;
    shownLine = message;
    hasCurrentLine = true;
    if (message.chara != 0) ctx_.sceneGadget->portraits.showPortrait(message.chara, message.face, 0);
}

void SceneMessageBase::input(int c) {
    if (!hasCurrentLine) return;
    const GadgetController& controller = ctx_.gadget->controller;
    const bool holdButton = controller.means(c, 3);
    // While the message is held, any non-tick command other than the hold button also toggles,
    // which releases the hold.
    if (inputCooldown <= 0 && (holdButton || (!advanceEnabled && c != 0))) {
        playSe(kHoldSe);
        // The hold button on a held message lets go with its press and holds again with its
        // release: the message stays held. Presses reach this scene as part of their click, so
        // the click is taken as the pair.
        if (!(holdButton && !advanceEnabled)) advanceEnabled = !advanceEnabled;
        return;
    }
    // This button only sounds; it neither advances nor reveals.
    if (inputCooldown <= 0 && controller.means(c, 2)) {
        playSe(kAdvanceSe);
        return;
    }
    const bool skipping = skipAllowed() && controller.means(c, 4);
    const bool clicked = inputCooldown <= 0 && (c == Command::LeftRelease || controller.means(c, 1));
    // Advancing needs the text fully revealed and no hold, whether by click, the confirm command
    // or the skip button.
    if ((skipping || clicked) && fullyShown && advanceEnabled) advance(c);
    ManagerEvent& events = *ctx_.event;
    // A selection line at the head gets its text revealed at once.
    if (!events.playing.empty() && events.playing.front().command == "TALK_SELECT")
        revealCounter += kRevealAll;
}

void SceneMessageBase::advance(int c) {
    ManagerEvent& events = *ctx_.event;
    if (c == Command::LeftRelease) playSe(kAdvanceSe);
    // Clearing the held-left counter makes a held button start counting afresh for the next
    // message.
    ctx_.gadget->controller.leftHoldFrames = 0;
    revealCounter = 0;
    if (!events.playing.empty()) {
        const ManagerEventDetail& head = events.playing.front();
        // The message is logged with the same name the window shows before it leaves the list.
        events.logLine(head, speakerName(head));
        events.playing.pop_front();
    }
    largeDirectionPlayed = false;
    hasCurrentLine = false;
}

void SceneMessageBase::draw() {
    SceneParamTable& params = *ctx_.params;
    ManagerEvent& events = *ctx_.event;
    if (params.messageClosing) {
        // During the grace period the text is forced fully out. New lines cancel the close, and
        // otherwise the countdown from kCloseGrace calls close a second time.
        revealCounter = kRevealAll;
        if (!events.playing.empty()) {
            params.messageClosing = false;
        } else if (--closeCountdown <= 0) {
            close();
        }
    }
    // openFade climbs toward openFadeLength while closing and falls to 0 otherwise. Open starts it
    // at the full length.
    if (closingWindow)
        openFade = std::min(openFade + 1, openFadeLength);
    else
        openFade = std::max(openFade - 1, 0);

    ManagerSceneGadget& gadgets = *ctx_.sceneGadget;
    ManagerGraphics& g = *ctx_.graphics;
    g.resetDrawState();
    g.setBlend(BlendMode::Alpha, static_cast<int>(param_->drawAlpha * 255));
    gadgets.background2.drawBackground(false);
    gadgets.eventCg2.drawPicture();
    // Portraits take their tone from the event background when one is shown, otherwise from the
    // main one.
    gadgets.portraits.setToneBackground(gadgets.background2.current() != 0 ? &gadgets.background2
                                                                           : &gadgets.background1);
    gadgets.portraits.drawPortraits();
    direct.drawEffects(true);

    // The reveal does not advance while the window is still fading in.
    if (!(!closingWindow && openFade > 0)) {
        // The counter rests at its cap once the text is out; a message whose pauses cost more
        // than the cap would otherwise never complete, and nothing could pass it.
        if (!fullyShown)
            revealCounter = std::min(revealCounter + kRevealPerFrame, kRevealAll);
        else if (revealCounter < kRevealCap)
            revealCounter = std::min(revealCounter + kRevealPerFrame, kRevealCap);
        // With no message or selection line at the head, the counter is held at the cap.
        if (events.playing.empty() ||
            (events.playing.front().command != "TALK_SELECT" && !events.playing.front().isMessage()))
            revealCounter = kRevealCap;
    }
    if (!shownLine.isMessage()) return;

    // Side 3 means no portrait. A speaker whose portrait has a side moves the window there.
    windowSide = 3;
    const int side = gadgets.portraits.sideOf(shownLine.chara);
    if (shownLine.chara != 0 && side != 0) windowSide = side;
    if (hasSpeaker()) {
        drawSpeakerWindow();
        drawSpeakerText();
    } else {
        // Narration draws its window only while the window is switched on, but its text is drawn
        // either way.
        if (params.messageWindowOn) drawWindow();
        drawText();
        drawNarrationExtra();
    }
}

/*
 * Drives the event-choice dialog one step per call to run. It takes a pending selecter record from
 * the event manager and opens the dialog with that record's question and non-empty options. When
 * the dialog reports closing, it starts the chosen option's event. The record being asked is held
 * in the event manager's currentSelecter, which goes back to 0 once the record is answered or
 * skipped.
 */
#include "sim/progress/InterfaceEventSelecter.h"

#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerSceneGadget.h"
#include "scene/SceneParam.h"

void InterfaceEventSelecter::run() {
    if (!isBound() || !event || !sceneParams || !sceneGadget) return;
    SceneParam& dialog = (*sceneParams)[SceneId::SelecterFlex50];
    // The close notice is consumed first, so an answer is handled once and no new question opens
    // on that same call.
    if (dialog.closedNotice) {
        dialog.closedNotice = false;
        if (event->currentSelecter == 0) return;
        answer(sceneGadget->selecterFlex2.result);
        event->currentSelecter = 0;
        return;
    }
    // A question on show waits for its answer.
    if (event->currentSelecter != 0 && (dialog.active || dialog.openRequest)) return;
    if (event->currentSelecter == 0) event->currentSelecter = event->takePendingSelecter();
    if (event->currentSelecter != 0) ask(event->currentSelecter);
}

void InterfaceEventSelecter::ask(int record) {
    const EventSelecterRecord& row = tables->eventSelecter[static_cast<size_t>(record)];
    // A question without a single answer could neither be answered nor cancelled: it is not
    // asked, and the story goes on.
    bool anyOption = false;
    for (int chosen : row.optionEvents) anyOption = anyOption || chosen != 0;
    if (!anyOption) {
        event->currentSelecter = 0;
        return;
    }
    SceneGadgetSelecterFlex& request = sceneGadget->selecterFlex2;
    (*sceneParams)[SceneId::SelecterFlex50].openRequest = true;
    request.prepare(0, 0, 0, 0);
    request.setMessage(row.question);
    // Options keep their row position as their result (1..4) even when earlier options are empty,
    // so answer can index the row directly.
    for (int i = 0; i < 4; ++i)
        if (row.optionEvents[static_cast<size_t>(i)] != 0)
            request.addOption(row.optionLabels[static_cast<size_t>(i)], i + 1, "");
    request.allowCancel = false;
    // The result is reset so a value left from an earlier question is not read as an answer.
    request.result = 0;
}

void InterfaceEventSelecter::answer(int choice) {
    // A result outside 1..4, such as 0, starts nothing.
    if (choice < 1 || choice > 4) return;
    const EventSelecterRecord& row = tables->eventSelecter[static_cast<size_t>(event->currentSelecter)];
    const int chosen = row.optionEvents[static_cast<size_t>(choice - 1)];
    event->startStory(chosen, true);
    if (row.startsExtraEvent) event->startStory(row.extraEvent, true);
    // Money is taken only for the two listed events, after their stories are started.
    if (chosen == kCostlyEventA) player.addMoney(-kCostA);
    if (chosen == kCostlyEventB) player.addMoney(-kCostB);
}

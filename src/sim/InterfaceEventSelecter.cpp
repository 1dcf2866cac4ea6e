/*
 * Runs a four-way event question through the flex selecter dialog. run is polled: it takes a
 * pending selecter record from the event manager and asks it by filling the gadget's options. When
 * the dialog reports that it closed, run answers with the gadget's result and starts the chosen
 * event. event->currentSelecter carries the record in play from one call to the next, and 0 means
 * no question.
 */
#include "sim/InterfaceEventSelecter.h"

#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerSceneGadget.h"
#include "scene/SceneParam.h"

void InterfaceEventSelecter::run() {
    if (!isBound() || !event || !sceneParams || !sceneGadget) return;
    SceneParam& dialog = (*sceneParams)[SceneId::SelecterFlex50];
    if (dialog.closedNotice) {
        dialog.closedNotice = false;
        // A close notice that arrives with no question in play is consumed and dropped.
        if (event->currentSelecter == 0) return;
        answer(sceneGadget->selecterFlex2.result);
        event->currentSelecter = 0;
        return;
    }
    // A question on show waits for its answer.
    if (event->currentSelecter != 0 && (dialog.active || dialog.openRequest)) return;
    // takePendingSelecter may yield 0, and then nothing is asked this call.
    if (event->currentSelecter == 0) event->currentSelecter = event->takePendingSelecter();
    if (event->currentSelecter != 0) ask(event->currentSelecter);
}

void InterfaceEventSelecter::ask(int record) {
    const EventSelecterRecord& row = tables->eventSelecter[static_cast<size_t>(record)];
    SceneGadgetSelecterFlex& request = sceneGadget->selecterFlex2;
    (*sceneParams)[SceneId::SelecterFlex50].openRequest = true;
    request.prepare(0, 0, 0, 0);
    request.setMessage(row.col16);
    const int events[] = {row.col4, row.col5, row.col6, row.col7};
    const std::string* labels[] = {&row.col12, &row.col13, &row.col14, &row.col15};
    // Each option's value is its column position plus one, and an option is added only for a
    // non-zero event column, so answers stay tied to columns when some are skipped: with col5 at 0
    // the options carry 1, 3 and 4.
    for (int i = 0; i < 4; ++i)
        if (events[i] != 0) request.addOption(*labels[i], i + 1, "");
    request.allowCancel = false;
    // The result is reset to 0, so a stale answer cannot be read as a choice.
    request.result = 0;
}

void InterfaceEventSelecter::answer(int choice) {
    // A result outside 1..4, such as the reset 0, starts nothing, yet run still clears the current
    // selecter afterwards.
    if (choice < 1 || choice > 4) return;
    const EventSelecterRecord& row = tables->eventSelecter[static_cast<size_t>(event->currentSelecter)];
    const int events[] = {row.col4, row.col5, row.col6, row.col7};
    const int chosen = events[choice - 1];
    event->start(chosen, true, true, true);
    // A true col2 also starts the event in col3, after the chosen one.
    if (row.col2) event->start(row.col3, true, true, true);
    if (chosen == kCostlyEventA) player.addMoney(-kCostA);
    if (chosen == kCostlyEventB) player.addMoney(-kCostB);
}

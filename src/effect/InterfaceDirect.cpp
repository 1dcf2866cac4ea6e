/*
 * Queues presentation steps for a direction from the DirectInfo table and releases them over later
 * update calls. play copies each matching record into a fixed queue with its delay. update counts
 * those delays down and passes each due step to execute, which starts an effect on the effect
 * member or plays music, a sound effect or a jingle.
 */
#include "effect/InterfaceDirect.h"

#include "data/GadgetTableSet.h"
#include "data/TableRow.h"
#include "sound/SoundSet.h"

void InterfaceDirect::onBound() {
    stepCount_ = 0;
    bindMember(effect);
}

void InterfaceDirect::play(int direction, int x, int y, int extra) {
    if (!isBound()) return;
    for (int row = 0; row < kRecords; ++row) {
        const DirectInfoRecord& r = tables->directInfo[static_cast<size_t>(row)];
        if (!r.valid || r.direction != direction) continue;
        // When the queue is full, the remaining records of the direction are dropped.
        if (stepCount_ >= kMaxSteps) return;
        steps_[static_cast<size_t>(stepCount_++)] = {direction, r.delay > 0 ? r.delay : 0, row, x, y, extra};
    }
}

bool InterfaceDirect::update() {
    int kept = 0;
    bool blocked = false;
    for (int i = 0; i < stepCount_; ++i) {
        DirectStep step = steps_[static_cast<size_t>(i)];
        // Steps behind a blocking step are kept untouched, so their delays do not count down until
        // that step has run.
        if (blocked) {
            steps_[static_cast<size_t>(kept++)] = step;
            continue;
        }
        // A delay of 0 or 1 runs the step in this call; a step queued with delay 3 runs on the
        // third update.
        if (step.delay > 0) --step.delay;
        if (step.delay > 0) {
            steps_[static_cast<size_t>(kept++)] = step;
            // A blocking direction holds back every step after it.
            const DirectInfoRecord* head = tableRow(tables->directInfo, step.direction);
            if (head && head->blocking) blocked = true;
            continue;
        }
        execute(step);
    }
    stepCount_ = kept;
    return stepCount_ > 0;
}

void InterfaceDirect::execute(const DirectStep& step) {
    const DirectInfoRecord* r = tableRow(tables->directInfo, step.row);
    if (!r) return;
    const std::string& kind = r->stepKind;
    if (kind == "EFFECT") {
        effect.start(r->number, r->secondValue, step.x, step.y, step.extra, nullptr, nullptr);
    } else if (!sound) {
        return;
    } else if (kind == "BGM") {
        sound->bgm.play(r->number, false);
    } else if (kind == "SE") {
        sound->se.play(r->number, 1.0);
    } else if (kind == "ME") {
        sound->me.play(r->number, GadgetSoundMe::kUntilStopped);
    }
}

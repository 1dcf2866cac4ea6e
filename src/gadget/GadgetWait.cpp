/*
 * Steps GadgetWait's wrapping cycles and countdown timers by one on each call.
 */
#include "gadget/GadgetWait.h"

#include "platform/Random.h"

void GadgetWait::init() {
    cycle600 = cycle6000 = cycle60 = 0;
    timers.fill(0.0);
}

void GadgetWait::update() {
    if (++cycle60 >= 60) cycle60 = 0;
    if (++cycle600 >= 600) cycle600 = 0;
    if (++cycle6000 >= 6000) cycle6000 = 0;
    // Only these seven timers count down here; the others keep their values.
    for (int i : {6, 8, 9, 10, 11, 12, 13})
        if (timers[i] > 0) timers[i] -= 1;
}

void GadgetWait::updateBattle() {
    if (battleTimers[130] == 0) {
        if (++battleCycle600 >= 600) battleCycle600 = 0;
        randomA = Random::R(100) / 100.0;
        randomB = Random::R(100) / 100.0;
    }
    for (double& t : battleTimers)
        if (t > 0) t -= 1;
    // Timer 60 refills when it reaches 1, so it repeats every 59 calls.
    if (battleTimers[60] <= 1) battleTimers[60] = 60;
}

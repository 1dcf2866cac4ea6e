/*
 * Decides once a second which story events to start and which characters to offer for hire, and
 * signs the contracts of offered characters. offerStory tries a few one-time events first, then
 * the stage checks, then the offers repeated in every stage. The first event actually started ends
 * the check with true. offer opens a character's buy row and stores its befriend price, while
 * signContract charges the unit's work power.
 */
#include "sim/progress/InterfaceStoryOffer.h"

#include "data/GadgetTableSet.h"
#include "event/ManagerEvent.h"
#include "gadget/NotificationSink.h"
#include "save/SaveDataBlock.h"
#include "sound/SoundSet.h"

void InterfaceStoryOffer::onBound() {
    bindMember(economy);
}

void InterfaceStoryOffer::offer(int unit, int32_t price) {
    // Unit 0 and out-of-range units are ignored. Offers are made again on every check, so the
    // stored price is rewritten each time.
    if (unit <= 0 || unit >= UnitState::kUnitCount) return;
    economy.player.unitShop.openShopBuyRow(unit);
    game().befriendPrice[unit] = price;
}

bool InterfaceStoryOffer::startOnce(int n) {
    // Already-seen events are skipped without asking the event manager, and without an event
    // manager nothing starts.
    if (game().seen(n)) return false;
    return event && event->startStory(n);
}

void InterfaceStoryOffer::offerAgain(int unit, int32_t price) {
    // A unit already in the shop in this play-through is not offered a second time.
    const UnitState* u = unitAt(unit);
    // A hired unit is skipped, so only units not in the shop get their row reopened.
    if (!u || Bumon::isHired(u->bumon)) return;
    offer(unit, price);
}

bool InterfaceStoryOffer::inDepartment(int unit) const {
    const UnitState* u = unitAt(unit);
    // A unit counts as present only with a department in the Cooking..Standby range.
    return u && u->bumon >= Bumon::Cooking && u->bumon <= Bumon::Standby;
}

bool InterfaceStoryOffer::offerStory() {
    const GameState& g = game();
    // Unit 26 leads to event 452 in any stage but 4.
    if (inDepartment(26) && g.stage != 4 && startOnce(452)) return true;
    if (inDepartment(1) && startOnce(453)) return true;
    if (inDepartment(8) && startOnce(454)) return true;
    // The first-hire scene of units 2, 41 and 54 waits for event 92, unless one of them carries
    // a play-through mark (the system save's byte that any contract leaves, this play-through's
    // included).
    const SystemSave& marks = system();
    const bool unitTwoHere = inDepartment(2) || inDepartment(41) || inDepartment(54);
    const bool unitTwoKnown =
        marks.playThroughMark(2) || marks.playThroughMark(41) || marks.playThroughMark(54);
    // With any of the three units present, the scene needs either a mark or event 92, and it never
    // starts once event 78 is seen.
    if (unitTwoHere && (unitTwoKnown || g.seen(92)) && !g.seen(78) && startOnce(451)) return true;
    // A stage check that starts an event ends the whole check before the repeated offers.
    if (offersByStage()) return true;

    // Every stage, once the story has come far enough: who the shop had in an earlier
    // play-through comes back, at a price.
    if (g.seen(26)) {
        if (marks.playThroughMark(6)) offerAgain(6, 100000000);
        if (marks.playThroughMark(7)) offerAgain(7, 30000000);
        if (marks.playThroughMark(23) && marks.playThroughMark(24)) {
            offerAgain(23, 40000000);
            offerAgain(24, 10000000);
        }
        if (marks.playThroughMark(8)) offerAgain(8, 20000000);
        if (marks.playThroughMark(17)) offerAgain(17, 10);
        if (marks.playThroughMark(19)) offerAgain(19, 10);
    }
    // These offers are skipped in stage 7, whose own checks offer units 10 to 13 at 2500000.
    if (g.seen(88) && g.stage != 7) {
        if (g.seen(203)) offer(10, 30000000);
        if (g.seen(207)) offer(12, 50000000);
        if (g.seen(210)) offer(11, 20000000);
        if (g.seen(214)) offer(13, 100);
    }
    // These offers run in every stage after the stage checks. For example, once event 48 is seen,
    // unit 21 is offered at 8901 each time.
    if (marks.playThroughMark(20)) offerAgain(20, 1000000);
    if (g.seen(48)) offer(21, 8901);
    if (g.seen(58)) offer(22, 100000);
    if (g.killCount > 10000) offer(18, 3000000);
    if (g.seen(80)) offer(105, 1500000);
    if (g.seen(106)) offer(99, 1500000);
    if (g.seen(98)) offer(100, 5000000);
    if (g.seen(95)) offer(104, 2000000);
    if (g.seen(101)) offer(101, 10000000);
    if (g.seen(81)) offer(103, 10000000);
    return false;
}

bool InterfaceStoryOffer::offersByStage() {
    const GameState& g = game();
    switch (g.stage) {
    case 1:
        if (g.seen(40)) offer(1, 50000);
        break;
    case 2:
        if (g.seen(19)) {
            if (g.turnsLeft == 0 && !g.flag(GameFlag::StageTwoStory) && startOnce(18)) return true;
            if (!g.seen(18)) offer(2, 999999);
        }
        if (g.seen(163)) offer(3, 100000);
        break;
    case 3:
        if (g.seen(86)) offer(5, 300000);
        if (g.seen(87)) offer(4, 300000);
        // Later offers overwrite earlier ones. With events 86 and 88 seen, unit 5 ends up at
        // 30000000.
        if (g.seen(88)) {
            offer(4, 30000000);
            offer(5, 30000000);
        }
        if (g.seen(47)) offer(17, 10);
        if (g.seen(50)) offer(19, 10);
        break;
    case 4:
        if (g.seen(125)) offer(7, 1000000);
        if (g.seen(119)) offer(6, 1000000);
        break;
    case 5:
        if (g.seen(78)) offer(8, 800000);
        break;
    case 6:
        if (g.dayClock < 80 && g.seen(88)) {
            // The table is indexed by turns left, 0..5. With 1 turn left and event 444 seen, that
            // entry is skipped.
            static const int kByTurnsLeft[6] = {435, 434, 433, 26, 432, 431};
            const int left = g.turnsLeft;
            if (left >= 0 && left <= 5 && !(left == 1 && g.seen(444)) && startOnce(kByTurnsLeft[left]))
                return true;
            if (g.flag(GameFlag::StageSixStory) && startOnce(217)) return true;
        }
        if (g.seen(129)) offer(9, 1000000);
        if (g.seen(217)) offer(25, 2000000);
        break;
    case 7:
        if (g.seen(138)) offer(10, 2500000);
        if (g.seen(140)) offer(12, 2500000);
        if (g.seen(137)) offer(11, 2500000);
        if (g.seen(134)) offer(13, 2500000);
        break;
    case 8:
        if (g.seen(274) && g.seen(142)) offer(14, 20000000);
        break;
    case 10:
        if (g.seen(322)) offer(14, 1);
        break;
    case 11:
        offer(15, 500000000);
        break;
    case 12:
        if (g.turnsLeft == 3 && !g.seen(380) && startOnce(195)) return true;
        if (g.seen(376)) offer(16, 100000000);
        break;
    default:
        break;
    }
    return false;
}

bool InterfaceStoryOffer::contractOffered(int unit) const {
    const UnitState* u = unitAt(unit);
    // Only a unit in the Offered department with a valid character record can be contracted, and
    // never unit 0.
    if (!u || unit == 0 || u->bumon != Bumon::Offered) return false;
    const UnitCharaRecord* row = economy.player.unitChara.charaRecord(u->charaRow);
    return row && row->valid;
}

int32_t InterfaceStoryOffer::contractPrice(int unit) {
    return contractOffered(unit) ? economy.player.workPower(unit) : 0;
}

InterfaceStoryOffer::Contract InterfaceStoryOffer::signContract(int unit) {
    if (!contractOffered(unit)) return Contract::NotOffered;
    const int32_t price = contractPrice(unit);
    GameState& g = game();
    // Money is compared before any change, so a refused contract leaves money untouched and plays
    // no sound.
    if (g.money < price) {
        notices().say("資金が足りませんね", InterfaceEconomy::kHeroineFace);
        return Contract::NotEnoughMoney;
    }
    if (sound) sound->se.play(kContractSe, 1.0);
    g.money -= price;
    economy.player.unitShop.signContract(unit, true);
    // The system save is written only when setPlayThroughMark returns true.
    if (system().setPlayThroughMark(unit)) notices().saveSystemNow();
    return Contract::Signed;
}

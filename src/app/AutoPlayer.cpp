#include "app/AutoPlayer.h"

#include "app/GameSystems.h"
#include "app/PurchasePlan.h"
#include "app/ScreenTargets.h"
#include "data/GadgetTableSet.h"
#include "platform/KeyCodes.h"
#include "save/GameState.h"
#include "save/records/FieldState.h"
#include "save/records/UnitState.h"
#include "sim/battle/BattleRecords.h"
#include "sim/battle/InterfaceBattle.h"
#include "sim/economy/InterfaceSiire.h"
#include "sim/economy/InterfaceUnitWork.h"
#include "ui/SceneDialogSaveFile.h"
#include "ui/SceneDialogSelecterFlex.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// How long a report or notice stays in front of the player before it is closed: long enough to
// read it.
constexpr int kReadingFrames = 45;

// Money a purchase on the support page must leave in the till (the good policy).
constexpr int64_t kPurchaseReserve = 300;
// Money a contract must leave in the till: the first wages of the new unit and the others.
constexpr int64_t kContractReserve = 5000;
// The good policy heals the floor (support button 1) when this many placed units are below a
// third of their hit points, and only with this much money in hand.
constexpr int kHurtUnitsToHeal = 2;
constexpr int64_t kHealMoney = 5000;

// Where the k-th hired unit works. The good plan first serves the customers and buys materials,
// then makes goods, and fills the other departments as the staff grows.
constexpr int kGoodPlan[] = {3, 7, 1, 9, 1, 3, 2, 5, 7, 3, 4, 1, 8, 4, 6, 9};
// The careless plan puts everyone on the floor: nobody buys materials or makes goods.
constexpr int kCarelessPlan[] = {3, 2, 5, 8};

// Menu tabs (category = tab + 1; the support tab, 0, is not opened by its number).
constexpr int kItemsTab = 1, kUnitsTab = 3, kOrdersTab = 4;

// The first "【N点】" of a question: the price or amount it names; -1 when there is none.
int64_t amountIn(std::string_view text) {
    const size_t open = text.find("【");
    if (open == std::string_view::npos) return -1;
    int64_t value = -1;
    for (size_t i = open + std::string_view("【").size(); i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') break;
        value = (value < 0 ? 0 : value * 10) + (c - '0');
        if (value > 2000000000) return value;
    }
    return value;
}

int64_t soldToday(const GameState& g) {
    int64_t sum = 0;
    for (const GoodsState& goods : g.goods) sum += goods.goodsSales;
    return sum;
}

uint64_t mix(uint64_t h, int64_t v) {
    return (h ^ static_cast<uint64_t>(v)) * 1099511628211ull;
}

const char* sceneName(int id) {
    switch (id) {
    case SceneId::Title:
        return "the title";
    case SceneId::Main:
        return "the shop";
    case SceneId::Message:
        return "a message";
    case SceneId::SaveDialog:
        return "the save dialog";
    case SceneId::SelecterFlex24:
    case SceneId::SelecterFlex50:
        return "a choice";
    case SceneId::SelecterYesNo:
        return "a yes/no question";
    case SceneId::SelecterYesOnly:
        return "a notice";
    case SceneId::ReportSyuusi:
        return "the day's report";
    case SceneId::Start:
        return "the new-game start";
    case SceneId::StaffRoll:
        return "the staff roll";
    case SceneId::LoadDialog:
        return "the load dialog";
    case 0:
        return "no scene taking input";
    default:
        return "a cover or dialog";
    }
}

} // namespace

AutoPlayer::AutoPlayer(GameSystems& systems, Policy policy, Plan plan)
    : sys_(systems), policy_(policy), plan_(plan), choices_(plan.route, policy == Policy::Good) {}

int AutoPlayer::stageEndSlot(int stage) {
    if (stage >= 1 && stage <= 7) return stage - 1;
    if (stage >= 9 && stage <= 11) return stage - 2;
    return -1;
}

int AutoPlayer::topScene() const {
    int top = 0;
    sys_.scene.forEachScene([&top](SceneBase& scene) {
        if (scene.param().inputTaken) top = scene.param().sceneId;
    });
    return top;
}

void AutoPlayer::stop(const std::string& why) {
    if (finished_) return;
    finished_ = true;
    stopReason_ = why;
}

void AutoPlayer::finish(int frame) {
    if (lastLinePrinted_) return;
    lastLinePrinted_ = true;
    if (stopReason_.empty()) stopReason_ = "the frame limit was reached";
    const GameState& g = sys_.save.game;
    std::printf("stopped at frame %d, day %d, stage %d, turnsLeft %d, in %s: %s\n", frame, day_, g.stage,
                g.turnsLeft, sceneName(topScene()), stopReason_.c_str());
    std::fflush(stdout);
}

void AutoPlayer::watchTheDay(int frame) {
    const GameState& g = sys_.save.game;
    const SceneParamTable& params = sys_.scene.params();
    const int top = topScene();

    if (params[SceneId::Main].active && g.stage > 0 && !gameStarted_) {
        gameStarted_ = true;
        playedStage_ = g.stage;
        if (plan_.loadSlot >= 0) loadedStage_ = g.stage;
    }
    // The day's crowd is counted from the opening of the shop, when it has been set.
    if (gameStarted_ && customersAtOpening_ < 0 && g.shopOpened) customersAtOpening_ = g.customersToday;

    const bool reportOpen = params[SceneId::ReportSyuusi].active;
    if (reportOpen && !reportOpen_) {
        // The day's report is up: the business day is over.
        ++day_;
        playedStage_ = g.stage;
        const int32_t customers = customersAtOpening_ >= 0 ? customersAtOpening_ - g.customersToday : 0;
        std::printf("day %d stage %d turnsLeft %d money %d debt %d sales %lld customers %d reputation %d\n",
                    day_, g.stage, g.turnsLeft, g.money, g.debt, static_cast<long long>(soldToday(g)),
                    customers, g.reputationLevel);
        std::fflush(stdout);
    }
    if (!reportOpen && reportOpen_) customersAtOpening_ = -1; // the next day's crowd is set now
    reportOpen_ = reportOpen;

    if (params[SceneId::GameOver].active) return stop("game over: the game-over cover is shown");
    // The ending is told apart by the stage the game was in when the staff roll began.
    if (params[SceneId::StaffRoll].active && staffRollStage_ == 0) staffRollStage_ = g.stage;
    if (gameStarted_ && params[SceneId::StageStart].active && playedStage_ > 0 && g.stage != playedStage_) {
        const int begun = g.stage, ended = playedStage_;
        playedStage_ = begun;
        if (plan_.untilStage > 0 && begun >= plan_.untilStage) {
            std::string why = "stage " + std::to_string(begun) + " begins";
            if (begun != plan_.untilStage)
                why += ", the first stage after stage " + std::to_string(plan_.untilStage) + " on this road";
            if (savedStage_ == ended)
                why += "; stage " + std::to_string(ended) + " was saved at its end";
            else if (plan_.loadSlot >= 0 && loadedStage_ == ended)
                why += "; stage " + std::to_string(ended) + " was loaded from slot " +
                       std::to_string(plan_.loadSlot);
            else
                why += " (stage " + std::to_string(ended) + " ended without a save)";
            return stop(why);
        }
    }
    if (gameStarted_ && top == SceneId::Title && !params[SceneId::Main].active) {
        if (staffRollStage_ == 8) return stop("ending 1");
        if (staffRollStage_ == 12) return stop("ending 2");
        if (staffRollStage_ > 0)
            return stop("the staff roll played in stage " + std::to_string(staffRollStage_) +
                        " and the title is back");
        return stop("back at the title without a game-over cover");
    }

    uint64_t signature = 1469598103934665603ull;
    for (int64_t v :
         {int64_t{top}, int64_t{g.stage}, int64_t{g.turnsLeft}, int64_t{g.dayClock}, int64_t{g.money},
          int64_t{params[SceneId::Message].messageCounter}, int64_t{params[top].menuDepth}})
        signature = mix(signature, v);
    for (uint8_t seen : g.eventSeen) signature = mix(signature, seen);
    // The credits move until the roll has finished; after that only the closing event can.
    const SceneStaffRoll& roll = sys_.scene.staffRoll;
    if (params[SceneId::StaffRoll].active && !roll.finished)
        signature = mix(signature, static_cast<int64_t>(roll.scrollPosition));
    if (signature != lastSignature_) {
        lastSignature_ = signature;
        lastChangeFrame_ = frame;
    } else if (frame - lastChangeFrame_ > kStuckFrames) {
        stop(std::string("stuck: nothing changed for ") + std::to_string(kStuckFrames) + " frames in " +
             sceneName(top));
    }
}

void AutoPlayer::press(RawInput& state, int x, int y, bool right) {
    state.mouseX = x;
    state.mouseY = y;
    const int bit = right ? 2 : 1;
    state.mouseButtons |= bit;
    state.mouseClicked |= bit;
}

void AutoPlayer::tapKey(RawInput& state, int code) {
    state.keys[static_cast<size_t>(code)] = 1;
}

bool AutoPlayer::clickAt(RawInput& state, int x, int y, bool right) {
    if (state.mouseX != x || state.mouseY != y || aimedX_ != x || aimedY_ != y) {
        state.mouseX = aimedX_ = x;
        state.mouseY = aimedY_ = y;
        return false;
    }
    press(state, x, y, right);
    return true;
}

void AutoPlayer::fill(int frame, RawInput& state, const ScreenTargets& targets) {
    // A click or a key tap lasts one sample, as a quick tap of a person's finger reads.
    state.wheel = 0;
    state.mouseButtons &= ~state.mouseClicked;
    state.mouseClicked = 0;
    state.keys.fill(0);
    frame_ = frame;

    watchTheDay(frame);
    if (finished_ || frame < nextActionFrame_) return;

    const int top = topScene();
    if (top != lastTop_) {
        lastTop_ = top;
        topSince_ = frame;
    }
    int gap = kActionGap;
    switch (top) {
    case SceneId::Title:
        onTitle(state);
        break;
    case SceneId::SelecterFlex24:
    case SceneId::SelecterFlex50:
        onFlexQuestion(state, top);
        break;
    case SceneId::SelecterYesNo:
        onYesNo(state);
        break;
    case SceneId::SelecterYesOnly:
    case SceneId::ReportSyuusi:
        if (frame - topSince_ < kReadingFrames) {
            gap = 1;
            break;
        }
        tapKey(state, KeyCode::Return);
        gap = kReadingFrames;
        break;
    case SceneId::Message:
        // Return shows the rest of the line, then the next one: every line is read.
        tapKey(state, KeyCode::Return);
        break;
    case SceneId::SaveDialog:
        onSaveDialog(state);
        break;
    case SceneId::LoadDialog:
        onLoadDialog(state);
        break;
    case SceneId::MessageLog:
    case SceneId::History:
    case SceneId::Memo:
    case SceneId::Option:
        tapKey(state, KeyCode::Backspace); // nothing to do there: step back out
        break;
    case SceneId::StaffRoll:
        gap = 4; // the credits are watched to their end
        break;
    case SceneId::StageStart:
    case SceneId::StageEnd:
    case SceneId::Caution:
    case SceneId::SceneChange:
    case SceneId::Opening:
        // A click shortens what a cover holds; it ends by itself.
        if (!clickAt(state, 640, 360))
            gap = 2;
        else
            gap = 30;
        break;
    case SceneId::Main:
        onMain(state, targets);
        break;
    default:
        gap = 4; // the start of a new game and the fades go on by themselves
        break;
    }
    if (state.mouseClicked == 0 && aimedX_ >= 0 && state.mouseX == aimedX_ && state.mouseY == aimedY_ &&
        gap == kActionGap)
        gap = 2; // pointed at something: click it soon
    nextActionFrame_ = frame + gap;
}

void AutoPlayer::onTitle(RawInput& state) {
    // A click brings up the title's menu (a choice, answered below).
    clickAt(state, 640, 600);
}

void AutoPlayer::onFlexQuestion(RawInput& state, int sceneId) {
    const SceneDialogSelecterFlex& dialog =
        sceneId == SceneId::SelecterFlex24 ? sys_.scene.selecterFlex24 : sys_.scene.selecterFlex50;
    int chosen = sceneId == SceneId::SelecterFlex50 ? eventChoice(dialog) : 0;
    int fallback = 0;
    const std::string_view titleEntry = plan_.loadSlot >= 0 ? "続きから経営を再開する" : "最初から";
    for (int row = 1; row <= dialog.itemCount() && chosen == 0; ++row) {
        const SceneDialogSelecterFlex::Item& item = dialog.item(row);
        if (item.code == -1) continue;
        if (fallback == 0) fallback = row;
        std::string_view text = item.text;
        if (!gameStarted_ && text == titleEntry) chosen = row;
        // Event choices: take on whoever offers to work in the shop.
        if (policy_ == Policy::Good &&
            (contains(text, "雇") || contains(text, "採用") || contains(text, "仲間")))
            chosen = row;
    }
    if (chosen == 0) chosen = fallback;
    if (chosen == 0) {
        tapKey(state, KeyCode::Backspace);
        return;
    }
    const PartsOfMouseTarget& target = dialog.rowTarget(chosen);
    if (target.stale) return; // not drawn yet
    clickAt(state, (target.left + target.right) / 2, (target.top + target.bottom) / 2);
}

int AutoPlayer::eventChoice(const SceneDialogSelecterFlex& dialog) const {
    std::vector<EventChoicePlan::ShownOption> shown;
    std::vector<int> rows;
    for (int row = 1; row <= dialog.itemCount(); ++row) {
        const SceneDialogSelecterFlex::Item& item = dialog.item(row);
        if (item.code == -1) continue;
        shown.push_back({item.code, item.text});
        rows.push_back(row);
    }
    const std::vector<int> events = EventChoicePlan::optionEvents(
        sys_.tables.eventSelecter, sys_.scene.sceneGadget().selecterFlex2.caption, shown);
    if (events.empty()) return 0;
    const int index = choices_.choose(events, sys_.save.game.money);
    return index >= 0 ? rows[static_cast<size_t>(index)] : 0;
}

void AutoPlayer::onYesNo(RawInput& state) {
    const std::string_view question = sys_.scene.sceneGadget().selecterYesNo.question;
    const GameState& g = sys_.save.game;
    bool yes = true;
    if (contains(question, "スキップ")) yes = false; // every message is read
    if (contains(question, "返済"))
        yes = policy_ == Policy::Good && static_cast<int64_t>(g.money) >= moneyToRepay();
    if (contains(question, "お友達") || contains(question, "改装")) {
        const int64_t price = amountIn(question);
        yes = policy_ == Policy::Careless ? price >= 0 && price <= g.money
                                          : price >= 0 && g.money - price >= kPurchaseReserve &&
                                                (contains(question, "お友達") || chosenRow_ != 0);
    }
    if (contains(question, "援助")) yes = false; // no loans: the till is what the shop earns
    if (contains(question, "契約")) {
        const int64_t price = amountIn(question);
        yes = price == 0 || (price > 0 && g.money - price >= 0);
    }
    const PartsOfMouseTarget& button = sys_.scene.selecterYesNo.button(
        yes ? SceneDialogSelecterYesNo::kYesButton : SceneDialogSelecterYesNo::kNoButton);
    if (button.stale) return;
    if (clickAt(state, (button.left + button.right) / 2, (button.top + button.bottom) / 2)) chosenRow_ = 0;
}

void AutoPlayer::onSaveDialog(RawInput& state) {
    const GameState& g = sys_.save.game;
    playedStage_ = g.stage;
    const int slot = stageEndSlot(g.stage);
    if (savedStage_ == g.stage || slot < 0) {
        tapKey(state, KeyCode::Backspace);
        return;
    }
    // Each stage has its own manual slot, so a later stage can be replayed from any stage's end;
    // the question that follows is answered yes.
    const PartsOfMouseTarget& row = sys_.scene.saveDialog.row(slot);
    if (row.stale) return;
    if (clickAt(state, (row.left + row.right) / 2, (row.top + row.bottom) / 2)) savedStage_ = g.stage;
}

void AutoPlayer::onLoadDialog(RawInput& state) {
    SceneDialogSaveFile& dialog = sys_.scene.loadDialog;
    if (plan_.loadSlot < 0 || gameStarted_) {
        tapKey(state, KeyCode::Backspace); // nothing to do there: step back out
        return;
    }
    const int slot = plan_.loadSlot;
    if (dialog.automaticPage() != (slot >= MenuSaveFile::kRows)) {
        tapKey(state, KeyCode::Right); // the other page of slots
        return;
    }
    const MenuSaveFile::Entry& entry = dialog.menu().entry(slot);
    if (!entry.loaded) return; // the dialog is still reading its files
    if (!entry.hasData) return stop("save slot " + std::to_string(slot) + " holds no game to load");
    const PartsOfMouseTarget& row = dialog.row(slot % MenuSaveFile::kRows);
    if (row.stale) return;
    if (clickAt(state, (row.left + row.right) / 2, (row.top + row.bottom) / 2)) loadAsked_ = true;
}

void AutoPlayer::onMain(RawInput& state, const ScreenTargets& targets) {
    (void)targets;
    SceneParamTable& params = sys_.scene.params();
    const GameState& g = sys_.save.game;
    const SceneParam& r = params[SceneId::Main];
    if (shop(state)) return;

    // The management rounds of the day, while the shop prepares: hire, assign, choose where the
    // buyers go. Once they are done the menu closes again.
    const bool managedToday = managedTurn_ == g.turnsLeft && managedStage_ == g.stage;
    if (g.dayPhase == 1 && !managedToday) {
        if (hire(state) || assignDepartments(state) ||
            (policy_ == Policy::Good && (chooseDestinations(state) || cutWages(state))))
            return;
        managedTurn_ = g.turnsLeft;
        managedStage_ = g.stage;
        std::memset(triedMove_, 0, sizeof triedMove_);
        std::memset(triedDestination_, 0, sizeof triedDestination_);
        std::memset(triedInvestment_, 0, sizeof triedInvestment_);
        investClicks_ = 0;
    }

    if (r.menuDepth > 0) {
        const int64_t reserve = moneyToRepay();
        PartsOfMouseTarget& repay = sys_.scene.main.target(SceneMain::MenuButtons, SceneMain::ButtonRepay);
        if (policy_ == Policy::Good && r.menuDepth == 1 && g.debt > 0 && g.money >= reserve && !repay.stale &&
            repay.visible) {
            clickAt(state, (repay.left + repay.right) / 2, (repay.top + repay.bottom) / 2);
            return;
        }
        tapKey(state, KeyCode::Backspace);
        return;
    }
    if (policy_ == Policy::Good && g.debt > 0 && static_cast<int64_t>(g.money) >= moneyToRepay() &&
        g.dayPhase == 1) {
        tapKey(state, KeyCode::Backspace); // the menu, for the repayment button
        return;
    }
    if (policy_ == Policy::Careless && useSupport(state)) return;
    if (policy_ == Policy::Good && answerRival(state)) return;
    if (policy_ == Policy::Good && healWhenHurt(state)) return;
    placeUnits(state);
}

bool AutoPlayer::clickTarget(RawInput& state, int group, int i) {
    PartsOfMouseTarget& t = sys_.scene.main.target(static_cast<SceneMain::Group>(group), i);
    if (t.stale) return false;
    clickAt(state, (t.left + t.right) / 2, (t.top + t.bottom) / 2);
    return true;
}

AutoPlayer::Page AutoPlayer::openPage(RawInput& state, int tab) {
    const SceneParam& r = sys_.scene.params()[SceneId::Main];
    if (r.menuDepth <= 0) {
        tapKey(state, KeyCode::Backspace); // the menu (opening it unlocks what the story allows)
        return Page::Busy;
    }
    if (r.menuDepth >= 2) {
        if (r.menuCategory == tab + 1) return Page::Open;
        tapKey(state, KeyCode::Backspace);
        return Page::Busy;
    }
    if (!sys_.scene.main.tabUnlocked(tab)) return Page::Locked;
    clickTarget(state, SceneMain::MenuTabs, tab);
    return Page::Busy;
}

bool AutoPlayer::chooseListed(RawInput& state, int index, int scroll, int visibleRows, int group) {
    if (index < scroll || index >= scroll + visibleRows) {
        // Scroll with the pointer over the list.
        PartsOfMouseTarget& first = sys_.scene.main.target(static_cast<SceneMain::Group>(group), 0);
        state.mouseX = (first.left + first.right) / 2;
        state.mouseY = (first.top + first.bottom) / 2;
        state.wheel = index < scroll ? 1 : -1;
        return false;
    }
    return clickTarget(state, group, index - scroll);
}

int AutoPlayer::wantedDepartment(int k) const {
    if (policy_ == Policy::Good) {
        constexpr int n = static_cast<int>(sizeof kGoodPlan / sizeof kGoodPlan[0]);
        return kGoodPlan[k % n];
    }
    constexpr int n = static_cast<int>(sizeof kCarelessPlan / sizeof kCarelessPlan[0]);
    return kCarelessPlan[k % n];
}

template <class UnitPage>
AutoPlayer::Choice AutoPlayer::chooseUnit(RawInput& state, UnitPage& page, int unit) {
    const SceneParam& r = sys_.scene.params()[SceneId::Main];
    if (r.menuDepth == 3 && page.chosenUnit() == unit) return Choice::Chosen;
    if (r.menuDepth >= 3) { // another unit, or a deeper panel: step back to the list
        tapKey(state, KeyCode::Backspace);
        return Choice::Busy;
    }
    const int count = page.refreshList();
    for (int i = 0; i < count; ++i)
        if (page.unitAt(i) == unit) {
            chooseListed(state, i, page.scroll(), UnitPage::kVisibleRows, SceneMain::UnitList);
            return Choice::Busy;
        }
    return Choice::Missing;
}

bool AutoPlayer::hire(RawInput& state) {
    const GameState& g = sys_.save.game;
    SceneMain& main = sys_.scene.main;
    int wanted = 0;
    for (int u = 1; u < static_cast<int>(GameState::kUnitCount) && wanted == 0; ++u) {
        if (!main.offers.contractOffered(u)) continue;
        const int64_t price = main.offers.contractPrice(u);
        // A friend who works for nothing is taken on whatever the till holds.
        if (price == 0 || (price > 0 && g.money - price >= kContractReserve)) wanted = u;
    }
    if (wanted == 0) return false;
    const Page page = openPage(state, kUnitsTab);
    if (page != Page::Open) return page == Page::Busy;
    switch (chooseUnit(state, main.unitsPage, wanted)) {
    case Choice::Chosen:
        clickTarget(state, SceneMain::ContractButtons, PageUnits::kContractEntry);
        return true;
    case Choice::Busy:
        return true;
    case Choice::Missing:
        break;
    }
    return false; // not on the list: nothing to sign today
}

bool AutoPlayer::assignDepartments(RawInput& state) {
    const GameState& g = sys_.save.game;
    SceneMain& main = sys_.scene.main;
    // The hired units in list order, each with the department the plan gives it.
    int move = 0, to = 0, k = 0;
    for (int u = 1; u < static_cast<int>(GameState::kUnitCount); ++u) {
        if (!Bumon::isHired(g.units[u].bumon)) continue;
        const int d = wantedDepartment(k++);
        if (move == 0 && g.units[u].bumon != d && !triedMove_[u][d]) {
            move = u;
            to = d;
        }
    }
    if (move == 0) return false;
    const Page page = openPage(state, kOrdersTab);
    if (page != Page::Open) return page == Page::Busy;
    switch (chooseUnit(state, main.ordersPage, move)) {
    case Choice::Chosen:
        // The box of the department; a refused move (slots, level cap) is not tried again today.
        if (clickTarget(state, SceneMain::DepartmentBoxes, to - 1) && state.mouseClicked != 0)
            triedMove_[move][to] = true;
        return true;
    case Choice::Busy:
        return true;
    case Choice::Missing:
        break;
    }
    triedMove_[move][to] = true;
    return true;
}

bool AutoPlayer::chooseDestinations(RawInput& state) {
    const GameState& g = sys_.save.game;
    SceneMain& main = sys_.scene.main;
    const InterfaceSiire& siire = main.work.production.siire;
    // Every destination the buyers may visit is switched on: more places, more materials.
    int wanted = 0;
    for (int s = 1; s < GameState::kSiire && wanted == 0; ++s)
        if (g.siire[s].unlocked && sys_.tables.shopSiire[static_cast<size_t>(s)].valid &&
            !siire.destinationOpen(s) && !triedDestination_[s])
            wanted = s;
    // A first look at the page: the buyers' destinations open only once it has been seen.
    const bool pageSeen = g.flag(GameFlag::FirstCategorySeen + kItemsTab);
    if (wanted == 0 && (pageSeen || !main.tabUnlocked(kItemsTab))) return false;
    const Page page = openPage(state, kItemsTab);
    if (page != Page::Open) return page == Page::Busy;
    if (wanted == 0) return false;
    PageItems& items = main.itemsPage;
    items.refreshLists();
    for (int i = 0; i < items.destinationCount(); ++i) {
        if (items.destinationEntry(i) != wanted) continue;
        if (chooseListed(state, i, items.destinationScroll(), PageItems::kDestinationRows,
                         SceneMain::DestinationRows) &&
            state.mouseClicked != 0)
            triedDestination_[wanted] = true;
        return true;
    }
    triedDestination_[wanted] = true;
    return true;
}

// Rows whose purchase also adds an old debt to the shop's (in instalments): the good policy leaves
// them alone, the careless one does not read that far.
bool AutoPlayer::addsDebt(int row) {
    return row == 17 || row == 19 || row == 21;
}

bool AutoPlayer::setsStageGoal(int event) const {
    return sys_.event.setsOpenStageGoal(event);
}

int64_t AutoPlayer::rowPrice(int row) const {
    // The price the support page itself shows under the row.
    return sys_.scene.main.turn.economy.shopBuyPrice(row);
}

int AutoPlayer::rowToBuy() const {
    const GameState& g = sys_.save.game;
    std::vector<PurchasePlan::Row> rows;
    for (int row = 1; row < GameState::kShopBuyRows; ++row) {
        const ShopBuyRecord& r = sys_.tables.shopBuy[static_cast<size_t>(row)];
        if (!r.valid || !g.shopBuyOpen[row] || g.shopBuyOwned[row]) continue;
        if (policy_ == Policy::Careless) {
            if (row <= SceneMain::kSupportRows && (r.kind == 1 || r.kind == 2 || r.kind == 4)) return row;
            continue;
        }
        const int event = row == 4 && g.seen(87) ? 72 : row == 5 && g.seen(86) ? 74 : r.event;
        rows.push_back({.row = row,
                        .kind = r.kind,
                        .price = rowPrice(row),
                        .goal = setsStageGoal(event),
                        .addsDebt = addsDebt(row)});
    }
    if (policy_ == Policy::Careless) return 0;
    return PurchasePlan::goodChoice(rows, g.money, g.debt, g.turnsLeft);
}

bool AutoPlayer::shop(RawInput& state) {
    SceneParamTable& params = sys_.scene.params();
    SceneMain& main = sys_.scene.main;
    const GameState& g = sys_.save.game;
    const SceneParam& r = params[SceneId::Main];
    if (!shopping_) {
        // Once a day, while the shop prepares.
        if (g.dayPhase != 1 || (shoppedOnTurn_ == g.turnsLeft && shoppingStage_ == g.stage) ||
            !main.tabUnlocked(0) || rowToBuy() == 0)
            return false;
        shopping_ = true;
        shoppedOnTurn_ = g.turnsLeft;
        shoppingStage_ = g.stage;
    }
    if (r.menuDepth <= 0) {
        tapKey(state, KeyCode::Backspace); // the menu
        return true;
    }
    if (r.menuDepth == 1 || r.menuCategory != 1) {
        if (r.menuDepth > 1) {
            tapKey(state, KeyCode::Backspace);
            return true;
        }
        PartsOfMouseTarget& tab = main.target(SceneMain::MenuTabs, 0);
        if (!tab.stale) clickAt(state, (tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
        return true;
    }
    const int row = rowToBuy();
    shopping_ = false;
    if (row == 0) return false;
    const int scroll = main.supportScroll();
    if (row - 1 < scroll || row - 1 >= scroll + SceneMain::kSupportRows) {
        // The row is off the page: scroll with the pointer over the list.
        PartsOfMouseTarget& first = main.target(SceneMain::SupportRows, 0);
        state.mouseX = (first.left + first.right) / 2;
        state.mouseY = (first.top + first.bottom) / 2;
        state.wheel = row - 1 < scroll ? 1 : -1;
        shopping_ = true;
        return true;
    }
    PartsOfMouseTarget& target = main.target(SceneMain::SupportRows, row - 1 - scroll);
    if (target.stale) return false;
    shopping_ = !clickAt(state, (target.left + target.right) / 2, (target.top + target.bottom) / 2);
    if (!shopping_) chosenRow_ = row;
    return true;
}

void AutoPlayer::placeUnits(RawInput& state) {
    const GameState& g = sys_.save.game;
    InterfaceBattle& battle = sys_.scene.main.battle;
    if (g.shopOpened && policy_ == Policy::Good) {
        // Nothing to sell: no more wages for the floor until the makers have brought goods.
        bool anyStock = false;
        for (const GoodsState& goods : g.goods) anyStock = anyStock || goods.stock > 0;
        if (!anyStock) return;
    }
    if (placementStep_ == 1) {
        if (!battle.dispatchPending()) {
            placementStep_ = 0;
            return;
        }
        // The unit's cell: the units stand spread over the shop's middle, each in its own cell.
        const int unit = battle.pendingUnit();
        const int fieldRow = 5 + (unit * 7) % 18;
        const int column = (unit * 3) % (Field::kLastPlacementColumn + 1);
        const int x = Field::kScreenLeft + fieldRow * Field::kCell + Field::kCell / 2;
        const int y = Field::kScreenTop + column * Field::kCell + Field::kCell / 2;
        if (clickAt(state, x, y)) placementStep_ = 0;
        return;
    }
    // Choose a ready unit in the placement window (scrolling it when the unit is further down).
    const int count = battle.placementCount();
    for (int i = 0; i < count; ++i) {
        const int unit = battle.placementUnit(i);
        if (unit <= 0 || unit >= static_cast<int>(GameState::kUnitCount)) continue;
        const UnitState& u = g.units[unit];
        if (u.fieldState != FieldState::Ready || !InterfaceUnitWork::isFighting(u.bumon)) continue;
        const int scroll = battle.placementScroll();
        const int row = ((i - scroll) % count + count) % count;
        if (row >= FieldLayout::kPlacementRows) {
            const FieldLayout::Rect r = FieldLayout::placementRow(0);
            state.mouseX = (r.x1 + r.x2) / 2;
            state.mouseY = (r.y1 + r.y2) / 2;
            state.wheel = -1;
            return;
        }
        const FieldLayout::Rect r = FieldLayout::placementRow(row);
        if (clickAt(state, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2)) placementStep_ = 1;
        return;
    }
}

bool AutoPlayer::healWhenHurt(RawInput& state) {
    const GameState& g = sys_.save.game;
    if (!g.shopOpened || g.healCooldown != 0 || g.money < kHealMoney || frame_ - lastHealFrame_ < 600)
        return false;
    int hurt = 0;
    for (int u = 1; u < static_cast<int>(GameState::kUnitCount); ++u) {
        const UnitState& unit = g.units[u];
        if (unit.fieldState == FieldState::OnField && unit.hp().total > 0 &&
            unit.hp().current * 3 < unit.hp().total)
            ++hurt;
    }
    if (hurt < kHurtUnitsToHeal) return false;
    const FieldLayout::Rect r = FieldLayout::supportButton(1);
    if (clickAt(state, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2)) lastHealFrame_ = frame_;
    return true;
}

bool AutoPlayer::useSupport(RawInput& state) {
    const GameState& g = sys_.save.game;
    if (g.money < 1 || !g.shopOpened) return false;
    const int32_t cooldowns[] = {g.healCooldown, g.boostCooldown, g.blastCooldown};
    for (int b = 0; b < 3; ++b) {
        if (cooldowns[b] != 0) continue;
        const FieldLayout::Rect r = FieldLayout::supportButton(b + 1);
        clickAt(state, (r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2);
        return true;
    }
    return false;
}

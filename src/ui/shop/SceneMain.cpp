/*
 * The main shop scene wires together the turn cycle, battle field, stock, work, offers and three
 * menu pages, and drives all of them from the tick. setUp binds the subsystems once, and open()
 * resets the per-visit state and mouse targets. handleCommand routes every command: a waiting
 * question (the scene's own or a page's) takes precedence, the tick runs frameUpdate, and other
 * commands go by menuDepth — 0 to the battle field, 1 to the tab row and buttons, 2 and above to
 * the page of menuCategory (tab + 1). Questions span many frames: the command that asked is
 * delivered again and the asker re-asks until the dialog returns an answer.
 */
#include "ui/shop/SceneMain.h"
#include "ui/shop/SceneMainLayout.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "save/SaveDataBlock.h"
#include "sound/SoundSet.h"

#include <algorithm>
#include <cstdio>

using namespace SceneMainLayout;

// A random goods row currently on sale, or -1 when there is no gadget or nothing is on sale. The
// count is capped at the array size kGoods.
int SceneMainGoods::pickGoods() {
    const GadgetWorkArea* work = economy_.gadget ? &economy_.gadget->work : nullptr;
    if (!work || work->goodsOnSaleCount <= 0) return -1;
    const int count = std::min(work->goodsOnSaleCount, GadgetWorkArea::kGoods);
    return work->goodsOnSale[static_cast<size_t>(Random::R(count - 1))];
}

// Out-of-range rows, and calls made without a save, are ignored. The sum is taken in 64 bits and
// clamped to 0..kMoneyCap, so a large amount stops at the cap and a negative one stops at zero.
void SceneMainGoods::addSales(int goodsRow, int32_t amount) {
    if (!economy_.save || goodsRow < 0 || goodsRow >= GameState::kGoods) return;
    GoodsState& goods = economy_.save->game.goods[goodsRow];
    goods.goodsSales = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(goods.goodsSales) + amount, 0, InterfacePlayer::kMoneyCap));
}

// Every subsystem receives the same context pointers. The battle draws its goods from goods_, and
// the turn's story-offer hook calls into offers through hooks.context.
void SceneMain::setUp() {
    turn.bindContext(param_, ctx_.gadget, ctx_.event, ctx_.graphics, ctx_.sceneGadget, ctx_.sound, ctx_.save,
                     ctx_.params, ctx_.tables);
    battle.bindContext(param_, ctx_.gadget, ctx_.event, ctx_.graphics, ctx_.sceneGadget, ctx_.sound,
                       ctx_.save, ctx_.params, ctx_.tables);
    stock.bindContext(param_, ctx_.gadget, ctx_.event, ctx_.graphics, ctx_.sceneGadget, ctx_.sound, ctx_.save,
                      ctx_.params, ctx_.tables);
    battle.goodsSource = &goods_;
    work.bindContext(param_, ctx_.gadget, ctx_.event, ctx_.graphics, ctx_.sceneGadget, ctx_.sound, ctx_.save,
                     ctx_.params, ctx_.tables);
    offers.bindContext(param_, ctx_.gadget, ctx_.event, ctx_.graphics, ctx_.sceneGadget, ctx_.sound,
                       ctx_.save, ctx_.params, ctx_.tables);
    turn.hooks.storyOffers = InterfaceStoryOffer::offerStoryHook;
    turn.hooks.context = &offers;
    ordersPage.attach(this, ctx_, param_);
    ordersPage.bindWork(&work, &work.production.siire.growth);
    itemsPage.attach(this, ctx_, param_);
    itemsPage.bindSiire(&work.production.siire);
    unitsPage.attach(this, ctx_, param_);
    unitsPage.bind(&work.production.siire.growth, &offers);
    // A unit that changes department leaves the shop field first.
    work.hooks.recall = [](void* context, int unit) {
        static_cast<InterfaceBattle*>(context)->recallUnit(unit);
    };
    work.hooks.context = &battle;
    param_->menuCategory = 0;
    param_->privateReals[0] = -1.0;
    param_->privateReals[1] = -1.0;
}

// Everything here is reset on each visit. The displayed money and debt start at the real values,
// so the header does not ease in from a previous visit's figures.
void SceneMain::open() {
    SceneBase::open();
    GameState& g = ctx_.save->game;
    g.dayPhase = 3;
    question_ = Question::None;
    buttonFocus_ = -1;
    paused_ = false;
    goalRow_ = 0;
    supportScroll_ = 0;
    phaseHighlight_ = 0;
    shownPhase_ = 0;
    shownMoney_ = g.money;
    shownDebt_ = g.debt;
    battle.resetField();
    fieldFocus_ = FieldFocus{};
    playSe(kOpenSe);
    if (ctx_.graphics) {
        ctx_.graphics->loadImageGroup(kMainImageGroup);
        Platform* platform = ctx_.graphics->platform();
        // The mask image is loaded at most once per open/close cycle; onClosed deletes it and
        // clears maskLoaded_.
        if (platform && !maskLoaded_) {
            maskImage_ = platform->loadImage("resource\\cg\\main_mask.png");
            maskLoaded_ = true;
        }
    }
    param_->menuDepth = 0;
    clearTargetGroups();
    for (int group = 0; group < kGroupCount; ++group) {
        for (PartsOfMouseTarget& t : targets_[static_cast<size_t>(group)]) {
            // Targets left over from the previous visit are marked stale and unhovered, so an old
            // hover cannot trigger anything before the mouse is read again.
            t.stale = true;
            t.hovered = false;
        }
        addTargetGroup(targets_[static_cast<size_t>(group)].data(), kGroupSizes[static_cast<size_t>(group)]);
    }
    g.setFlag(GameFlag::ScreenEntered, true);
    rebuildLists();
}

// The image is deleted only if it was loaded and has a positive handle; clearing both fields makes
// the next open() load it again.
void SceneMain::onClosed() {
    if (maskLoaded_ && ctx_.graphics && ctx_.graphics->platform() && maskImage_ > 0)
        ctx_.graphics->platform()->deleteImage(maskImage_);
    maskLoaded_ = false;
    maskImage_ = 0;
    SceneBase::onClosed();
}

bool SceneMain::tabUnlocked(int tab) const {
    // A flag of -1 means the tab is always open, which applies only to tab 3, the units tab; tab
    // 4, for example, needs the OrdersTab flag.
    static constexpr int kUnlockFlag[kTabs] = {GameFlag::SupportTab, GameFlag::ItemsTab,
                                               GameFlag::ReportTab,  -1,
                                               GameFlag::OrdersTab,  GameFlag::InvestTab};
    if (tab < 0 || tab >= kTabs) return false;
    return kUnlockFlag[tab] < 0 || ctx_.save->game.flag(kUnlockFlag[tab]);
}

int SceneMain::supportRow() const {
    const int cursor = param_->menuSelection[kSupportCursor];
    // An out-of-range cursor reads as row 0, which supportPageCommand treats as no row at all.
    return cursor >= 0 && cursor < GameState::kShopBuyRows ? cursor : 0;
}

void SceneMain::rebuildLists() {
    turn.economy.reportFigures(figures_);
    // Marks the lists as built; rightClick clears the mark, and frameUpdate rebuilds on the next
    // tick.
    ctx_.save->game.listsValid = 1;
}

bool SceneMain::handleCommand(int command) {
    // Every list starts with the tick; what an answered question left in it is not handled again.
    if (command == Command::Tick) listDone_ = false;
    if (listDone_) return true;
    // While a question waits (ours or a page's), the frozen list keeps bringing the command that
    // asked it; through that command the answer reaches whoever asked.
    if (question_ == Question::Reset) {
        // The day stands still while the player decides whether to leave it.
        if (command == Command::Tick) askReset();
        // Once the reset question is answered, the rest of this frame's list is skipped.
        if (!asking()) listDone_ = true;
        return true;
    }
    if (command == Command::Tick && ctx_.gadget && ctx_.gadget->resetQuestionAsked) {
        // The request flag is cleared in every case, and the question opens only when nothing else
        // is asking.
        ctx_.gadget->resetQuestionAsked = false;
        if (!asking()) {
            question_ = Question::Reset;
            questionCommand_ = Command::Tick;
            askReset();
            return true;
        }
    }
    if (asking()) {
        // While something asks, the tick still runs the frame; any other command matters only if
        // it is the one that asked.
        if (command == Command::Tick) {
            frameUpdate();
        } else if (command == questionCommand_) {
            continueQuestion();
            if (!asking()) listDone_ = true;
        }
        return true;
    }
    // Frozen for the income report: only the tick runs.
    if (!param_->receivesInput && command != Command::Tick) return true;
    switch (command) {
    case Command::Tick:
        frameUpdate();
        break;
    case Command::LeftRelease:
    case Command::KeyDecide:
        // The decision command is recorded so that decide() can tell a click from Return, and so
        // that a question opened by it is continued by the same command.
        questionCommand_ = command;
        decide();
        break;
    case Command::RightClick:
        rightClick();
        break;
    case Command::WheelUp:
        wheel(-1);
        break;
    case Command::WheelDown:
        wheel(1);
        break;
    case Command::KeyUp:
    case Command::KeyDown:
    case Command::KeyLeft:
    case Command::KeyRight:
        arrow(command);
        break;
    default:
        break;
    }
    return true;
}

int SceneMain::hoveredTab() const {
    for (int t = 0; t < kTabs; ++t)
        if (targets_[MenuTabs][static_cast<size_t>(t)].hovered && tabUnlocked(t)) return t;
    return -1;
}

int SceneMain::hoveredButton() const {
    for (int b = 0; b < kButtons; ++b)
        if (targets_[MenuButtons][static_cast<size_t>(b)].hovered) return b;
    return -1;
}

void SceneMain::frameUpdate() {
    GameState& g = ctx_.save->game;
    SceneParam& r = *param_;
    updatePhase();
    if (!g.listsValid) rebuildLists();
    // A running start sequence takes the whole frame.
    if (turn.startSequence()) return;
    if (r.menuDepth <= 0) {
        r.menuDepth = 0;
        r.menuCategory = 0;
    }
    // While the tab row is open, story 242 is started on every tick.
    if (r.menuDepth == 1) ctx_.event->startStory(242);
    followMouse();
    shopKeys();
    // Warnings and the goal are checked once every 60 frames.
    if (r.frameCount % 60 == 0) {
        warnings();
        updateGoal();
    }
    feedFieldMouse();
    // The counter holds the number of consecutive frames with a unit waiting for its cell, capped
    // at 2^20 so it cannot overflow, and drops to 0 as soon as nothing waits.
    pendingFrames_ = battle.dispatchPending() ? std::min(pendingFrames_ + 1, 1 << 20) : 0;
    if (!g.fieldResetDone) { // the battle field starts clear in every play-through
        battle.resetField();
        g.fieldResetDone = 1;
    }
    if (g.shopOpened) {
        if (turn.turnEnd()) return;
        InterfaceTurnCycle::PageState page;
        // The turn cycle learns which page is open: the orders page (category 5) or the unit shown
        // on the units page (category 4).
        page.ordersPageOpen = r.menuDepth >= 2 && r.menuCategory == 5;
        if (r.menuDepth >= 2 && r.menuCategory == 4) page.unitsPageUnit = unitsPage.unitOnShow();
        page.pendingFrames = pendingFrames_;
        page.currentBgm = ctx_.sound ? ctx_.sound->bgm.currentTrack : 0;
        turn.onceASecond(page);
        // The day advances only when not paused and with the menu closed, unless the player chose
        // that menus do not pause. gameSpeed 2 asks dayClockStep for the fast step, and payStandby
        // runs whenever that step reports true.
        if (!paused_ && (r.menuDepth <= 0 || ctx_.save->system.menusDoNotPause)) {
            if (turn.dayClockStep(ctx_.save->system.gameSpeed == 2)) turn.payStandby();
            work.workAll();
            // The day's last tick belongs to the turn end: no battle frame divides by a clock of 0.
            if (g.dayClock > 0) {
                battle.battleStep();
                if (ctx_.gadget) ctx_.gadget->wait.updateBattle();
            }
        }
    } else {
        // Before the shop opens, every unit is kept at full HP, and any fieldState other than 5 is
        // set to 4.
        for (int unit = 0; unit < UnitState::kUnitCount; ++unit) {
            UnitState& u = g.units[unit];
            u.hp().current = u.hp().total;
            if (u.fieldState != 5) u.fieldState = 4;
        }
    }
    // The header's figures count towards the real ones.
    auto ease = [](int& shown, int target) {
        const int64_t step = (static_cast<int64_t>(target) - shown) / 6;
        shown = step == 0 ? target : static_cast<int>(shown + step);
    };
    ease(shownMoney_, g.money);
    ease(shownDebt_, g.debt);
}

void SceneMain::followMouse() {
    // The keyboard's cursor stays where the keys put it until the mouse moves; then the cursor
    // follows what the mouse points at, so only one thing is ever lit.
    const GadgetController* controller = ctx_.gadget ? &ctx_.gadget->controller : nullptr;
    const int mx = controller ? controller->mouseX : 0, my = controller ? controller->mouseY : 0;
    // A negative stored position counts as no movement, so the first reading only records the
    // mouse position.
    const bool moved = menuMouseX_ >= 0 && (mx != menuMouseX_ || my != menuMouseY_);
    menuMouseX_ = mx;
    menuMouseY_ = my;
    if (!moved) return;
    keyboardLeads_ = false;
    SceneParam& r = *param_;
    if (r.menuDepth == 1) {
        const int tab = hoveredTab();
        if (tab >= 0) {
            r.menuSelection[1] = tab;
            buttonFocus_ = -1;
        }
        const int button = hoveredButton();
        // The mouse gives focus only to buttons indexed above ButtonCollection.
        if (button > ButtonCollection) buttonFocus_ = button;
    } else if (r.menuDepth >= 2 && r.menuCategory == 1) {
        // Screen row i maps to buy row supportScroll_ + 1 + i, because buy row 0 is never listed.
        for (int i = 0; i < kSupportRows; ++i)
            if (targets_[SupportRows][static_cast<size_t>(i)].hovered)
                r.menuSelection[kSupportCursor] = supportScroll_ + 1 + i;
    } else if (r.menuDepth >= 2 && r.menuCategory == 6) {
        // Departments follow the mouse only at depth 2, and investment methods only from depth 3
        // on.
        for (int d = 0; d < kDepartments && r.menuDepth == 2; ++d)
            if (targets_[DepartmentBoxes][static_cast<size_t>(d)].hovered)
                r.menuSelection[kDepartmentCursor] = d + 1;
        for (int m = 0; m < kInvestMethods && r.menuDepth >= 3; ++m)
            if (targets_[InvestMethods][static_cast<size_t>(m)].hovered) r.menuSelection[kMethodCursor] = m;
    }
}

void SceneMain::updatePhase() {
    GameState& g = ctx_.save->game;
    // The turn end's save step holds the preparation phase while its dialog is open.
    const int phase =
        g.turnEndStep >= 4 && g.turnEndStep <= 5 ? 1 : InterfaceTurnCycle::dayPhaseFor(g.dayClock);
    // shownPhase_ is 0 right after open(), which forces this update without the 30-frame
    // highlight. Entering phase 3 from another phase while the shop is open starts story 255.
    if (phase != g.dayPhase || shownPhase_ == 0) {
        if (phase == 3 && g.dayPhase != 3 && g.shopOpened) ctx_.event->startStory(255);
        if (shownPhase_ != 0) phaseHighlight_ = 30;
        g.dayPhase = phase;
        shownPhase_ = phase;
    }
    if (phaseHighlight_ > 0) --phaseHighlight_;
}

void SceneMain::openMenu() {
    SceneParam& r = *param_;
    r.menuDepth = 1;
    // The refresh must come before the unlock checks below, since it can unlock tabs.
    turn.economy.player.refreshAll(); // the refresh unlocks tabs
    r.menuSelection[1] = std::clamp(r.menuSelection[1], 0, kTabs - 1);
    if (!tabUnlocked(r.menuSelection[1])) r.menuSelection[1] = 3; // the units tab is always there
    buttonFocus_ = -1;
    playSe(kOpenSe);
    rebuildLists();
}

// One step back per right click. The selection at the new depth is cleared, except at depth 1,
// where the tab stays. The category is cleared only on return to the field. At depth 0, a unit
// waiting for its cell is dropped first, and only otherwise does the menu open.
void SceneMain::rightClick() {
    SceneParam& r = *param_;
    GameState& g = ctx_.save->game;
    if (r.menuDepth > 0) {
        playSe(kCancelSe);
        --r.menuDepth;
        if (r.menuDepth != 1 && r.menuDepth >= 0) r.menuSelection[static_cast<size_t>(r.menuDepth)] = 0;
        if (r.menuDepth < 2) r.menuCategory = r.menuDepth == 0 ? 0 : r.menuCategory;
        g.listsValid = 0;
        return;
    }
    if (battle.dispatchPending()) { // a unit waits for its cell: drop it
        battle.dropPending();
        return;
    }
    openMenu();
}

// The tab wraps at both ends and skips locked tabs, for at most kTabs steps. From tab 5, +1 gives
// 0, or 1 if tab 0 is locked; tab 3 is always open, so a stop is always found.
void SceneMain::moveTab(int delta) {
    SceneParam& r = *param_;
    int tab = r.menuSelection[1];
    for (int i = 0; i < kTabs; ++i) {
        tab += delta;
        if (tab < 0) tab = kTabs - 1;
        if (tab >= kTabs) tab = 0;
        if (tabUnlocked(tab)) break;
    }
    r.menuSelection[1] = tab;
    buttonFocus_ = -1;
    playSe(kMoveSe);
}

// On the field the wheel goes to the battle, on the tab row it moves tabs, and deeper it reaches
// only categories 1, 2, 4 and 5.
void SceneMain::wheel(int delta) {
    SceneParam& r = *param_;
    if (r.menuDepth <= 0) {
        battle.fieldCommand(delta < 0 ? Command::WheelUp : Command::WheelDown);
    } else if (r.menuDepth == 1) {
        moveTab(delta);
    } else if (r.menuDepth >= 2) {
        const int command = delta < 0 ? Command::WheelUp : Command::WheelDown;
        if (r.menuCategory == 1) supportPageCommand(command);
        if (r.menuCategory == 2) itemsPage.command(command);
        if (r.menuCategory == 4) unitsPage.command(command);
        if (r.menuCategory == 5) ordersPage.command(command);
    }
}

void SceneMain::arrow(int command) {
    SceneParam& r = *param_;
    const bool vertical = command == Command::KeyUp || command == Command::KeyDown;
    const int delta = (command == Command::KeyUp || command == Command::KeyLeft) ? -1 : 1;
    // Any arrow key hands the lead to the keyboard until followMouse sees the mouse move.
    keyboardLeads_ = true;
    if (r.menuDepth <= 0) {
        fieldArrow(command);
        return;
    }
    if (r.menuDepth == 1) {
        if (vertical) {
            // Down leaves the tab row for the buttons (the first one with an action), Up comes back.
            buttonFocus_ = delta > 0 ? ButtonHistory : -1;
            playSe(kMoveSe);
        } else if (buttonFocus_ >= 0) {
            buttonFocus_ = std::clamp(buttonFocus_ + delta, static_cast<int>(ButtonHistory), kButtons - 1);
            playSe(kMoveSe);
        } else {
            moveTab(delta);
        }
        return;
    }
    switch (r.menuCategory) {
    case 1:
        // The support page takes only up and down; category 3 ignores the arrows.
        if (vertical) supportPageCommand(command);
        break;
    case 2:
        itemsPage.command(command);
        break;
    case 4:
        unitsPage.command(command);
        break;
    case 5:
        ordersPage.command(command);
        break;
    case 6:
        investmentPageCommand(command);
        break;
    default:
        break;
    }
}

void SceneMain::decide() {
    SceneParam& r = *param_;
    if (r.menuDepth <= 0) {
        // The pause and speed buttons respond only to a click; Return on the field always goes to
        // fieldDecide.
        if (questionCommand_ == Command::LeftRelease && targets_[ShopControls][PauseButton].hovered) {
            togglePause();
        } else if (questionCommand_ == Command::LeftRelease && targets_[ShopControls][SpeedButton].hovered) {
            stepGameSpeed();
        } else {
            fieldDecide();
        }
        return;
    }
    if (r.menuDepth == 1) {
        // A click acts on what the mouse points at; Return on what the keys chose.
        const bool byMouse = questionCommand_ == Command::LeftRelease;
        const int button = byMouse ? hoveredButton() : buttonFocus_;
        if (button == ButtonMemo) {
            (*ctx_.params)[SceneId::Memo].openRequest = true;
            ctx_.event->startStory(447);
        } else if (button == ButtonHistory) {
            (*ctx_.params)[SceneId::History].openRequest = true;
            ctx_.event->startStory(448);
        } else if (button == ButtonSystem) {
            question_ = Question::System;
            askSystemMenu();
        } else if (button == ButtonRepay) {
            askRepayment();
        } else if (button < 0) {
            // With no button focused, a click opens the hovered tab and Return opens the tab under
            // the keyboard cursor.
            const int tab = byMouse ? hoveredTab() : r.menuSelection[1];
            if (tab >= 0) chooseTab(tab);
        }
        return;
    }
    switch (r.menuCategory) {
    case 1:
        supportPageCommand(questionCommand_);
        break;
    case 2:
        itemsPage.command(questionCommand_);
        break;
    case 4:
        // Any decision on the units page sets recountSoon before the page acts.
        ctx_.save->game.recountSoon = 1;
        unitsPage.command(questionCommand_);
        break;
    case 5:
        ordersPage.command(questionCommand_);
        break;
    case 6:
        // Both a click and Return reach the investment page as LeftRelease; that page first reads
        // the hovered targets, then acts on its cursors.
        investmentPageCommand(Command::LeftRelease);
        break;
    default:
        break;
    }
}

void SceneMain::chooseTab(int tab) {
    SceneParam& r = *param_;
    if (!tabUnlocked(tab)) return;
    GameState& g = ctx_.save->game;
    // Categories are the tab index plus one, so tab 3 (units) is category 4 and tab 4 (orders) is
    // category 5.
    r.menuCategory = tab + 1;
    ctx_.event->startStory(kFirstUseEvent[tab]);
    g.setFlag(GameFlag::FirstCategorySeen + tab, true);
    if (tab == 0) r.menuSelection[kSupportCursor] = 0;
    if (tab == 0 || tab == 1) r.menuSelection[2] = 0;
    if (tab == 5) turn.economy.player.refreshAll();
    rebuildLists();
    playSe(kOpenSe);
    r.menuDepth = 2;
    supportScroll_ = 0;
}

// --- questions ---

void SceneMain::continueQuestion() {
    switch (question_) {
    case Question::Repay:
        askRepayment();
        break;
    case Question::System:
        askSystemMenu();
        break;
    case Question::Purchase:
        askPurchase();
        break;
    default:
        // With no scene question, the command is handed back to whichever page is asking, the
        // units page first.
        question_ = Question::None;
        if (unitsPage.asking())
            unitsPage.command(questionCommand_);
        else if (ordersPage.asking())
            ordersPage.command(questionCommand_);
        break;
    }
}

void SceneMain::askRepayment() {
    GameState& g = ctx_.save->game;
    NotificationSink& say = *ctx_.sceneGadget;
    // Only the first call checks the debt; later calls, with question_ already Repay, only poll
    // the dialog.
    if (question_ == Question::None) {
        if (g.debt < 1) {
            say.say("返済の必要はありませんよ", kCollectorFace);
            return;
        }
        question_ = Question::Repay;
    }
    char text[160];
    SafeFormat::format(text, sizeof text, "現在の額は【%d点】ですね。<br>返済して頂けますか？", {g.debt});
    const int answer = ctx_.sceneGadget->selecterYesNo.ask(*param_, text, kCollectorFace, 44);
    if (answer == SceneGadgetSelecterYesNo::kNoAnswer) return;
    question_ = Question::None;
    // Yes repays and sets debtStage to 3. No, once event 371 has been seen, plays the two lines
    // and raises debtStage to at least 2.
    if (answer == SceneGadgetSelecterYesNo::kYes) {
        turn.economy.repayDebt();
        playSe(kPaySe);
        g.setFlag(GameFlag::DebtCleared, true);
        g.debtStage = 3;
    } else if (g.seen(371)) {
        say.say("すみません、もうちょっと待ってください！", kHeroineFace);
        say.say("……アナタも懲りませんねぇ。<br>まあいいでしょう……少し待ってあげますよ", kCollectorFace);
        g.debtStage = std::max(g.debtStage, 2);
    }
    rebuildLists();
}

void SceneMain::askReset() {
    const int answer = ctx_.sceneGadget->selecterYesNo.ask(
        *param_, "タイトル画面に戻りますか？<br>セーブしていない進み具合は失われます", kHeroineFace, 44);
    if (answer == SceneGadgetSelecterYesNo::kNoAnswer) return;
    question_ = Question::None;
    // Yes only raises the soft-reset request; the gadget acts on it.
    if (answer == SceneGadgetSelecterYesNo::kYes && ctx_.gadget) ctx_.gadget->softResetRequested = true;
}

void SceneMain::askSystemMenu() {
    enum Entry { Save = 1, Load, Options, Back, Quit };
    SceneGadgetSelecterFlex& menu = ctx_.sceneGadget->selecterFlex3;
    // The options are built only on a call where receivesInput is set; any other call just polls
    // menu.ask.
    if (param_->receivesInput) {
        menu.prepare(0, 0, 0, 0);
        menu.setMessage("メニューを選択してください");
        menu.addOption("セーブセーブ", Save, "ゲームを記録します");
        menu.addOption("セーブロード", Load, "記録したゲームを再開します");
        menu.addOption("オプション", Options, "設定を変えます");
        menu.addOption("スタート画面に戻る", Back, "スタート画面に戻ります");
        // The dialog shows four rows: the fifth entry does not appear there, and the game is
        // left through the start screen and the title instead.
        menu.addOption("ゲームを終了する", Quit, "ゲームを終了します");
    }
    const int answer = menu.ask(*param_, kCollectorFace);
    // An answer of 0 means the menu has not been answered yet.
    if (answer == 0) return;
    question_ = Question::None;
    SceneParamTable& params = *ctx_.params;
    switch (answer) {
    case Save:
        // Saving is allowed only in day phase 1; other phases get a notice.
        if (ctx_.save->game.dayPhase == 1)
            params[SceneId::SaveDialog].openRequest = true;
        else
            ctx_.sceneGadget->say("セーブは準備中のみ可能です", kCollectorFace);
        break;
    case Load:
        params[SceneId::LoadDialog].openRequest = true;
        break;
    case Options:
        params[SceneId::Option].openRequest = true;
        break;
    case Back:
        params[SceneId::Start].openRequest = true;
        break;
    case Quit:
        close();
        break;
    default:
        break;
    }
}

void SceneMain::askPurchase() {
    GameState& g = ctx_.save->game;
    const int row = questionRow_;
    const ShopBuyRecord& r = ctx_.tables->shopBuy[static_cast<size_t>(row)];
    const int32_t price = turn.economy.shopBuyPrice(row);
    char text[256];
    // The text depends on the record's kind; an unknown kind asks with an empty text.
    switch (r.kind) {
    case 1:
        SafeFormat::format(text, sizeof text, "この改装は【%d点】で承ります<br>(現在の資金【%d点】)",
                           {price, g.money});
        break;
    case 2:
    case 4:
        SafeFormat::format(text, sizeof text, "【%d点】でお友達にします。<br>(現在の資金【%d点】)",
                           {price, g.money});
        break;
    case 3:
        SafeFormat::format(text, sizeof text, "援助できるのは【%d点】ですね<br>(現在の資金【%d点】)",
                           {price, g.money});
        break;
    default:
        text[0] = '\0';
        break;
    }
    const int answer = ctx_.sceneGadget->selecterYesNo.ask(*param_, text, kCollectorFace, 44);
    if (answer == SceneGadgetSelecterYesNo::kNoAnswer) return;
    question_ = Question::None;
    if (answer != SceneGadgetSelecterYesNo::kYes) return;
    // The payment sound plays only when the purchase completes, but tabs and lists are refreshed
    // after any yes.
    if (turn.economy.buyShopRow(row) == InterfaceEconomy::Purchase::Done) playSe(kPaySe);
    turn.economy.player.refreshAll();
    rebuildLists();
}

// --- pages ---

void SceneMain::supportPageCommand(int command) {
    SceneParam& r = *param_;
    int& cursor = r.menuSelection[kSupportCursor];
    if (command == Command::WheelUp || command == Command::WheelDown) {
        const int before = supportScroll_;
        // The wheel scrolls within 0..kShopBuyRows - 1 - kSupportRows and drags the cursor into
        // the visible window. At scroll 3, for example, the cursor stays between 4 and 3 +
        // kSupportRows.
        supportScroll_ = std::clamp(supportScroll_ + (command == Command::WheelUp ? -1 : 1), 0,
                                    GameState::kShopBuyRows - 1 - kSupportRows);
        if (supportScroll_ != before) playSe(kScrollSe);
        cursor = std::clamp(cursor, supportScroll_ + 1, supportScroll_ + kSupportRows);
        return;
    }
    if (command == Command::KeyUp || command == Command::KeyDown) {
        // The key cursor stays within buy rows 1..kShopBuyRows - 1, and the scroll follows it so
        // the cursor remains on screen.
        cursor = std::clamp(cursor + (command == Command::KeyUp ? -1 : 1), 1, GameState::kShopBuyRows - 1);
        if (cursor <= supportScroll_) supportScroll_ = cursor - 1;
        if (cursor > supportScroll_ + kSupportRows) supportScroll_ = cursor - kSupportRows;
        playSe(kMoveSe);
        return;
    }
    // A click decides the row under the mouse (none: nothing); Return the keyboard's cursor.
    if (command == Command::LeftRelease) {
        bool onRow = false;
        for (int i = 0; i < kSupportRows; ++i)
            if (targets_[SupportRows][static_cast<size_t>(i)].hovered) {
                cursor = supportScroll_ + 1 + i;
                onRow = true;
            }
        if (!onRow) return;
    }
    const int row = supportRow();
    GameState& g = ctx_.save->game;
    // A row can be bought only if it is open, not yet owned and valid in the table.
    if (row <= 0 || !g.shopBuyOpen[row] || g.shopBuyOwned[row] || !ctx_.tables->shopBuy[row].valid) return;
    // Kind 3 can be taken only once per turn, as tracked by loanTakenToday.
    if (ctx_.tables->shopBuy[row].kind == 3 && g.loanTakenToday) {
        ctx_.sceneGadget->say("これ以上の融資はできませんよ。<br>次のターンまで待ってくださいね",
                              kCollectorFace);
        return;
    }
    // The question state is set before the first ask, so later deliveries of the command continue
    // it through continueQuestion.
    questionRow_ = row;
    question_ = Question::Purchase;
    askPurchase();
}

void SceneMain::investmentPageCommand(int command) {
    SceneParam& r = *param_;
    int& department = r.menuSelection[kDepartmentCursor];
    int& method = r.menuSelection[kMethodCursor];
    const bool chosen = r.menuDepth >= 3;
    if (command == Command::KeyUp || command == Command::KeyDown || command == Command::KeyLeft ||
        command == Command::KeyRight) {
        const int delta = (command == Command::KeyUp || command == Command::KeyLeft) ? -1 : 1;
        // The arrows move the method once a department is chosen; before that they move the
        // department within 1..kDepartments.
        if (chosen)
            method = std::clamp(method + delta, 0, kInvestMethods - 1);
        else
            department = std::clamp(department + delta, 1, kDepartments);
        playSe(kMoveSe);
        return;
    }
    // A click on a department drops back to depth 2, and the branch below chooses that department
    // at once, so one click switches departments.
    for (int d = 0; d < kDepartments; ++d)
        if (targets_[DepartmentBoxes][static_cast<size_t>(d)].hovered) {
            department = d + 1;
            r.menuDepth = 2; // choosing another department starts over
        }
    for (int m = 0; m < kInvestMethods; ++m)
        if (targets_[InvestMethods][static_cast<size_t>(m)].hovered) method = m;
    if (r.menuDepth < 3) {
        if (department < 1 || department > kDepartments) return;
        r.menuSelection[kChosenDepartment] = department;
        r.menuDepth = 3;
        playSe(kOpenSe);
        return;
    }
    // At depth 3 the remembered department is invested in with the current method.
    if (turn.economy.invest(r.menuSelection[kChosenDepartment], method)) playSe(kPaySe);
    rebuildLists();
}

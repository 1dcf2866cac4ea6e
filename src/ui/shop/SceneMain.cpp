#include "ui/shop/SceneMain.h"

#include "data/GadgetTableSet.h"
#include "data/SafeFormat.h"
#include "event/ManagerEvent.h"
#include "gadget/ManagerGadget.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "save/SaveDataBlock.h"
#include "sound/SoundSet.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMainImageGroup = 43;
constexpr int kOpenSe = 28;
constexpr int kCancelSe = 17;
constexpr int kMoveSe = 58;
constexpr int kPaySe = 36;
constexpr int kScrollSe = 62;
constexpr int kCollectorFace = 49;
constexpr int kHeroineFace = 59;
constexpr int kHeaderFont = 5;
constexpr int kHeaderNumbers = 1;
constexpr int kHelpFont = 2;

// The house palette: night-blue panels with a honey line, warm plates, white lettering.
constexpr uint32_t kNight = 0x1B2340;
constexpr uint32_t kNightLight = 0x2C3A63;
constexpr uint32_t kHoney = 0xE8B04A;
constexpr uint32_t kCoral = 0xF08A6C;
constexpr uint32_t kMint = 0x8FD9B6;
constexpr uint32_t kInk = 0x2A1E1A;
constexpr uint32_t kDim = 0x8088A0;

constexpr const char* kTabNames[SceneMain::kTabs] = {"経営支援", "アイテム", "収支報告",
                                                     "ユニット", "部門配置", "投資"};
constexpr const char* kButtonNames[SceneMain::kButtons] = {"", "履歴", "メモ", "システム", "返済"};
constexpr int kFirstUseEvent[SceneMain::kTabs] = {248, 246, 247, 243, 244, 245};
constexpr const char* kPhaseNames[4] = {"", "準備中", "営業中", "混雑中"};
constexpr const char* kMethodNames[SceneMain::kInvestMethods] = {
    "人件費補正 −", "人件費補正 ＋", "レベル限界", "レベル成長率", "技能限界", "技能成長率"};
// Each method's two help lines.
constexpr const char* kMethodHelp[SceneMain::kInvestMethods][2] = {
    {"メンバーのコストを減らします。", "人件費が減るけど、不満も増しますニャ"},
    {"メンバーのコストを増やすニャ。", "人件費がかさむるけど、不満は減りますニャ"},
    {"レベルの限界を上げますニャ。", "頭打ちするメンバーが出る前に上げたいですニャ"},
    {"レベルが上がりやすくなるニャ。", "レベル限界と一緒に上げるといいですニャ"},
    {"ユニット個人の技能の成長限界を増やしますニャ。",
     "費用がかなり高いから、必要な部門だけ重点的にですニャ"},
    {"ユニット個人の技能を成長しやすくなりますニャ。",
     "技能は成長しにくいから、効果を実感しにくそうですニャ"}};
constexpr const char* kCategoryNames[ReportFigures::kCategories] = {"食品", "薬品", "飲料", "衣類", "装飾",
                                                                    "雑貨", "武具", "書籍", "素材"};

// Where the menu sits.
constexpr int kMenuLeft = 40, kMenuTop = 88, kMenuRight = 1240, kMenuBottom = 704;
constexpr int kTabTop = 100, kTabHeight = 44, kTabWidth = 180, kTabLeft = 60;
constexpr int kButtonTop = 648, kButtonHeight = 44, kButtonWidth = 200, kButtonLeft = 60;
constexpr int kPageTop = 160;
constexpr int kRowHeight = 32;

// The cursors kept in menuSelection beyond the tab index of depth 1.
constexpr size_t kSupportCursor = 11;
constexpr size_t kDepartmentCursor = 16;
constexpr size_t kChosenDepartment = 6;
constexpr size_t kMethodCursor = 7;

} // namespace

int SceneMainGoods::pickGoods() {
    const GadgetWorkArea* work = economy_.gadget ? &economy_.gadget->work : nullptr;
    if (!work || work->goodsOnSaleCount <= 0) return -1;
    const int count = std::min(work->goodsOnSaleCount, GadgetWorkArea::kGoods);
    return work->goodsOnSale[static_cast<size_t>(Random::R(count - 1))];
}

void SceneMainGoods::addSales(int goodsRow, int32_t amount) {
    if (!economy_.save || goodsRow < 0 || goodsRow >= GameState::kGoods) return;
    GoodsState& goods = economy_.save->game.goods[goodsRow];
    goods.goodsSales = static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(goods.goodsSales) + amount, 0, InterfacePlayer::kMoneyCap));
}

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

void SceneMain::open() {
    SceneBase::open();
    GameState& g = ctx_.save->game;
    g.dayPhase = 3;
    question_ = Question::None;
    buttonFocus_ = -1;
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
        if (platform && !maskLoaded_) {
            maskImage_ = platform->loadImage("resource\\cg\\main_mask.png");
            maskLoaded_ = true;
        }
    }
    param_->menuDepth = 0;
    clearTargetGroups();
    for (int group = 0; group < kGroupCount; ++group) {
        for (PartsOfMouseTarget& t : targets_[static_cast<size_t>(group)]) {
            t.stale = true;
            t.hovered = false;
        }
        addTargetGroup(targets_[static_cast<size_t>(group)].data(), kGroupSizes[static_cast<size_t>(group)]);
    }
    g.setFlag(GameFlag::ScreenEntered, true);
    rebuildLists();
}

void SceneMain::onClosed() {
    if (maskLoaded_ && ctx_.graphics && ctx_.graphics->platform() && maskImage_ > 0)
        ctx_.graphics->platform()->deleteImage(maskImage_);
    maskLoaded_ = false;
    maskImage_ = 0;
    SceneBase::onClosed();
}

bool SceneMain::tabUnlocked(int tab) const {
    static constexpr int kUnlockFlag[kTabs] = {GameFlag::SupportTab, GameFlag::ItemsTab,
                                               GameFlag::ReportTab,  -1,
                                               GameFlag::OrdersTab,  GameFlag::InvestTab};
    if (tab < 0 || tab >= kTabs) return false;
    return kUnlockFlag[tab] < 0 || ctx_.save->game.flag(kUnlockFlag[tab]);
}

int SceneMain::supportRow() const {
    const int cursor = param_->menuSelection[kSupportCursor];
    return cursor >= 0 && cursor < GameState::kShopBuyRows ? cursor : 0;
}

void SceneMain::rebuildLists() {
    turn.economy.reportFigures(figures_);
    ctx_.save->game.listsValid = 1;
}

bool SceneMain::handleCommand(int command) {
    // Every list starts with the tick; what an answered question left in it is not handled again.
    if (command == Command::Tick) listDone_ = false;
    if (listDone_) return true;
    // While a question waits (ours or a page's), the frozen list keeps bringing the command that
    // asked it; through that command the answer reaches whoever asked.
    if (asking()) {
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
    if (buttonFocus_ >= 0) return buttonFocus_;
    for (int b = 0; b < kButtons; ++b)
        if (targets_[MenuButtons][static_cast<size_t>(b)].hovered) return b;
    return -1;
}

void SceneMain::frameUpdate() {
    GameState& g = ctx_.save->game;
    SceneParam& r = *param_;
    updatePhase();
    if (!g.listsValid) rebuildLists();
    if (turn.startSequence()) return;
    if (r.menuDepth <= 0) {
        r.menuDepth = 0;
        r.menuCategory = 0;
    }
    if (r.menuDepth == 1) {
        ctx_.event->startStory(242);
        const int tab = hoveredTab();
        if (tab >= 0 && tab != r.menuSelection[1]) {
            r.menuSelection[1] = tab;
            buttonFocus_ = -1;
        }
    }
    feedFieldMouse();
    pendingFrames_ = battle.dispatchPending() ? std::min(pendingFrames_ + 1, 1 << 20) : 0;
    if (!g.fieldResetDone) { // the battle field starts clear in every play-through
        battle.resetField();
        g.fieldResetDone = 1;
    }
    if (g.shopOpened) {
        if (turn.turnEnd()) return;
        InterfaceTurnCycle::PageState page;
        page.ordersPageOpen = r.menuDepth >= 2 && r.menuCategory == 5;
        if (r.menuDepth >= 2 && r.menuCategory == 4) page.unitsPageUnit = unitsPage.unitOnShow();
        page.pendingFrames = pendingFrames_;
        page.currentBgm = ctx_.sound ? ctx_.sound->bgm.currentTrack : 0;
        turn.onceASecond(page);
        if (r.menuDepth <= 0 || ctx_.save->system.menusDoNotPause) {
            if (turn.dayClockStep(ctx_.save->system.gameSpeed == 2)) turn.payStandby();
            work.workAll();
            // The day's last tick belongs to the turn end: no battle frame divides by a clock of 0.
            if (g.dayClock > 0) {
                battle.battleStep();
                if (ctx_.gadget) ctx_.gadget->wait.updateBattle();
            }
        }
    } else {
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

void SceneMain::updatePhase() {
    GameState& g = ctx_.save->game;
    // The turn end's save step holds the preparation phase while its dialog is open.
    const int phase =
        g.turnEndStep >= 4 && g.turnEndStep <= 5 ? 1 : InterfaceTurnCycle::dayPhaseFor(g.dayClock);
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
    turn.economy.player.refreshAll(); // the refresh unlocks tabs
    r.menuSelection[1] = std::clamp(r.menuSelection[1], 0, kTabs - 1);
    if (!tabUnlocked(r.menuSelection[1])) r.menuSelection[1] = 3; // the units tab is always there
    buttonFocus_ = -1;
    playSe(kOpenSe);
    rebuildLists();
}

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
        fieldDecide();
        return;
    }
    if (r.menuDepth == 1) {
        const int button = hoveredButton();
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
        } else if (button != ButtonCollection) {
            const bool byKey = buttonFocus_ < 0 && hoveredTab() < 0;
            const int tab = byKey ? r.menuSelection[1] : hoveredTab();
            if (tab >= 0) chooseTab(tab);
        }
        return;
    }
    switch (r.menuCategory) {
    case 1:
        supportPageCommand(Command::LeftRelease);
        break;
    case 2:
        itemsPage.command(questionCommand_);
        break;
    case 4:
        ctx_.save->game.recountSoon = 1;
        unitsPage.command(questionCommand_);
        break;
    case 5:
        ordersPage.command(questionCommand_);
        break;
    case 6:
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

// --- the field view ---

namespace {
// The centre of a field control, where the keyboard's virtual pointer rests.
int centreX(const FieldLayout::Rect& r) {
    return (r.x1 + r.x2) / 2;
}
int centreY(const FieldLayout::Rect& r) {
    return (r.y1 + r.y2) / 2;
}
} // namespace

void SceneMain::feedFieldMouse() {
    const GadgetController* controller = ctx_.gadget ? &ctx_.gadget->controller : nullptr;
    const int mx = controller ? controller->mouseX : 0, my = controller ? controller->mouseY : 0;
    if (mx != lastMouseX_ || my != lastMouseY_) {
        // A moved mouse takes the field back from the keyboard (but not on the first frame).
        if (lastMouseX_ >= 0) fieldFocus_.active = false;
        lastMouseX_ = mx;
        lastMouseY_ = my;
    }
    if (!fieldFocus_.active) {
        battle.setMouse(mx, my);
        return;
    }
    using namespace FieldLayout;
    if (battle.dispatchPending()) {
        battle.setMouse(Field::kScreenLeft + fieldFocus_.cellRow * Field::kCell + Field::kCell / 2,
                        Field::kScreenTop + fieldFocus_.cellColumn * Field::kCell + Field::kCell / 2);
    } else if (fieldFocus_.column == 0) {
        const Rect r = placementRow(fieldFocus_.row);
        battle.setMouse(centreX(r), centreY(r));
    } else {
        const Rect r = fieldFocus_.row == 0 ? autoButton() : supportButton(fieldFocus_.row - 1);
        battle.setMouse(centreX(r), centreY(r));
    }
}

void SceneMain::fieldArrow(int command) {
    const int dx = command == Command::KeyLeft ? -1 : command == Command::KeyRight ? 1 : 0;
    const int dy = command == Command::KeyUp ? -1 : command == Command::KeyDown ? 1 : 0;
    FieldFocus& f = fieldFocus_;
    if (!f.active) {
        // The first key only shows where the keyboard is.
        f.active = true;
    } else if (battle.dispatchPending()) {
        // The field's rows run across the screen and its columns down it.
        f.cellRow = std::clamp(f.cellRow + dx, 0, Field::kRows - 1);
        f.cellColumn = std::clamp(f.cellColumn + dy, 0, Field::kLastPlacementColumn);
    } else if (dx != 0) {
        f.column = std::clamp(f.column + dx, 0, 1);
        f.row = 0;
    } else if (f.column == 0) {
        // Past the last shown row the list scrolls, as the wheel does.
        const int shown = std::min(battle.placementCount(), FieldLayout::kPlacementRows);
        if (f.row + dy >= shown || f.row + dy < 0) {
            if (battle.placementCount() > shown)
                battle.fieldCommand(dy > 0 ? Command::WheelDown : Command::WheelUp);
        } else {
            f.row += dy;
        }
    } else {
        f.row = std::clamp(f.row + dy, 0, InterfaceBattle::kSupportButtons);
    }
    playSe(kMoveSe);
    feedFieldMouse();
}

void SceneMain::fieldDecide() {
    if (questionCommand_ == Command::KeyDecide && !fieldFocus_.active) {
        fieldFocus_.active = true; // Return first wakes the keyboard pointer on the placement list
        feedFieldMouse();
        return;
    }
    if (questionCommand_ == Command::KeyDecide) feedFieldMouse();
    const bool wasPending = battle.dispatchPending();
    battle.fieldCommand(Command::LeftRelease);
    // A unit chosen by keyboard: the cell cursor starts where the unit last stood, if it did.
    if (!wasPending && battle.dispatchPending()) {
        const UnitState* u = battle.pendingUnit() > 0 && battle.pendingUnit() < UnitState::kUnitCount
                                 ? &ctx_.save->game.units[battle.pendingUnit()]
                                 : nullptr;
        if (u && (u->cellX > 0 || u->cellY > 0)) {
            fieldFocus_.cellRow = std::clamp(static_cast<int>(u->cellY), 0, Field::kRows - 1);
            fieldFocus_.cellColumn = std::clamp(static_cast<int>(u->cellX), 0, Field::kLastPlacementColumn);
        }
        feedFieldMouse();
    }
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

void SceneMain::askSystemMenu() {
    enum Entry { Save = 1, Load, Options, Back, Quit };
    SceneGadgetSelecterFlex& menu = ctx_.sceneGadget->selecterFlex3;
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
    if (answer == 0) return;
    question_ = Question::None;
    SceneParamTable& params = *ctx_.params;
    switch (answer) {
    case Save:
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
        supportScroll_ = std::clamp(supportScroll_ + (command == Command::WheelUp ? -1 : 1), 0,
                                    GameState::kShopBuyRows - 1 - kSupportRows);
        if (supportScroll_ != before) playSe(kScrollSe);
        cursor = std::clamp(cursor, supportScroll_ + 1, supportScroll_ + kSupportRows);
        return;
    }
    if (command == Command::KeyUp || command == Command::KeyDown) {
        cursor = std::clamp(cursor + (command == Command::KeyUp ? -1 : 1), 1, GameState::kShopBuyRows - 1);
        if (cursor <= supportScroll_) supportScroll_ = cursor - 1;
        if (cursor > supportScroll_ + kSupportRows) supportScroll_ = cursor - kSupportRows;
        playSe(kMoveSe);
        return;
    }
    // Decide: a hovered row wins over the keyboard's cursor.
    for (int i = 0; i < kSupportRows; ++i)
        if (targets_[SupportRows][static_cast<size_t>(i)].hovered) cursor = supportScroll_ + 1 + i;
    const int row = supportRow();
    GameState& g = ctx_.save->game;
    if (row <= 0 || !g.shopBuyOpen[row] || g.shopBuyOwned[row] || !ctx_.tables->shopBuy[row].valid) return;
    if (ctx_.tables->shopBuy[row].kind == 3 && g.loanTakenToday) {
        ctx_.sceneGadget->say("これ以上の融資はできませんよ。<br>次のターンまで待ってくださいね",
                              kCollectorFace);
        return;
    }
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
        if (chosen)
            method = std::clamp(method + delta, 0, kInvestMethods - 1);
        else
            department = std::clamp(department + delta, 1, kDepartments);
        playSe(kMoveSe);
        return;
    }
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
    if (turn.economy.invest(r.menuSelection[kChosenDepartment], method)) playSe(kPaySe);
    rebuildLists();
}

// --- drawing ---

void SceneMain::drawLabel(int x, int y, const char* text, uint32_t colour, int font) {
    ManagerGraphics& g = *ctx_.graphics;
    g.x1 = x;
    g.y1 = y;
    g.textColor = colour;
    g.drawText(font, text);
}

void SceneMain::drawValue(int x, int y, int value, int digits) {
    ManagerGraphics& g = *ctx_.graphics;
    g.x1 = x;
    g.y1 = y;
    g.textColor = 0xFFFFFF;
    g.drawNumber(kHeaderNumbers, value, digits);
}

void SceneMain::drawPanel(int left, int top, int right, int bottom) {
    ManagerGraphics& g = *ctx_.graphics;
    g.drawBox(left, top, right, bottom, kNight, true);
    g.drawBox(left, top, right, bottom, kInk, false);
    g.drawBox(left + 3, top + 3, right - 3, bottom - 3, kHoney, false);
}

void SceneMain::layOutTarget(PartsOfMouseTarget& t, int left, int top, int right, int bottom, bool focused) {
    t.layOut(left, top, right, bottom);
    ManagerGraphics& g = *ctx_.graphics;
    const bool lit = focused || t.hovered;
    g.drawBox(left, top, right, bottom, lit ? kHoney : kNightLight, true);
    g.drawBox(left, top, right, bottom, kInk, false);
}

void SceneMain::draw() {
    if (!ctx_.graphics) return;
    ManagerGraphics& g = *ctx_.graphics;
    g.resetDrawState();
    if (ctx_.save->game.flag(GameFlag::HideMainScreen)) return;
    g.setBlend(BlendMode::Alpha, static_cast<int>(param_->drawAlpha * 255));
    g.drawBackground(kShopBackground);
    battle.drawField();
    g.setBlend(BlendMode::Alpha, static_cast<int>(param_->drawAlpha * 255));
    drawHeader();
    if (param_->menuDepth >= 1) drawMenu();
    if (ctx_.sceneGadget) {
        ctx_.sceneGadget->navigation.frameStep();
        ctx_.sceneGadget->popup.drawPopups();
    }
}

void SceneMain::drawHeader() {
    ManagerGraphics& g = *ctx_.graphics;
    const GameState& s = ctx_.save->game;
    // The header shares the band above the field with the placement window and the support
    // buttons: a night-blue plate on the left with three lines of figures.
    g.setBlend(BlendMode::Alpha, static_cast<int>(235 * param_->drawAlpha));
    g.drawBox(8, 8, 690, 232, kHoney, true);
    g.drawBox(10, 10, 688, 230, kNight, true);
    g.setBlend(BlendMode::Alpha, static_cast<int>(255 * param_->drawAlpha));
    // A damaged game state may hold anything: the sum is kept inside the counter's range.
    const int expected = static_cast<int>(std::clamp<int64_t>(
        static_cast<int64_t>(s.customersToday) + s.thievesToday, 0, InterfacePlayer::kMoneyCap));
    struct Field {
        int x, y;
        const char* label;
        int value;
        int digits;
    } fields[] = {
        {24, 14, "資金", shownMoney_, 9},        {264, 14, "借金", shownDebt_, 9},
        {504, 14, "評判", s.reputationLevel, 3}, {24, 76, "ステージ", s.stage, 2},
        {144, 76, "残り日数", s.turnsLeft, 2},   {264, 76, "時刻", s.dayClock, 2},
        {24, 140, "食品", s.foodStock, 3},       {144, 140, "商品", s.goodsStock, 3},
        {264, 140, "素材", s.materialStock, 3},  {384, 140, "来客予定", expected, 4},
        {504, 140, "撃退数", s.killCount, 5},
    };
    for (const Field& f : fields) {
        drawLabel(f.x, f.y, f.label, kHoney);
        drawValue(f.x, f.y + 24, f.value, f.digits);
    }
    // The phase beside the clock; a change lights it up for half a second.
    const int phase = std::clamp(s.dayPhase, 1, 3);
    const uint32_t plate = phase == 1 ? kMint : phase == 3 ? kCoral : kHoney;
    g.drawBox(384, 92, 544, 124, phaseHighlight_ > 0 && (phaseHighlight_ / 5) % 2 == 0 ? 0xFFFFFF : plate,
              true);
    drawLabel(432, 98, kPhaseNames[phase], kInk);
    // The day's progress as a bar under the clock and the phase.
    const int length = std::clamp(s.dayClock, 0, InterfaceTurnCycle::kDayLength);
    g.drawBox(264, 128, 544, 132, kDim, true);
    g.drawBox(264, 128, 264 + 280 * length / InterfaceTurnCycle::kDayLength, 132, 0xFFFFFF, true);
    if (!s.shopOpened && s.startStep >= 2)
        drawLabel(24, 200, "ユニットを選んでマスに配置すると営業開始", kMint);
    else
        drawLabel(24, 200, "右クリック／Backspace：メニュー　矢印キー／Return：出店", kDim);
}

void SceneMain::drawMenu() {
    ManagerGraphics& g = *ctx_.graphics;
    const SceneParam& r = *param_;
    g.setBlend(BlendMode::Alpha, static_cast<int>(230 * param_->drawAlpha));
    drawPanel(kMenuLeft, kMenuTop, kMenuRight, kMenuBottom);
    g.setBlend(BlendMode::Alpha, static_cast<int>(255 * param_->drawAlpha));
    int slot = 0; // the unlocked tabs stand side by side
    for (int t = 0; t < kTabs; ++t) {
        PartsOfMouseTarget& tab = targets_[MenuTabs][static_cast<size_t>(t)];
        if (!tabUnlocked(t)) continue; // a locked tab is neither drawn nor laid out
        const int left = kTabLeft + slot++ * (kTabWidth + 10);
        const bool current =
            r.menuDepth >= 2 ? r.menuCategory == t + 1 : (buttonFocus_ < 0 && r.menuSelection[1] == t);
        layOutTarget(tab, left, kTabTop, left + kTabWidth, kTabTop + kTabHeight, current);
        drawLabel(left + 20, kTabTop + 12, kTabNames[t], current || tab.hovered ? kInk : 0xFFFFFF);
    }
    for (int b = 0; b < kButtons; ++b) {
        PartsOfMouseTarget& button = targets_[MenuButtons][static_cast<size_t>(b)];
        const int left = kButtonLeft + b * (kButtonWidth + 30);
        if (b == ButtonCollection) {
            // Not a button: the next collection as the turn end will take it.
            drawLabel(left, kButtonTop + 2, "次回の徴収", kHoney);
            g.x1 = left;
            g.y1 = kButtonTop + 24;
            g.textColor = 0xFFFFFF;
            char text[32];
            std::snprintf(text, sizeof text, "%d点", ctx_.save->game.debt / 10);
            g.drawText(kHeaderFont, text);
            continue;
        }
        layOutTarget(button, left, kButtonTop, left + kButtonWidth, kButtonTop + kButtonHeight,
                     r.menuDepth == 1 && buttonFocus_ == b);
        drawLabel(left + 20, kButtonTop + 12, kButtonNames[b],
                  (r.menuDepth == 1 && buttonFocus_ == b) || button.hovered ? kInk : 0xFFFFFF);
    }
    if (r.menuDepth < 2) {
        drawLabel(kTabLeft, kPageTop + 20, "左右キーかホイールで項目を選び、決定キーかクリックで開きます。",
                  0xFFFFFF);
        drawLabel(kTabLeft, kPageTop + 50, "下キーで下の段のボタンに移ります。", kDim);
        return;
    }
    switch (r.menuCategory) {
    case 1:
        drawSupportPage();
        break;
    case 3:
        drawReportPage();
        break;
    case 6:
        drawInvestmentPage();
        break;
    default:
        drawOtherPage();
        break;
    }
}

void SceneMain::drawSupportPage() {
    ManagerGraphics& g = *ctx_.graphics;
    const GameState& s = ctx_.save->game;
    drawLabel(kTabLeft, kPageTop, "資金を使って、経営をサポートしますよ。", 0xFFFFFF);
    drawLabel(kTabLeft, kPageTop + 24, "【投資】と併せて、計画的にどうぞ", kHoney);
    const int cursor = param_->menuSelection[kSupportCursor];
    for (int i = 0; i < kSupportRows; ++i) {
        const int row = supportScroll_ + 1 + i;
        PartsOfMouseTarget& t = targets_[SupportRows][static_cast<size_t>(i)];
        const int top = kPageTop + 56 + i * kRowHeight;
        if (row >= GameState::kShopBuyRows) break;
        const ShopBuyRecord& rec = ctx_.tables->shopBuy[static_cast<size_t>(row)];
        layOutTarget(t, kTabLeft, top, kTabLeft + 760, top + kRowHeight - 4, cursor == row);
        const bool open = rec.valid && s.shopBuyOpen[row];
        const bool owned = s.shopBuyOwned[row] != 0;
        const uint32_t colour = cursor == row || t.hovered ? kInk : owned ? kDim : 0xFFFFFF;
        drawLabel(kTabLeft + 12, top + 4, open ? rec.name.c_str() : "？？？？？？？？", colour);
        if (open) drawLabel(kTabLeft + 620, top + 4, "時価", colour); // a bought row is dimmed
    }
    // The description of the row under the cursor.
    if (cursor > 0 && cursor < GameState::kShopBuyRows && s.shopBuyOpen[cursor]) {
        const ShopBuyRecord& rec = ctx_.tables->shopBuy[static_cast<size_t>(cursor)];
        g.drawBox(840, kPageTop + 56, 1220, kPageTop + 300, kNightLight, true);
        for (int line = 0; line < 3; ++line)
            if (rec.description[static_cast<size_t>(line)] != "-")
                drawLabel(856, kPageTop + 72 + line * 28, rec.description[static_cast<size_t>(line)].c_str());
        char price[48];
        std::snprintf(price, sizeof price, "%d点", turn.economy.shopBuyPrice(cursor));
        drawLabel(856, kPageTop + 260, price, kHoney);
    }
}

void SceneMain::drawReportPage() {
    const ReportFigures& f = figures_;
    char text[64];
    const int left = 80, right = 660;
    int y = kPageTop;
    drawLabel(left, y, "部門別人件費＆経費", kHoney);
    y += 30;
    for (int d = 1; d <= ReportFigures::kDepartments; ++d, y += 26) {
        std::snprintf(text, sizeof text, "%s部門", InterfaceUnitBumon::bumonName(d));
        drawLabel(left, y, text);
        std::snprintf(text, sizeof text, "%8d点", f.expense[static_cast<size_t>(d - 1)]);
        drawLabel(left + 260, y, text);
    }
    const struct {
        const char* label;
        int value;
    } totals[] = {{"待機", f.expense[9]}, {"設備投資", f.investment}, {"合計", f.expenseTotal}};
    for (const auto& line : totals) {
        drawLabel(left, y, line.label, line.value == f.expenseTotal ? kHoney : 0xFFFFFF);
        std::snprintf(text, sizeof text, "%8d点", line.value);
        drawLabel(left + 260, y, text);
        y += 26;
    }
    y = kPageTop;
    drawLabel(right, y, "商品部門別売上(当期)", kHoney);
    y += 30;
    for (int k = 0; k < ReportFigures::kCategories; ++k, y += 26) {
        std::snprintf(text, sizeof text, "%s部門", kCategoryNames[k]);
        drawLabel(right, y, text);
        std::snprintf(text, sizeof text, "%3d種", f.kinds[static_cast<size_t>(k)]);
        drawLabel(right + 150, y, text);
        std::snprintf(text, sizeof text, "%8d点", f.sales[static_cast<size_t>(k)]);
        drawLabel(right + 260, y, text);
    }
    drawLabel(right, y, "合計", kHoney);
    std::snprintf(text, sizeof text, "%3d種", f.kindsTotal);
    drawLabel(right + 150, y, text);
    std::snprintf(text, sizeof text, "%8d点", f.salesTotal);
    drawLabel(right + 260, y, text);
    y += 40;
    const struct {
        const char* label;
        int value;
    } forecast[] = {
        {"予想顧問料", f.advisoryFee}, {"利息", f.interest}, {"予想徴収額", f.expectedCollection}};
    for (const auto& line : forecast) {
        drawLabel(right, y, line.label);
        std::snprintf(text, sizeof text, "%8d点", line.value);
        drawLabel(right + 260, y, text);
        y += 26;
    }
}

void SceneMain::drawInvestmentPage() {
    const SceneParam& r = *param_;
    const bool chosen = r.menuDepth >= 3;
    const int department = chosen ? r.menuSelection[kChosenDepartment] : r.menuSelection[kDepartmentCursor];
    drawLabel(kTabLeft, kPageTop, chosen ? "投資方法を選びましょう。" : "まずは投資する部門を選びましょう",
              0xFFFFFF);
    drawLabel(kTabLeft, kPageTop + 24, "投資額はだんだん上がるから、注意しましょ", kHoney);
    for (int d = 1; d <= kDepartments; ++d) {
        PartsOfMouseTarget& t = targets_[DepartmentBoxes][static_cast<size_t>(d - 1)];
        const int top = kPageTop + 56 + (d - 1) * 44;
        layOutTarget(t, kTabLeft, top, kTabLeft + 220, top + 38, department == d);
        char text[32];
        std::snprintf(text, sizeof text, "%s部門", InterfaceUnitBumon::bumonName(d));
        drawLabel(kTabLeft + 16, top + 9, text, department == d || t.hovered ? kInk : 0xFFFFFF);
    }
    if (department < 1 || department > kDepartments) return;
    for (int m = 0; m < kInvestMethods; ++m) {
        PartsOfMouseTarget& t = targets_[InvestMethods][static_cast<size_t>(m)];
        const int top = kPageTop + 56 + m * 66;
        const bool focused = chosen && r.menuSelection[kMethodCursor] == m;
        layOutTarget(t, 320, top, 1200, top + 60, focused);
        const uint32_t colour = focused || t.hovered ? kInk : 0xFFFFFF;
        drawLabel(336, top + 4, kMethodNames[m], colour);
        const uint32_t helpColour = focused || t.hovered ? kInk : kDim;
        drawLabel(336, top + 26, kMethodHelp[m][0], helpColour, kHelpFont);
        drawLabel(336, top + 44, kMethodHelp[m][1], helpColour, kHelpFont);
        char text[48];
        std::snprintf(text, sizeof text, "%d％", turn.economy.investmentValue(department, m));
        drawLabel(860, top + 18, text, colour);
        std::snprintf(text, sizeof text, "%d点", turn.economy.investmentCost(department, m));
        drawLabel(1000, top + 18, text, colour);
    }
}

void SceneMain::drawOtherPage() {
    switch (param_->menuCategory) {
    case 2:
        itemsPage.draw();
        break;
    case 4:
        unitsPage.draw();
        break;
    case 5:
        ordersPage.draw();
        break;
    default:
        break;
    }
}

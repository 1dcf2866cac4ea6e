#pragma once
#include "input/PartsOfMouseTarget.h"
#include "sim/battle/InterfaceBattle.h"
#include "sim/economy/InterfaceEconomy.h"
#include "sim/economy/InterfaceStock.h"
#include "sim/economy/InterfaceUnitWork.h"
#include "sim/progress/InterfaceStoryOffer.h"
#include "sim/progress/InterfaceTurnCycle.h"
#include "ui/SceneBase.h"
#include "ui/shop/PageItems.h"
#include "ui/shop/PageOrders.h"
#include "ui/shop/PageUnits.h"

#include <array>
#include <cstdint>

// Where the shop battle's purchases come from: the goods on sale of the shop refresh, priced by
// the economy and taken from the stock.
class SceneMainGoods : public BattleGoodsSource {
  public:
    SceneMainGoods(InterfaceEconomy& economy, InterfaceStock& stock) : economy_(economy), stock_(stock) {}
    int pickGoods() override;
    int32_t goodsPrice(int goodsRow) override { return economy_.goodsPrice(goodsRow); }
    bool takeFromStock(int goodsRow) override { return stock_.takeForPurchase(goodsRow); }
    void addSales(int goodsRow, int32_t amount) override;

  private:
    InterfaceEconomy& economy_;
    InterfaceStock& stock_;
};

// The main game: the header with the shop's figures, the shop field, the turn cycle and the
// management menu with its six tabs, five buttons and the pages of the support, report and
// investment categories. The pages of items, units and orders plug into the same frame.
class SceneMain : public SceneBase {
  public:
    static constexpr int kShopBackground = 1;
    static constexpr int kTabs = 6;
    static constexpr int kButtons = 5;
    static constexpr int kSupportRows = 14;
    static constexpr int kInvestMethods = 6;
    static constexpr int kDepartments = 9;

    // Mouse-target groups in the order they are registered, with their sizes.
    enum Group {
        MenuButtons,
        Group21,
        MenuTabs,
        ContractButtons,
        DestinationArea,
        AutoDispatch,
        PlacementList,
        SupportButtons,
        FieldArea,
        UnitList,
        Group18,
        DepartmentBoxes,
        Group90,
        InvestMethods,
        ItemRows,
        SupportRows,
        Group9,
        DestinationRows,
        ChoiceButtons,
        ShopControls, // the header's pause and game-speed buttons
        kGroupCount
    };
    static constexpr std::array<int, kGroupCount> kGroupSizes = {5,  21, 6,  7, 1,  1,  8, 4, 1, 48,
                                                                 18, 9,  90, 6, 12, 14, 9, 8, 7, 2};
    enum ShopControl { PauseButton = 0, SpeedButton = 1 };

    // Tab t (0..5) is category t + 1. Button 1 history, 2 memo, 3 system menu, 4 repayment.
    enum Button {
        ButtonCollection = 0,
        ButtonHistory = 1,
        ButtonMemo = 2,
        ButtonSystem = 3,
        ButtonRepay = 4
    };

    void setUp() override;
    bool handleCommand(int command) override;
    void draw() override;
    void open() override;
    void onClosed() override;

    bool tabUnlocked(int tab) const;
    // True while a unit chosen in the placement window waits for its field cell.
    bool dispatchPending() const { return battle.dispatchPending(); }
    PartsOfMouseTarget& target(Group group, int i) { return targets_[group][static_cast<size_t>(i)]; }
    // Where the keyboard is in the menu: -1 on the tab row, else the button it rests on.
    int buttonFocus() const { return buttonFocus_; }
    // The row of the support page under the cursor (a ShopBuy row), the chosen department of the
    // investment page and the method under its cursor.
    int supportRow() const;
    // The first row of the management-support page shown at the top (the page scrolls by rows).
    int supportScroll() const { return supportScroll_; }
    int investDepartment() const { return param_->menuSelection[6]; }

    // Where the keyboard rests on the field view: the placement rows, the auto-dispatch button and
    // the support buttons, or (while a unit waits for its cell) a field cell. The mouse takes over
    // again as soon as it moves.
    struct FieldFocus {
        bool active = false;
        int column = 0; // 0 the placement list, 1 the buttons
        int row = 0;    // placement row 0..7, or 0 auto-dispatch and 1..4 the support buttons
        int cellRow = 2, cellColumn = 4;
    };
    const FieldFocus& fieldFocus() const { return fieldFocus_; }

    // The player's pause (Space or P, or the header's button): the day stands still with the
    // field in view. The game speed (F, or the button beside it) steps slow, normal, fast.
    bool paused() const { return paused_; }
    void togglePause();
    void stepGameSpeed();

    InterfaceTurnCycle turn;
    InterfaceBattle battle;
    InterfaceStock stock;
    // The departments at work and the hiring of units.
    InterfaceUnitWork work;
    InterfaceStoryOffer offers;
    PageOrders ordersPage;
    PageItems itemsPage;
    PageUnits unitsPage;

  private:
    enum class Question { None, Repay, RepayRefused, System, Purchase, PurchaseRefusal, Reset };

    void frameUpdate();
    void fieldArrow(int command);
    void fieldDecide();
    void feedFieldMouse();
    void updatePhase();
    void rightClick();
    void decide();
    void wheel(int delta);
    void arrow(int command);
    void openMenu();
    void chooseTab(int tab);
    void rebuildLists();
    void moveTab(int delta);
    int hoveredTab() const;
    int hoveredButton() const;

    // A question of the scene or of one of its pages waits for its answer.
    bool asking() const { return question_ != Question::None || unitsPage.asking() || ordersPage.asking(); }
    void continueQuestion();
    void askRepayment();
    void askSystemMenu();
    void askPurchase();
    void askReset();
    void supportPageCommand(int command);
    void investmentPageCommand(int command);

    void drawHeader();
    void drawShopControls();
    void drawFooter();
    void shopKeys();
    void followMouse();
    // Stock, money and the collector: a notice the first time each goes wrong in a day.
    void warnings();
    static constexpr int kLowStock = 10;
    enum Warning { kWarnStockLow = 1, kWarnStockOut = 2, kWarnMoney = 4, kWarnCollector = 8 };
    int64_t warnedDay_ = -1; // stage and days left of the day last warned about
    // The support row the month's goal asks for (0: none on offer), looked up once a second.
    void updateGoal();
    bool setsOpenGoal(int event) const;
    int goalRow_ = 0;
    int warned_ = 0;
    void drawMenu();
    void drawSupportPage();
    void drawReportPage();
    void drawInvestmentPage();
    void drawOtherPage();
    void drawLabel(int x, int y, const char* text, uint32_t colour = 0xFFFFFF, int font = 5);
    void drawValue(int x, int y, int value, int digits);
    void drawPanel(int left, int top, int right, int bottom);
    void layOutTarget(PartsOfMouseTarget& t, int left, int top, int right, int bottom, bool focused);

    std::array<std::array<PartsOfMouseTarget, 90>, kGroupCount> targets_{};
    Question question_ = Question::None;
    int questionRow_ = 0;
    int questionCommand_ = 0;
    bool listDone_ = false;
    int buttonFocus_ = -1;
    int pendingFrames_ = 0; // frames the unit chosen for the field has waited for its cell
    int supportScroll_ = 0;
    int phaseHighlight_ = 0;
    int shownPhase_ = 0;
    int shownMoney_ = 0, shownDebt_ = 0;
    bool maskLoaded_ = false;
    int maskImage_ = 0;
    ReportFigures figures_{};
    FieldFocus fieldFocus_{};
    int lastMouseX_ = -1, lastMouseY_ = -1;
    bool paused_ = false;
    int menuMouseX_ = -1, menuMouseY_ = -1;
    bool keyboardLeads_ = false; // the keys moved last: a hovered target is not lit
    SceneMainGoods goods_{turn.economy, stock};
};

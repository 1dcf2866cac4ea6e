// The main scene's drawing: the header with the shop's figures, the menu frame and its pages.
#include "ui/shop/SceneMain.h"

#include "data/GadgetTableSet.h"
#include "gadget/ManagerSceneGadget.h"
#include "gfx/ManagerGraphics.h"
#include "save/SaveDataBlock.h"
#include "ui/shop/SceneMainLayout.h"

#include <algorithm>
#include <cstdio>

using namespace SceneMainLayout;

// Sets the shared pen position and colour on the graphics manager, then draws the text. Callers in
// this file write x1, y1 and textColor themselves when they need flags that drawText takes beyond
// the font.
void SceneMain::drawLabel(int x, int y, const char* text, uint32_t colour, int font) {
    ManagerGraphics& g = *ctx_.graphics;
    g.x1 = x;
    g.y1 = y;
    g.textColor = colour;
    g.drawText(font, text);
}

// Values are always drawn in white with the header's number font and the given digit count,
// whatever colour the previous label used.
void SceneMain::drawValue(int x, int y, int value, int digits) {
    ManagerGraphics& g = *ctx_.graphics;
    g.x1 = x;
    g.y1 = y;
    g.textColor = 0xFFFFFF;
    g.drawNumber(kHeaderNumbers, value, digits);
}

// The fill goes first so the two outlines stay on top of it. The gold frame sits 3 pixels inside
// the dark one: a panel from 100 to 300 gets its inner frame at 103 to 297.
void SceneMain::drawPanel(int left, int top, int right, int bottom) {
    ManagerGraphics& g = *ctx_.graphics;
    g.drawBox(left, top, right, bottom, kNight, true);
    g.drawBox(left, top, right, bottom, kInk, false);
    g.drawBox(left + 3, top + 3, right - 3, bottom - 3, kHoney, false);
}

// The hit rectangle is registered with the same box that is drawn, so next frame's hover test
// matches what the player sees. A hovered target lights only while the mouse leads, so keyboard
// focus and mouse hover never light two targets at once.
void SceneMain::layOutTarget(PartsOfMouseTarget& t, int left, int top, int right, int bottom, bool focused) {
    t.layOut(left, top, right, bottom);
    ManagerGraphics& g = *ctx_.graphics;
    const bool lit = focused || (t.hovered && !keyboardLeads_);
    g.drawBox(left, top, right, bottom, lit ? kHoney : kNightLight, true);
    g.drawBox(left, top, right, bottom, kInk, false);
}

// The draw state is reset before the hidden-screen check, so a hidden main screen still leaves the
// graphics state clean for whatever draws next.
void SceneMain::draw() {
    if (!ctx_.graphics) return;
    ManagerGraphics& g = *ctx_.graphics;
    g.resetDrawState();
    if (ctx_.save->game.flag(GameFlag::HideMainScreen)) return;
    // The scene's fade scales every layer: at a drawAlpha of 0.5 the cast gives 127.
    g.setBlend(BlendMode::Alpha, static_cast<int>(param_->drawAlpha * 255));
    g.drawBackground(kShopBackground);
    battle.drawField();
    // The fade is set again after the field, so the header and footer use the scene's opacity
    // whatever blend the field's drawing leaves behind.
    g.setBlend(BlendMode::Alpha, static_cast<int>(param_->drawAlpha * 255));
    drawHeader();
    drawShopControls();
    drawFooter();
    // The scroll messages run in their column over the field. An open menu covers that column with
    // its tabs and pages: the messages wait (neither shown nor aged) until it closes.
    if (ctx_.sceneGadget && param_->menuDepth < 1) ctx_.sceneGadget->navigation.frameStep();
    // The menu is drawn after the header and footer, and the popups after the menu, so popups stay
    // on top of an open menu.
    if (param_->menuDepth >= 1) drawMenu();
    if (ctx_.sceneGadget) ctx_.sceneGadget->popup.drawPopups();
}

// Draws the header's two buttons side by side, each kControlWidth wide with a 4-pixel gap. While
// paused it also draws a mark over the field.
void SceneMain::drawShopControls() {
    ManagerGraphics& g = *ctx_.graphics;
    static constexpr const char* kSpeedNames[3] = {"遅い", "普通", "速い"};
    // A saved speed outside 0..2 is clamped before it indexes the names: a stored 5 shows the
    // third name.
    const int speed = std::clamp(ctx_.save->system.gameSpeed, 0, 2);
    const char* labels[2] = {paused_ ? "再開" : "停止", kSpeedNames[speed]};
    for (int b = 0; b < 2; ++b) {
        PartsOfMouseTarget& t = targets_[ShopControls][static_cast<size_t>(b)];
        const int left = kControlLeft + b * (kControlWidth + 4);
        // For the pause button, "on" means paused. For the speed button it means the fastest speed
        // (2).
        const bool on = b == PauseButton ? paused_ : speed == 2;
        g.setBlend(BlendMode::Alpha, static_cast<int>(255 * param_->drawAlpha));
        t.layOut(left, kControlTop, left + kControlWidth, kControlTop + kControlHeight);
        // Hover outranks the "on" state: a hovered button is gold even when on, an "on" one is
        // coral, and the rest are dark.
        g.drawBox(left, kControlTop, left + kControlWidth, kControlTop + kControlHeight,
                  t.hovered ? kHoney
                  : on      ? kCoral
                            : kNightLight,
                  true);
        g.drawBox(left, kControlTop, left + kControlWidth, kControlTop + kControlHeight, kInk, false);
        // Dark ink goes on the light plates, that is, hovered or "on" buttons, and white goes on
        // the dark ones.
        drawLabel(left + 5, kControlTop + 3, labels[b], t.hovered || on ? kInk : 0xFFFFFF);
    }
    if (!paused_) return;
    // The mark of a paused day, at the top of the field.
    constexpr int kMarkLeft = 520, kMarkTop = 250, kMarkRight = 760, kMarkBottom = 290;
    // The mark's backing is drawn at 220/255 of the scene's opacity so the field shows faintly
    // through. The outline returns to full opacity and sits 2 pixels inside it.
    g.setBlend(BlendMode::Alpha, static_cast<int>(220 * param_->drawAlpha));
    g.drawBox(kMarkLeft, kMarkTop, kMarkRight, kMarkBottom, kInk, true);
    g.setBlend(BlendMode::Alpha, static_cast<int>(255 * param_->drawAlpha));
    g.drawBox(kMarkLeft + 2, kMarkTop + 2, kMarkRight - 2, kMarkBottom - 2, kCoral, false);
    drawLabel(kMarkLeft + 20, kMarkTop + 9, "一時停止中", kCoral);
    drawLabel(kMarkLeft + 134, kMarkTop + 12, "Space／P：再開", 0xFFFFFF, kHelpFont);
}

// Draws the footer band at 170/255 opacity. On the left it shows at most one message: the
// placement hint while the shop has not opened and startStep is at least 2; otherwise the month's
// goal, when goalRow_ is a real ShopBuy row. The key help is always drawn on the right.
void SceneMain::drawFooter() {
    ManagerGraphics& g = *ctx_.graphics;
    const GameState& s = ctx_.save->game;
    g.setBlend(BlendMode::Alpha, static_cast<int>(170 * param_->drawAlpha));
    g.drawBox(kHeaderLeft, kFooterTop, 1272, kFooterBottom, kNight, true);
    g.setBlend(BlendMode::Alpha, static_cast<int>(255 * param_->drawAlpha));
    if (!s.shopOpened && s.startStep >= 2) {
        drawLabel(kHeaderLeft + 8, kFooterTop + 2, "ユニットを選んでマスに配置すると営業開始", kMint,
                  kHelpFont);
    } else if (goalRow_ > 0 && goalRow_ < GameState::kShopBuyRows) {
        // The goal's days left are shown as 0 rather than negative once the month runs out. The
        // text is bounded at kFooterHintLeft - 16 so it stops short of the key help.
        char text[200];
        std::snprintf(text, sizeof text, "今月の目標：『経営支援』で【%s】　残り%d日",
                      ctx_.tables->shopBuy[static_cast<size_t>(goalRow_)].name.c_str(),
                      std::max(s.turnsLeft, 0));
        g.x1 = kHeaderLeft + 8;
        g.y1 = kFooterTop + 2;
        g.textColor = kHoney;
        g.drawText(kHelpFont, text, nullptr, true, false, kFooterHintLeft - 16);
    }
    // The key help is placed from x 1264. The static_assert keeps kFooterHintLeft, where the goal
    // text is cut off, to the left of that point.
    g.x1 = 1264;
    g.y1 = kFooterTop + 2;
    static_assert(kFooterHintLeft < 1264);
    g.textColor = 0xB8C0D8;
    g.drawText(kHelpFont, "右クリック／Backspace：メニュー　Space／P：一時停止　F：速度", nullptr, true,
               true);
}

// Draws the header. A gold box is covered by a dark box 2 pixels inside it, which leaves a 2-pixel
// gold frame. Money and debt come from shownMoney_ and shownDebt_, the scene's displayed figures,
// while the other values are read straight from the game state.
void SceneMain::drawHeader() {
    ManagerGraphics& g = *ctx_.graphics;
    const GameState& s = ctx_.save->game;
    // The header is a band above the column of scroll messages (which starts at y 100), beside
    // the placement window: three lines of figures, each a label followed by its value.
    g.setBlend(BlendMode::Alpha, static_cast<int>(235 * param_->drawAlpha));
    g.drawBox(kHeaderLeft, kHeaderTop, kHeaderRight, kHeaderBottom, kHoney, true);
    g.drawBox(kHeaderLeft + 2, kHeaderTop + 2, kHeaderRight - 2, kHeaderBottom - 2, kNight, true);
    g.setBlend(BlendMode::Alpha, static_cast<int>(255 * param_->drawAlpha));
    // A damaged game state may hold anything: the sum is kept inside the counter's range.
    const int expected = static_cast<int>(std::clamp<int64_t>(
        static_cast<int64_t>(s.customersToday) + s.thievesToday, 0, InterfacePlayer::kMoneyCap));
    // The three lines stand 29 pixels apart.
    constexpr int kLine1 = kHeaderTop + 4, kLine2 = kHeaderTop + 33, kLine3 = kHeaderTop + 62;
    struct Field {
        int x, y;
        const char* label;
        int value;
        int digits;
    } fields[] = {
        {16, kLine1, "資金", shownMoney_, 9},        {276, kLine1, "借金", shownDebt_, 9},
        {536, kLine1, "評判", s.reputationLevel, 3}, {16, kLine2, "ステージ", s.stage, 2},
        {148, kLine2, "残り日数", s.turnsLeft, 2},   {16, kLine3, "食品", s.foodStock, 3},
        {144, kLine3, "商品", s.goodsStock, 3},      {272, kLine3, "素材", s.materialStock, 3},
        {400, kLine3, "来客予定", expected, 4},      {580, kLine3, "撃退", s.killCount, 5},
    };
    for (const Field& f : fields) {
        drawLabel(f.x, f.y + 3, f.label, kHoney);
        g.x1 = f.x;
        g.y1 = f.y;
        g.textColor = kHoney;
        // The value's x comes from the label's width, as returned by drawText in the header font,
        // plus 4 pixels. This lets labels of any length line up with their numbers.
        const int labelWidth = g.drawText(kHeaderFont, f.label, nullptr, false);
        drawValue(f.x + labelWidth + 4, f.y, f.value, f.digits);
    }
    // The clock with its phase; a change of phase lights the plate up for half a second.
    drawLabel(292, kLine2 + 3, "時刻", kHoney);
    drawValue(338, kLine2, s.dayClock, 2);
    // Phases outside 1..3 are clamped so they can index kPhaseNames. Phase 1 gets a mint plate, 3
    // a coral one and 2 a gold one.
    const int phase = std::clamp(s.dayPhase, 1, 3);
    const uint32_t plate = phase == 1 ? kMint : phase == 3 ? kCoral : kHoney;
    // While phaseHighlight_ counts down, the plate alternates in blocks of five counts. At 12,
    // 12/5 is 2, which is even, so the plate is white; at 7, 7/5 is 1, which is odd, so it shows
    // its phase colour.
    g.drawBox(388, kLine2 + 1, 476, kLine2 + 27,
              phaseHighlight_ > 0 && (phaseHighlight_ / 5) % 2 == 0 ? 0xFFFFFF : plate, true);
    drawLabel(400, kLine2 + 4, kPhaseNames[phase], kInk);
    // The day's progress as a bar after the phase.
    const int length = std::clamp(s.dayClock, 0, InterfaceTurnCycle::kDayLength);
    constexpr int kBarLeft = 488, kBarRight = kHeaderRight - 14;
    g.drawBox(kBarLeft, kLine2 + 12, kBarRight, kLine2 + 16, kDim, true);
    g.drawBox(kBarLeft, kLine2 + 12,
              kBarLeft + (kBarRight - kBarLeft) * length / InterfaceTurnCycle::kDayLength, kLine2 + 16,
              0xFFFFFF, true);
}

// Draws the menu panel, then the tabs and buttons, then either a help text or the open category's
// page.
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
        // Unlocked tabs are packed left to right. If tab 1 is locked, tab 2 takes the second slot.
        const int left = kTabLeft + slot++ * (kTabWidth + 10);
        // Below depth 2 the lit tab is the tab-row cursor, menuSelection[1], but only while
        // keyboard focus is on the tab row. From depth 2 on, the lit tab is the open category,
        // which is the tab index plus one.
        const bool current =
            r.menuDepth >= 2 ? r.menuCategory == t + 1 : (buttonFocus_ < 0 && r.menuSelection[1] == t);
        layOutTarget(tab, left, kTabTop, left + kTabWidth, kTabTop + kTabHeight, current);
        drawLabel(left + 20, kTabTop + 12, kTabNames[t],
                  current || (tab.hovered && !keyboardLeads_) ? kInk : 0xFFFFFF);
    }
    for (int b = 0; b < kButtons; ++b) {
        PartsOfMouseTarget& button = targets_[MenuButtons][static_cast<size_t>(b)];
        const int left = kButtonLeft + b * (kButtonWidth + 30);
        // Slot 0 registers no target and shows the debt divided by 10 as the next collection: a
        // debt of 12345 shows 1234.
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
        // A button is lit by the keyboard only at depth 1, where focus can move down from the tab
        // row.
        layOutTarget(button, left, kButtonTop, left + kButtonWidth, kButtonTop + kButtonHeight,
                     r.menuDepth == 1 && buttonFocus_ == b);
        drawLabel(left + 20, kButtonTop + 12, kButtonNames[b],
                  (r.menuDepth == 1 && buttonFocus_ == b) || (button.hovered && !keyboardLeads_) ? kInk
                                                                                                 : 0xFFFFFF);
    }
    // Below depth 2 no page is open, so only the navigation help is drawn.
    if (r.menuDepth < 2) {
        drawLabel(kTabLeft, kPageTop + 20, "左右キーかホイールで項目を選び、決定キーかクリックで開きます。",
                  0xFFFFFF);
        drawLabel(kTabLeft, kPageTop + 50, "下キーで下の段のボタンに移ります。", kDim);
        return;
    }
    // Categories 1, 3 and 6 are drawn by this scene. Any other value is passed to drawOtherPage.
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

// Draws the support page. Screen row i shows ShopBuy row supportScroll_ + 1 + i, so row 0 is never
// listed: a scroll of 3 shows rows 4 to 17. The cursor holds a ShopBuy row number, not a screen
// index.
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
        // At the table's end the loop stops, so the targets of the remaining screen rows are not
        // laid out this frame.
        if (row >= GameState::kShopBuyRows) break;
        const ShopBuyRecord& rec = ctx_.tables->shopBuy[static_cast<size_t>(row)];
        layOutTarget(t, kTabLeft, top, kTabLeft + 760, top + kRowHeight - 4, cursor == row);
        // A row that is invalid or not yet open shows a placeholder instead of its name. Rows
        // already owned are drawn dim unless they are lit.
        const bool open = rec.valid && s.shopBuyOpen[row];
        const bool owned = s.shopBuyOwned[row] != 0;
        const uint32_t colour = cursor == row || (t.hovered && !keyboardLeads_) ? kInk
                                : owned                                         ? kDim
                                                                                : 0xFFFFFF;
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

// Draws the report page from figures_ in two columns. The left column lists each department's
// expense[d-1], then expense[9], the investment and the total. The right column lists each
// category's kinds and sales, their totals and, after a 40-pixel gap, the forecast lines.
void SceneMain::drawReportPage() {
    const ReportFigures& f = figures_;
    char text[64];
    const int left = 80, right = 660;
    int y = kPageTop;
    drawLabel(left, y, "部門別人件費＆経費", kHoney);
    y += 30;
    // Each row is 26 pixels below the last, so the totals continue directly under the last
    // department.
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

// Draws the investment page. Before a department is chosen (depth below 3), the lit box follows
// the department cursor; afterwards it stays on the chosen department.
void SceneMain::drawInvestmentPage() {
    const SceneParam& r = *param_;
    const bool chosen = r.menuDepth >= 3;
    const int department = chosen ? r.menuSelection[kChosenDepartment] : r.menuSelection[kDepartmentCursor];
    drawLabel(kTabLeft, kPageTop, chosen ? "投資方法を選びましょう。" : "まずは投資する部門を選びましょう",
              0xFFFFFF);
    drawLabel(kTabLeft, kPageTop + 24, "投資額はだんだん上がるから、注意しましょ", kHoney);
    // The nine department boxes stand 44 pixels apart, with department d in box d-1.
    for (int d = 1; d <= kDepartments; ++d) {
        PartsOfMouseTarget& t = targets_[DepartmentBoxes][static_cast<size_t>(d - 1)];
        const int top = kPageTop + 56 + (d - 1) * 44;
        layOutTarget(t, kTabLeft, top, kTabLeft + 220, top + 38, department == d);
        char text[32];
        std::snprintf(text, sizeof text, "%s部門", InterfaceUnitBumon::bumonName(d));
        drawLabel(kTabLeft + 16, top + 9, text,
                  department == d || (t.hovered && !keyboardLeads_) ? kInk : 0xFFFFFF);
    }
    // With no valid department (outside 1..kDepartments) the method list is not drawn and its
    // targets are not laid out.
    if (department < 1 || department > kDepartments) return;
    for (int m = 0; m < kInvestMethods; ++m) {
        PartsOfMouseTarget& t = targets_[InvestMethods][static_cast<size_t>(m)];
        const int top = kPageTop + 56 + m * 66;
        // A method is lit by the keyboard only once a department is chosen. Before that, only the
        // mouse can light it.
        const bool focused = chosen && r.menuSelection[kMethodCursor] == m;
        layOutTarget(t, 320, top, 1200, top + 60, focused);
        const uint32_t colour = focused || (t.hovered && !keyboardLeads_) ? kInk : 0xFFFFFF;
        drawLabel(336, top + 4, kMethodNames[m], colour);
        const uint32_t helpColour = focused || (t.hovered && !keyboardLeads_) ? kInk : kDim;
        drawLabel(336, top + 26, kMethodHelp[m][0], helpColour, kHelpFont);
        drawLabel(336, top + 44, kMethodHelp[m][1], helpColour, kHelpFont);
        char text[48];
        // The percentage and the cost are both asked of the economy for this department and
        // method, so they change with the department the cursor rests on.
        std::snprintf(text, sizeof text, "%d％", turn.economy.investmentValue(department, m));
        drawLabel(860, top + 18, text, colour);
        std::snprintf(text, sizeof text, "%d点", turn.economy.investmentCost(department, m));
        drawLabel(1000, top + 18, text, colour);
    }
}

// Passes categories 2, 4 and 5 to the items, units and orders pages. Any other category draws
// nothing.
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

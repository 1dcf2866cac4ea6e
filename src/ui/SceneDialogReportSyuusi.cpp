/*
 * Shows the end-of-day income and expenditure report. prepare copies the economy's report figures
 * into the dialog's fields and sets the caption and a countdown; draw renders two columns from
 * those fields and the saved game state; handleCommand closes the dialog. setUp must bind the
 * economy object to the context before prepare asks it for figures. draw lowers autoCloseLeft by
 * one per call and Tick closes the dialog once it reaches zero, so the timer runs only while
 * frames are drawn.
 */
#include "ui/SceneDialogReportSyuusi.h"

#include "data/SafeFormat.h"
#include "gfx/ManagerGraphics.h"
#include "input/GadgetController.h"
#include "save/SaveDataBlock.h"
#include "sim/unit/InterfaceUnitBumon.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kCloseSe = 29;
constexpr int kPortrait = 49;
constexpr int kFont = 5;
constexpr int kLeftColumn = 330;
constexpr int kRightColumn = 630;
constexpr int kFirstLine = 246;
constexpr int kLineHeight = 24;
constexpr uint32_t kHeading = 0xE8B04A;
constexpr const char* kCategoryNames[ReportFigures::kCategories] = {"食品", "薬品", "飲料", "衣類", "装飾",
                                                                    "雑貨", "武具", "書籍", "素材"};

} // namespace

void SceneDialogReportSyuusi::setUp() {
    economy_.bindContext(param_, ctx_.gadget, ctx_.event, ctx_.graphics, ctx_.sceneGadget, ctx_.sound,
                         ctx_.save, ctx_.params, ctx_.tables);
}

void SceneDialogReportSyuusi::prepare() {
    const GameState& g = ctx_.save->game;
    char caption[200];
    // Stage 12 gets its own caption; the %d in both takes the collection amount.
    const char* format = g.stage == 12 ? "これが最後の戦いですね。<br>今回の徴収額は【%d点】になります"
                                       : "お疲れ様でした。<br>今回の徴収額は【%d点】になります";
    SafeFormat::format(caption, sizeof caption, format, {g.collectionPreview});
    setCaptionText(caption);
    restartReveal();
    frame_ = {401, 180, 93, 402, 872, 75, 221, 130, kPortrait};
    // Restarts the countdown at 600 frames, which draw shows as 10 seconds.
    autoCloseLeft = kAutoCloseFrames;
    // Only the first kCategories of the kCategorySlots entries are filled below, so zeroing first
    // keeps the rest from holding figures of an earlier report.
    categoryKinds.fill(0);
    categorySales.fill(0);
    economy_.reportFigures(figures);
    for (size_t k = 0; k < ReportFigures::kCategories; ++k) {
        categoryKinds[k] = figures.kinds[k];
        categorySales[k] = figures.sales[k];
    }
}

bool SceneDialogReportSyuusi::handleCommand(int command) {
    switch (command) {
    case Command::Tick:
        // autoCloseLeft is lowered in draw, never here. While the dialog is inactive, Tick waits
        // even at zero.
        if (autoCloseLeft < 1 && param_->active) {
            playSe(kCloseSe);
            close();
        }
        break;
    case Command::LeftRelease:
    case Command::KeyDecide:
        // Each click halves the time left: 600 frames become 300, then 150, and so on. From 1,
        // integer division gives 0, so the next Tick closes the dialog.
        autoCloseLeft /= 2;
        break;
    case Command::RightClick:
        if (param_->active) close();
        break;
    default:
        break;
    }
    return true;
}

// Draws the label in the given colour at x, the optional count 100 pixels to its right, and the
// amount in white 150 pixels to its right. It leaves the text colour white.
void SceneDialogReportSyuusi::drawLine(int x, int y, const char* label, const char* count, const char* amount,
                                       uint32_t colour) {
    ManagerGraphics& g = *ctx_.graphics;
    g.textColor = colour;
    g.x1 = x;
    g.y1 = y;
    g.drawText(kFont, label);
    if (count) {
        g.x1 = x + 100;
        g.drawText(kFont, count);
    }
    g.x1 = x + 150;
    g.textColor = 0xFFFFFF;
    g.drawText(kFont, amount);
}

void SceneDialogReportSyuusi::draw() {
    // Without graphics the countdown does not move either, since only this method lowers it.
    if (!ctx_.graphics) return;
    drawDialogFurniture();
    ManagerGraphics& g = *ctx_.graphics;
    g.setBlend(BlendMode::Alpha, static_cast<int>(255 * param_->drawAlpha));
    const GameState& s = ctx_.save->game;
    char label[48], count[16], amount[32];

    int y = kFirstLine;
    drawLine(kLeftColumn, y, "部門別人件費＆経費", nullptr, "", kHeading);
    for (int d = 1; d <= ReportFigures::kDepartments; ++d) {
        y += kLineHeight;
        std::snprintf(label, sizeof label, "%s部門", InterfaceUnitBumon::bumonName(d));
        // Department d is stored at expense[d - 1]. %8d right-aligns the amount in eight places so
        // the column lines up.
        std::snprintf(amount, sizeof amount, "%8d点", figures.expense[static_cast<size_t>(d - 1)]);
        drawLine(kLeftColumn, y, label, nullptr, amount, 0xFFFFFF);
    }
    const struct {
        const char* label;
        int32_t value;
    } tail[] = {
        {"待機", figures.expense[9]}, {"設備投資", figures.investment}, {"合計", figures.expenseTotal}};
    for (const auto& line : tail) {
        y += kLineHeight;
        std::snprintf(amount, sizeof amount, "%8d点", line.value);
        drawLine(kLeftColumn, y, line.label, nullptr, amount, 0xFFFFFF);
    }

    y = kFirstLine;
    drawLine(kRightColumn, y, "商品部門別売上(当期)", nullptr, "", kHeading);
    for (int k = 0; k < ReportFigures::kCategories; ++k) {
        y += kLineHeight;
        std::snprintf(label, sizeof label, "%s部門", kCategoryNames[k]);
        std::snprintf(count, sizeof count, "%3d種", categoryKinds[static_cast<size_t>(k)]);
        std::snprintf(amount, sizeof amount, "%8d点", categorySales[static_cast<size_t>(k)]);
        drawLine(kRightColumn, y, label, count, amount, 0xFFFFFF);
    }
    y += kLineHeight;
    std::snprintf(count, sizeof count, "%3d種", figures.kindsTotal);
    // A total above InterfaceEconomy::kDisplayCap is shown as the cap itself.
    std::snprintf(amount, sizeof amount, "%8d点", std::min(s.salesTotal, InterfaceEconomy::kDisplayCap));
    drawLine(kRightColumn, y, "合計", count, amount, kHeading);
    y += kLineHeight;
    std::snprintf(amount, sizeof amount, "%8d点", figures.advisoryFee);
    drawLine(kRightColumn, y, "顧問料", nullptr, amount, 0xFFFFFF);
    y += kLineHeight;
    // The amount the turn end collects once this report closes (fixed when the day ended).
    std::snprintf(amount, sizeof amount, "%8d点",
                  std::min(s.collectionPreview, InterfaceEconomy::kDisplayCap));
    drawLine(kRightColumn, y, "徴収額", nullptr, amount, 0xFFFFFF);

    char closing[96];
    SafeFormat::format(closing, sizeof closing, "あと%d秒で、このダイアログを自動終了します",
                       {autoCloseLeft / 60});
    g.textColor = 0xFFFFFF;
    g.x1 = 600;
    g.y1 = 580;
    g.drawText(kFont, closing);
    // Lowered after the text is drawn and clamped at zero, one step per drawn frame.
    autoCloseLeft = std::max(autoCloseLeft - 1, 0);
}

#pragma once
#include "sim/economy/InterfaceEconomy.h"
#include "ui/SceneBase.h"

#include <array>

// The income and expenditure report at the end of a business day: expenses per department,
// capital investment, sales per goods category, the advisory fee and this turn's collection.
// It closes by itself after ten seconds; a click halves the time left, a right click closes it.
class SceneDialogReportSyuusi : public SceneDialogBase {
  public:
    static constexpr int kAutoCloseFrames = 600;
    static constexpr int kCategorySlots = 50;

    void setUp() override;
    bool handleCommand(int command) override;
    void draw() override;
    void prepare() override;

    int autoCloseLeft = 0;
    std::array<int32_t, kCategorySlots> categoryKinds{}; // [k - 1] for goods category k
    std::array<int32_t, kCategorySlots> categorySales{};
    ReportFigures figures{};

  private:
    void drawLine(int x, int y, const char* label, const char* count, const char* amount, uint32_t colour);

    InterfaceEconomy economy_;
};

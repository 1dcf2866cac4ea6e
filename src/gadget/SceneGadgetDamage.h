#pragma once
#include "gadget/SceneGadgetBase.h"

#include <string>
#include <vector>

// The numbers that pop up over the battle field: points as text, damage as bouncing digits.
class SceneGadgetDamage : public SceneGadgetBase {
  public:
    static constexpr int kImageGroup = 35;
    static constexpr int kLife = 60;
    static constexpr int kPointsKind = 2;
    static constexpr int kPointsFont = 2;
    static constexpr int kMaxDigits = 9;
    static constexpr int kDigitSpacing = 28;
    static constexpr int kDigitDelay = 2;

    struct Entry {
        double x = 0, y = 0;
        int value = 0;
        int kind = 0;
        int extra = 0; // kept with the number, never drawn
        int timer = kLife;
        int scale = 1;
    };

    void reset() override;

    void addNumber(double x, double y, int value, int kind, int extra, int scale);
    // One battle frame: every number gets older; those at the end of their life go.
    void ageNumbers();
    void drawNumbers();

    const std::vector<Entry>& entries() const { return entries_; }

    // The text of a points number ("%d点" filled with value).
    static std::string pointsText(int value);
    // The number font of a kind, 0 for a kind that draws no digits.
    static int numberFont(int kind);
    // How far digit i (0 = the leftmost) has risen, in font heights, at this timer value; -1
    // while the digit has not started yet.
    static double digitRise(int timer, int digit);

  private:
    void drawDigits(const Entry& entry, int alpha);

    std::vector<Entry> entries_;
};

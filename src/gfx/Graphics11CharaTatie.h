#pragma once
#include "gfx/Graphics10CharaDot.h"

#include <array>

// One standing portrait cut from "resource\chara_t\tNNN.png": the 840 × 840 body square at the
// left of the sheet and a grid of face-part cells of cellWidth × cellHeight to its right.
struct TatieSlot {
    bool loaded = false;
    int faceX = 0, faceY = 0;          // where the face parts sit inside the body square
    int cellWidth = 0, cellHeight = 0; // size of one part cell
    int body = 0;
    std::array<std::array<int, 2>, 7> partsA{}; // [grid column][row 0 or 1]: eyes
    std::array<int, 4> partsB{};                // row 2, columns 0 … 3: eyebrows and mouth set 0
    std::array<int, 4> partsC{};                // face bases at (6,3), (6,4), (7,3), (7,4)
    int partD = 0;                              // row 2, column 5: the top overlay
    std::array<std::array<int, 3>, 2> partsE{}; // rows 3 and 4, columns 0 … 2: mouth sets 1 and 2
    int offsetX = 0, offsetY = 0;               // shift of the whole portrait: right and up
    int sheet = 0;                              // kept loaded while the cells are in use
};

// The standing portraits, one slot per ImageCharaTatie record, cut on first use.
class Graphics11CharaTatie : public Graphics10CharaDot {
  public:
    static constexpr int kBodySize = 840;

    void initialise(GadgetTableSet* tables) override;
    void resetDrawState() override;

    // The portrait of ImageCharaTatie record chara, cut on first use; an empty slot (all
    // handles 0, not loaded) for a record number outside the table.
    const TatieSlot& loadTatie(int chara);

    // Draws the face parts of ImageCharaTatieFace record face over a body drawn at (x, y) with
    // the given scale, in their order: base, mouth, eyes, eyebrows, overlay. mouthFrame and
    // blinkStep are 0 … 2 (the blink: open, half closed, closed).
    void drawTatieFace(const TatieSlot& slot, int face, int mouthFrame, int blinkStep, double x, double y,
                       double scale);

    // Frees every portrait and empties its slot.
    void releaseTaties();

  private:
    void drawFacePart(const TatieSlot& slot, int part, double x, double y, double scale, int dropY);

    std::array<TatieSlot, kCharaCount> taties_{};
    const TatieSlot emptyTatie_{};
};

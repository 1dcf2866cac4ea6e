#pragma once
#include <string>

#include "Palette.h"
#include "Raster.h"

// How one character looks: colours and the shapes that make their silhouette.
struct CharacterLook {
    std::string name;
    std::string style = "long"; // hair: long, bob, twintail, short, bun
    Colour hair, eyes, outfit, trim, accent, skin, skinShade, blush, ink;
    bool catEars = false;
    bool glasses = false;
    std::string accessory = "none"; // ribbon, clip, flower, none
    // Visitors of the shop field only: a bandit's eye mask, a cap or a hood on the dot sprite.
    bool mask = false;
    std::string hat = "none"; // cap, hood, none
};

// Paints the cast: the standing portrait (body and face parts), small faces and dot sprites.
// The portrait's face parts are cells of kCellWidth x kCellHeight placed over the body at
// (kFaceX, kFaceY); eyes, brows and mouths live only in the parts.
class CharacterArt {
  public:
    static constexpr int kBodySize = 840;
    static constexpr int kCellWidth = 240, kCellHeight = 168;
    static constexpr int kFaceX = 300, kFaceY = 290;
    static constexpr int kDotWidth = 48, kDotHeight = 64;

    // Eye kinds of the part grid.
    enum class Eyes { Closed, Dizzy, Normal, Happy, Sharp, Sad, Surprised, Sly };

    static void body(Raster& canvas, const CharacterLook& look);
    // One eye pair; `half` draws the half-closed blink frame.
    static void eyes(Raster& cell, const CharacterLook& look, Eyes kind, bool half);
    // Mouth frames 0 (closed) … 2 (open); `smiling` chooses the smiling set.
    static void mouth(Raster& cell, const CharacterLook& look, int frame, bool smiling);
    // Brows 0 normal, 1 angry, 2 worried, 3 raised.
    static void brows(Raster& cell, const CharacterLook& look, int kind);
    // Face marks 0 blush, 1 sweat, 2 gloom, 3 anger.
    static void mark(Raster& cell, const CharacterLook& look, int kind);
    // The overlay drawn over every face (glasses, or nothing).
    static void overlay(Raster& cell, const CharacterLook& look);
    // The whole portrait file: body and the 8 x 5 part grid.
    static Raster portraitSheet(const CharacterLook& look);
    // The body with the parts of one face laid on it.
    static Raster composed(const CharacterLook& look, Eyes eyesKind, int browKind, int markKind,
                           bool smiling);
    // A square small face from the composed portrait, on a soft disc of the outfit colour.
    static Raster smallFace(const CharacterLook& look, int variant, int size);
    // The dot sheet: 3 frames x 4 directions.
    static Raster dotSheet(const CharacterLook& look);
    // The fluff-ball's dot sheet: a round tuft of fur with eyes that bounces instead of walking.
    static Raster fluffDotSheet(const CharacterLook& look);
};

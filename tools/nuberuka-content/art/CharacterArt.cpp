/*
 * Paints a character from a CharacterLook with filled shapes, each fill painting over what is
 * already there. body draws the full figure on a kBodySize square. eyes, brows, mouth, mark and
 * overlay each draw one face part into a kCellWidth × kCellHeight cell, sharing its coordinates
 * (eyes centred at x 65 and 175, y 62; mouth at 120, 134). portraitSheet lays the body and every
 * part cell on one sheet, and composed stamps one chosen set of parts onto the body at kFaceX,
 * kFaceY. smallFace crops and scales a composed portrait into a framed icon, and the two dot
 * sheets draw 3 × 4 grids of small walking frames.
 */
#include "CharacterArt.h"

#include <algorithm>
#include <cmath>

#include "HouseStyle.h"

namespace {
// The default width passed to inked; smaller parts pass their own.
constexpr float kLine = 4.5f; // outline width of the portrait

// Paints a shape with the ink outline around it (the outline grows outwards).
void inked(Raster& canvas, const Shape& shape, const Paint& paint, const Colour& ink, float line = kLine) {
    // The ink fill is the shape grown by line and the paint then covers its inner part, leaving a
    // band of width line; in the other order the larger ink shape would hide the paint.
    canvas.fill(shape.offset(line), ink);
    canvas.fill(shape, paint);
}

Shape headShape() {
    // The skull ellipse and the jaw polygon, grown by 6, are merged into one shape, so inked draws
    // a single outline around the whole head.
    Shape skull = Shape::ellipse(420, 300, 130, 132);
    Shape jaw =
        Shape::polygon({{300, 300}, {540, 300}, {522, 372}, {470, 436}, {420, 456}, {370, 436}, {318, 372}})
            .offset(6);
    return skull.unitedWith(jaw);
}

Shape backHair(const CharacterLook& look) {
    const std::string& s = look.style;
    // Each style builds a silhouette around the head centre at (420, 300); any style not matched
    // below falls through to the short cut at the end.
    if (s == "long") {
        return Shape::ellipse(420, 300, 170, 170)
            .unitedWith(Shape::rectangle(252, 300, 336, 470, 60))
            .unitedWith(Shape::polygon(
                {{252, 700}, {300, 790}, {360, 740}, {420, 800}, {480, 740}, {540, 790}, {588, 700}}));
    }
    if (s == "bob")
        return Shape::ellipse(420, 300, 168, 166).unitedWith(Shape::rectangle(256, 300, 328, 190, 50));
    if (s == "twintail") {
        Shape cap = Shape::ellipse(420, 300, 162, 160).unitedWith(Shape::rectangle(262, 300, 316, 150, 48));
        // The tails are rotated by opposite angles about their top ends at y 300, so the pair
        // stays mirror-symmetric about x 420.
        Shape left = Shape::ellipse(228, 440, 62, 190).rotated(12, {228, 300});
        Shape right = Shape::ellipse(612, 440, 62, 190).rotated(-12, {612, 300});
        return cap.unitedWith(left).unitedWith(right);
    }
    if (s == "bun") {
        return Shape::ellipse(420, 296, 160, 158)
            .unitedWith(Shape::circle(420, 132, 70))
            .unitedWith(Shape::rectangle(268, 300, 304, 120, 40));
    }
    // short
    return Shape::ellipse(420, 296, 158, 156).unitedWith(Shape::rectangle(270, 300, 300, 110, 40));
}

Shape fringe(const CharacterLook& look) {
    // A cap over the forehead with pointed locks along its lower edge.
    Shape cap = Shape::ellipse(420, 250, 156, 118).intersectedWith(Shape::rectangle(200, 100, 440, 168));
    // Rounded locks hanging over the forehead, alternately tilted, their tips forming a soft edge.
    Shape locks = Shape::ellipse(300, 262, 26, 62).rotated(-14, {300, 262});
    // Vertical offsets of the lock tips; the loop reads entries 1 … 6, giving six locks at x 340 …
    // 540 beside the first one at x 300.
    const float tips[] = {0, 18, 4, 22, 6, 16, 0};
    for (int i = 1; i < 7; ++i) {
        float x = 300 + i * 40.0f;
        locks = locks.unitedWith(
            Shape::ellipse(x, 256 + tips[i], 27, 54).rotated(i % 2 ? 10.0f : -10.0f, {x, 240}));
    }
    Shape sides =
        Shape::polygon({{276, 230}, {300, 240}, {312, 420}, {286, 470}, {268, 380}})
            .unitedWith(Shape::polygon({{564, 230}, {540, 240}, {528, 420}, {554, 470}, {572, 380}}));
    // The short style swaps in shorter side locks that end near y 400 instead of 470.
    if (look.style == "short")
        sides = Shape::polygon({{276, 230}, {302, 240}, {308, 380}, {282, 400}})
                    .unitedWith(Shape::polygon({{564, 230}, {538, 240}, {532, 380}, {558, 400}}));
    // Before joining the cap, the locks are trimmed to the forehead band x 262 … 578, y 150 … 340;
    // the side locks are grown by 3.
    return cap.unitedWith(locks.intersectedWith(Shape::rectangle(262, 150, 316, 190)))
        .unitedWith(sides.offset(3));
}

// A closed curve along the lid line of one eye (cell coordinates), used to cut the eye.
Shape lidClip(float ex, float ey, float top, float slant, float bottom, bool leftEye) {
    // The inner side faces the nose: +34 for the left eye at x 65, −34 for the right eye at x 175.
    // A positive slant lifts the outer corner and lowers the inner one.
    float inner = leftEye ? ex + 34 : ex - 34, outer = leftEye ? ex - 34 : ex + 34;
    return Shape::polygon(
        {{outer, ey + top - slant}, {inner, ey + top + slant}, {inner, ey + bottom}, {outer, ey + bottom}});
}

struct EyeShape {
    // Lid lines are measured from the eye centre, and the defaults −40 and 40 lie outside the
    // white's half-height of 29, so the eye stays whole. iris scales the iris and the pupil.
    float top = -40, slant = 0, bottom = 40, iris = 1.0f;
    bool lash = true;
};

void oneEye(Raster& cell, const CharacterLook& look, float ex, float ey, bool leftEye, const EyeShape& e) {
    // The eye is built on its own layer so that clipTo trims only the eye, not what the cell
    // already holds.
    Raster eye(cell.width(), cell.height());
    Shape white = Shape::ellipse(ex, ey, 24, 29);
    eye.fill(white, Colour{1, 1, 1, 1});
    float ir = 17 * e.iris, irY = 22 * e.iris;
    Shape iris = Shape::ellipse(ex + (leftEye ? 2 : -2), ey + 3, ir, irY);
    eye.fill(iris, Paint::vertical(look.eyes.shade(-0.45f), look.eyes.shade(0.25f), ey - irY, ey + irY));
    eye.fill(Shape::ellipse(ex + (leftEye ? 2 : -2), ey + 5, 8 * e.iris, 11 * e.iris),
             look.eyes.shade(-0.7f));
    eye.fill(Shape::circle(ex - 6, ey - 7, 5.5f), Colour{1, 1, 1, 0.95f});
    eye.fill(Shape::circle(ex + 7, ey + 12, 2.6f), Colour{1, 1, 1, 0.8f});
    eye.fill(white.ring(3), look.ink.withAlpha(0.5f));
    // The clip is the lid quadrilateral within the white grown by 2, which keeps the rim ring
    // drawn at the white's edge.
    eye.clipTo(lidClip(ex, ey, e.top, e.slant, e.bottom, leftEye).intersectedWith(white.offset(2)));
    cell.draw(eye, 0, 0);
    if (!e.lash) return;
    // The upper lash along the lid line, thick, with a flick at the outer corner.
    float inner = leftEye ? ex + 27 : ex - 27, outer = leftEye ? ex - 27 : ex + 27;
    // lidY is clamped to −29, the top of the white, so the lash never sits above the eye. A fully
    // open lid (top ≤ −28) gets a higher arch of 8 instead of 2.
    float lidY = std::max(e.top, -29.0f);
    float arch = e.top <= -28 ? -8.0f : -2.0f;
    Point a{outer, ey + lidY - e.slant + 6}, b{inner, ey + lidY + e.slant + 6};
    Point control{ex, ey + lidY + arch};
    cell.fill(Shape::curve(a, control, b, 3.6f), look.ink);
    // A short stroke from the outer corner, 9 outwards and 7 up, forms the flick.
    cell.fill(Shape::capsule(a, {outer + (leftEye ? -9.0f : 9.0f), a.y - 7}, 2.6f), look.ink);
    // A lower line is drawn only when the bottom lid cuts into the white; Happy, with bottom 14,
    // gets one near ey + 12.
    if (e.bottom < 30) {
        cell.fill(Shape::curve({outer + (leftEye ? 4.0f : -4.0f), ey + e.bottom - 2}, {ex, ey + e.bottom + 4},
                               {inner, ey + e.bottom - 2}, 1.6f),
                  look.ink.withAlpha(0.7f));
    }
}
} // namespace

void CharacterArt::body(Raster& canvas, const CharacterLook& look) {
    // Order matters: back hair, neck and torso first, the head over them, the fringe over the
    // head, then the ornaments last.
    Colour ink = look.ink;
    Paint hairPaint = Paint::vertical(look.hair.shade(0.12f), look.hair.shade(-0.18f), 120, 760);
    // Back hair, then the shoulders and the outfit.
    inked(canvas, backHair(look), hairPaint, ink);
    Shape neck = Shape::rectangle(386, 420, 68, 100, 20);
    inked(canvas, neck, look.skinShade, ink);
    Shape torso =
        Shape::polygon({{306, 506}, {534, 506}, {630, 610}, {676, 860}, {164, 860}, {210, 610}}).offset(24);
    inked(canvas, torso, Paint::vertical(look.outfit.shade(0.12f), look.outfit.shade(-0.15f), 490, 840), ink);
    // Collar and front trim.
    Shape collar = Shape::polygon({{346, 486}, {420, 556}, {494, 486}, {526, 506}, {420, 606}, {314, 506}});
    inked(canvas, collar, look.trim, ink, 3);
    Shape placket = Shape::rectangle(408, 580, 24, 270, 8);
    canvas.fill(placket, look.trim.shade(-0.08f));
    for (float y : {650.0f, 715.0f, 780.0f}) inked(canvas, Shape::circle(420, y, 7), look.accent, ink, 2.5f);
    // An apron line or a tie, depending on the colours: a simple accent bow at the collar.
    Shape bowLeft = Shape::polygon({{420, 548}, {384, 530}, {380, 570}});
    Shape bowRight = Shape::polygon({{420, 548}, {456, 530}, {460, 570}});
    inked(canvas, bowLeft.unitedWith(bowRight).offset(3), look.accent, ink, 3);
    inked(canvas, Shape::circle(420, 550, 9), look.accent.shade(-0.15f), ink, 2.5f);
    // Head, ears and the nose.
    inked(canvas, Shape::ellipse(292, 344, 18, 26), look.skin, ink, 3.5f);
    inked(canvas, Shape::ellipse(548, 344, 18, 26), look.skin, ink, 3.5f);
    Shape head = headShape();
    inked(canvas, head, Paint::vertical(look.skin, look.skin.mix(look.skinShade, 0.35f), 170, 456), ink);
    canvas.fill(Shape::curve({414, 392}, {420, 398}, {426, 392}, 1.8f), look.skinShade.shade(-0.25f));
    // A soft shade under the fringe.
    canvas.fill(head.intersectedWith(Shape::rectangle(280, 250, 280, 40)), look.skinShade.withAlpha(0.35f));
    // Fringe and side locks.
    Shape front = fringe(look);
    inked(canvas, front, hairPaint, ink);
    // A translucent white stroke across the fringe acts as a highlight.
    canvas.fill(Shape::curve({330, 205}, {400, 170}, {470, 190}, 7), Colour{1, 1, 1, 0.25f});
    if (look.style == "twintail") {
        for (float x : {262.0f, 578.0f}) {
            inked(canvas, Shape::circle(x, 250, 20), look.accent, ink, 3.5f);
        }
    }
    // The cat ears are one triangle and its mirror about the centre line x 420, joined and grown
    // by 6 before inking; the inner patches are filled without an outline.
    if (look.catEars) {
        Shape left = Shape::polygon({{300, 220}, {300, 90}, {392, 170}});
        Shape right = left.mirrored(420);
        inked(canvas, left.unitedWith(right).offset(6), hairPaint, ink);
        canvas.fill(Shape::polygon({{318, 190}, {316, 126}, {366, 172}})
                        .unitedWith(Shape::polygon({{522, 190}, {524, 126}, {474, 172}})),
                    look.blush.shade(0.25f));
    }
    if (look.accessory == "ribbon") {
        Shape left = Shape::polygon({{530, 170}, {470, 130}, {476, 206}});
        Shape right = Shape::polygon({{530, 170}, {590, 126}, {586, 206}});
        inked(canvas, left.unitedWith(right).offset(5),
              Paint::vertical(look.accent.shade(0.2f), look.accent.shade(-0.1f), 120, 210), ink);
        inked(canvas, Shape::circle(530, 170, 14), look.accent.shade(-0.15f), ink, 3);
    } else if (look.accessory == "clip") {
        inked(canvas, HouseStyle::sparkle(334, 214, 26).offset(2), look.accent, ink, 3.5f);
    } else if (look.accessory == "flower") {
        for (int i = 0; i < 5; ++i) {
            float a = i * 1.2566f;
            inked(canvas, Shape::circle(520 + 14 * std::cos(a), 190 + 14 * std::sin(a), 11), look.accent, ink,
                  2.5f);
        }
    }
    // The bun style also gets a band across the bun in the accent colour.
    if (look.style == "bun") inked(canvas, Shape::rectangle(370, 118, 100, 18, 9), look.accent, ink, 3);
}

void CharacterArt::eyes(Raster& cell, const CharacterLook& look, Eyes kind, bool half) {
    const float ey = 62;
    const float lx = 65, rx = 175;
    // Closed and Dizzy are plain ink strokes with no lids or lashes, so they return before the
    // EyeShape presets.
    if (kind == Eyes::Closed) {
        for (float ex : {lx, rx}) {
            cell.fill(Shape::curve({ex - 24, ey + 2}, {ex, ey + 14}, {ex + 24, ey + 2}, 3.6f), look.ink);
        }
        return;
    }
    if (kind == Eyes::Dizzy) {
        for (float ex : {lx, rx}) {
            for (float r : {20.0f, 12.0f, 4.5f}) cell.fill(Shape::circle(ex, ey, r).ring(3), look.ink);
        }
        return;
    }
    EyeShape e;
    // Each preset moves the lids of the default shape; Surprised keeps the full opening and
    // shrinks the iris to 0.7.
    switch (kind) {
    case Eyes::Normal:
        break;
    case Eyes::Happy:
        e.bottom = 14;
        e.top = -32;
        break;
    case Eyes::Sharp:
        e.top = -18;
        e.slant = 9;
        break;
    case Eyes::Sad:
        e.top = -20;
        e.slant = -8;
        e.iris = 0.95f;
        break;
    case Eyes::Surprised:
        e.top = -40;
        e.iris = 0.7f;
        break;
    case Eyes::Sly:
        e.top = -4;
        e.bottom = 20;
        break;
    // Closed and Dizzy have already returned; any other kind draws the default eye.
    default:
        break;
    }
    if (half) {
        // Half-closed lowers the top lid to at least 4 below the centre, so Normal's −40 and Sly's
        // −4 both become 4. If the bottom would then lie within 6 of the top, it is set 10 below
        // it, so a slit remains.
        e.top = std::max(e.top, -2.0f) + 6;
        if (e.bottom <= e.top + 6) e.bottom = e.top + 10;
    }
    oneEye(cell, look, lx, ey, true, e);
    oneEye(cell, look, rx, ey, false, e);
}

void CharacterArt::mouth(Raster& cell, const CharacterLook& look, int frame, bool smiling) {
    const float mx = 120, my = 134;
    // The lip colour leans towards the blush; the colour of the inside is fixed, not taken from
    // the look.
    Colour lip = look.ink.mix(look.blush, 0.35f);
    Colour inside = Colour::rgb(122, 44, 58);
    Colour tongue = look.blush.shade(0.1f);
    // Frame 0 is the closed mouth, a line that curves further down when smiling.
    if (frame == 0) {
        if (smiling) {
            cell.fill(Shape::curve({mx - 16, my - 4}, {mx, my + 10}, {mx + 16, my - 4}, 2.6f), lip);
        } else {
            cell.fill(Shape::curve({mx - 10, my}, {mx, my + 3}, {mx + 10, my}, 2.4f), lip);
        }
        return;
    }
    // Frame 1 opens 10 × 6 and frame 2 opens 14 × 12; any frame other than 0 and 1 uses the larger
    // size.
    float w = frame == 1 ? 10.0f : 14.0f, h = frame == 1 ? 6.0f : 12.0f;
    Shape open;
    // The smiling opening keeps only the part of an ellipse below my − 2, which leaves its top
    // flat.
    if (smiling) {
        // A D shape: flat on top, round below.
        open = Shape::ellipse(mx, my - 2, w + 4, h + 3)
                   .intersectedWith(Shape::rectangle(mx - 30, my - 2, 60, 40));
    } else {
        open = Shape::ellipse(mx, my, w, h);
    }
    // The lip outline goes first, then the opening, then the tongue clipped to the opening's lower
    // part, so each covers the one before.
    cell.fill(open.offset(2.2f), lip);
    cell.fill(open, inside);
    cell.fill(open.intersectedWith(Shape::ellipse(mx, my + h, w, h * 0.6f)), tongue);
}

void CharacterArt::brows(Raster& cell, const CharacterLook& look, int kind) {
    Colour colour = look.hair.shade(-0.45f);
    for (int side = 0; side < 2; ++side) {
        float ex = side == 0 ? 65.0f : 175.0f;
        float dir = side == 0 ? 1.0f : -1.0f; // towards the nose
        // Kind 0 is nearly level; kind 1 drops the inner end to 30 and raises the outer to 16;
        // kind 2 does the reverse (inner 14, outer 26); kind 3 lifts a level brow by 10. Any other
        // kind draws like kind 0.
        float innerY = 22, outerY = 24, lift = 0;
        if (kind == 1) {
            innerY = 30;
            outerY = 16;
        }
        if (kind == 2) {
            innerY = 14;
            outerY = 26;
        }
        if (kind == 3) {
            lift = -10;
        }
        Point outer{ex - 22 * dir, outerY + lift}, inner{ex + 22 * dir, innerY + lift};
        // The control point sits 7 above the higher end, so every brow bows upwards on screen.
        Point control{ex, std::min(outer.y, inner.y) - 7};
        cell.fill(Shape::curve(outer, control, inner, 3.4f), colour);
    }
}

void CharacterArt::mark(Raster& cell, const CharacterLook& look, int kind) {
    // Kind 0: a blush oval with three short strokes under each eye.
    if (kind == 0) {
        for (float ex : {48.0f, 192.0f}) {
            cell.fill(Shape::ellipse(ex, 104, 28, 11), look.blush.withAlpha(0.55f));
            for (float dx : {-12.0f, 0.0f, 12.0f}) {
                cell.fill(Shape::capsule({ex + dx - 3, 108}, {ex + dx + 4, 99}, 1.4f),
                          look.blush.shade(-0.2f).withAlpha(0.8f));
            }
        }
    } else if (kind == 1) {
        // Kind 1: a drop made of a circle and a point above it, outlined by first filling it grown
        // by 2.5 in ink.
        Shape drop = Shape::circle(218, 52, 11).unitedWith(Shape::polygon({{207, 48}, {229, 48}, {218, 26}}));
        cell.fill(drop.offset(2.5f), look.ink);
        cell.fill(drop, Colour::rgb(170, 220, 245));
        cell.fill(Shape::circle(214, 50, 3), Colour{1, 1, 1, 0.9f});
    } else if (kind == 2) {
        // Kind 2: vertical strokes from the top edge every 17 pixels, nine of them from x 52 to
        // 188. fmod varies their length: x 52 gives 30, x 69 gives 26, x 86 gives 34.
        for (float x = 52; x <= 188; x += 17) {
            cell.fill(Shape::capsule({x, 0}, {x, 26 + std::fmod(x, 3.0f) * 4}, 2.2f),
                      Colour::rgb(90, 80, 150, 150));
        }
    } else {
        // Any other kind: four curved strokes around (206, 18) at 45, 135, 225 and 315 degrees,
        // each bowed by a control point half a radian further round.
        Colour c = Colour::rgb(226, 70, 80);
        float cx = 206, cy = 18;
        for (int i = 0; i < 4; ++i) {
            float a = 0.785f + i * 1.5708f;
            Point from{cx + 5 * std::cos(a), cy + 5 * std::sin(a)},
                to{cx + 15 * std::cos(a), cy + 15 * std::sin(a)};
            cell.fill(
                Shape::curve(from, {cx + 12 * std::cos(a + 0.5f), cy + 12 * std::sin(a + 0.5f)}, to, 2.6f),
                c);
        }
    }
}

void CharacterArt::overlay(Raster& cell, const CharacterLook& look) {
    // Glasses are the only overlay; without them the cell stays empty.
    if (!look.glasses) return;
    for (float ex : {65.0f, 175.0f}) {
        // Each lens spans the eye's x ± 34, which puts the inner edges at 99 and 141, where the
        // bridge curve below starts and ends.
        Shape lens = Shape::rectangle(ex - 34, 34, 68, 56, 18);
        cell.fill(lens, Colour{1, 1, 1, 0.12f});
        cell.fill(lens.ring(4.5f), look.ink);
        cell.fill(Shape::capsule({ex - 20, 44}, {ex - 8, 40}, 2.5f), Colour{1, 1, 1, 0.6f});
    }
    cell.fill(Shape::curve({99, 56}, {120, 48}, {141, 56}, 2.5f), look.ink);
}

Raster CharacterArt::portraitSheet(const CharacterLook& look) {
    // The body sits on the left, followed by eight part columns; the height is whichever is
    // taller, the body or five cell rows.
    Raster sheet(kBodySize + 8 * kCellWidth, std::max(kBodySize, 5 * kCellHeight));
    Raster b(kBodySize, kBodySize);
    body(b, look);
    sheet.draw(b, 0, 0);
    // Paints one part on a fresh cell and places it at its column and row to the right of the
    // body. The lambda runs at once, so the loops below can capture their counter by reference.
    auto cellAt = [&](int column, int row, auto paintCell) {
        Raster cell(kCellWidth, kCellHeight);
        paintCell(cell);
        sheet.draw(cell, kBodySize + column * kCellWidth, row * kCellHeight);
    };
    // Eyes: column 0 holds the closed eyes (row 0) and the dizzy eyes (row 1); columns 1 … 6 hold
    // an eye kind each, open in row 0 and half closed in row 1.
    cellAt(0, 0, [&](Raster& c) { eyes(c, look, Eyes::Closed, false); });
    cellAt(0, 1, [&](Raster& c) { eyes(c, look, Eyes::Dizzy, false); });
    const Eyes kinds[] = {Eyes::Normal, Eyes::Happy, Eyes::Sharp, Eyes::Sad, Eyes::Surprised, Eyes::Sly};
    for (int k = 0; k < 6; ++k) {
        cellAt(k + 1, 0, [&](Raster& c) { eyes(c, look, kinds[k], false); });
        cellAt(k + 1, 1, [&](Raster& c) { eyes(c, look, kinds[k], true); });
    }
    // Row 2: brows in columns 0 … 3, the overlay in column 5.
    for (int k = 0; k < 4; ++k) cellAt(k, 2, [&](Raster& c) { brows(c, look, k); });
    cellAt(5, 2, [&](Raster& c) { overlay(c, look); });
    // Rows 3 and 4: mouth frames in columns 0 … 2 (plain, then smiling); face marks in columns 6 and 7.
    for (int frame = 0; frame < 3; ++frame) {
        cellAt(frame, 3, [&](Raster& c) { mouth(c, look, frame, false); });
        cellAt(frame, 4, [&](Raster& c) { mouth(c, look, frame, true); });
    }
    // Marks 0 … 3 fill columns 6 and 7 of rows 3 and 4; columns 3 … 5 of those rows stay empty.
    cellAt(6, 3, [&](Raster& c) { mark(c, look, 0); });
    cellAt(6, 4, [&](Raster& c) { mark(c, look, 1); });
    cellAt(7, 3, [&](Raster& c) { mark(c, look, 2); });
    cellAt(7, 4, [&](Raster& c) { mark(c, look, 3); });
    return sheet;
}

Raster CharacterArt::composed(const CharacterLook& look, Eyes eyesKind, int browKind, int markKind,
                              bool smiling) {
    Raster out(kBodySize, kBodySize);
    body(out, look);
    Raster face(kCellWidth, kCellHeight);
    // A negative markKind leaves the mark out; otherwise it is drawn first, so the mouth, eyes,
    // brows and overlay lie over it.
    if (markKind >= 0) mark(face, look, markKind);
    mouth(face, look, 0, smiling);
    eyes(face, look, eyesKind, false);
    brows(face, look, browKind);
    overlay(face, look);
    // The face cell lands at kFaceX, kFaceY on the body, the one offset every part drawn in cell
    // coordinates relies on.
    out.draw(face, kFaceX, kFaceY);
    return out;
}

Raster CharacterArt::smallFace(const CharacterLook& look, int variant, int size) {
    // Variant 2 is happy and smiling with mark 0, variant 3 uses brow kind 2 with mark 1, and any
    // other variant is the plain face without a mark.
    Raster portrait = variant == 2   ? composed(look, Eyes::Happy, 0, 0, true)
                      : variant == 3 ? composed(look, Eyes::Normal, 2, 1, false)
                                     : composed(look, Eyes::Normal, 0, -1, false);
    // The head and shoulders: a square of 440 pixels around the face.
    Raster crop = portrait.cropped(200, 70, 440, 440);
    // The crop, x 200 … 640, is centred on the head's x of 420. It is drawn scaled into a rounded
    // square whose corner radius is 18% of size, 17.28 for a size of 96.
    Raster out(size, size);
    float s = static_cast<float>(size);
    Shape disc = Shape::rectangle(2, 2, s - 4, s - 4, s * 0.18f);
    out.fill(disc, Paint::vertical(look.outfit.shade(0.55f), look.outfit.shade(0.25f), 0, s));
    Raster face(size, size);
    face.drawScaled(crop, 0, 0, s, s);
    // The face is clipped on its own layer, so the gradient backdrop still shows under its
    // transparent parts.
    face.clipTo(disc);
    out.draw(face, 0, 0);
    // The border follows the disc shrunk by 1 and is drawn last, over the face's edge.
    out.fill(disc.offset(-1).ring(2.5f), look.ink);
    return out;
}

Raster CharacterArt::dotSheet(const CharacterLook& look) {
    // Each cell is kDotWidth × kDotHeight, and the figure is drawn around the centre line cx = 24.
    const int w = kDotWidth, h = kDotHeight;
    Raster sheet(w * 3, h * 4);
    Colour ink = look.ink;
    // Rows: 0 is the front facing left, 1 the front facing right, 2 the back facing left and 3 the
    // back facing right; frames 0 … 2 run left to right.
    for (int row = 0; row < 4; ++row) {
        bool back = row >= 2;
        bool facingRight = row % 2 == 1;
        for (int frame = 0; frame < 3; ++frame) {
            // Drawn facing left; the right-facing rows are mirror images.
            Raster cell(w, h);
            // Frames 0 and 2 step the legs in opposite directions and drop the body by 1; frame 1
            // is the upright middle pose.
            float step = frame == 0 ? -3.0f : frame == 2 ? 3.0f : 0.0f;
            float bob = frame == 1 ? 0.0f : 1.0f;
            float cx = 24;
            // Legs.
            for (int leg = 0; leg < 2; ++leg) {
                // The legs take opposite steps (leg 0 +step, leg 1 −step): frame 0 puts them at x
                // 16 and 32, frame 2 at 22 and 26.
                float lx = cx + (leg == 0 ? -5.0f : 5.0f) + (leg == 0 ? step : -step);
                Shape l = Shape::capsule({lx, 50}, {lx, 58}, 3.2f);
                cell.fill(l.offset(1.3f), ink);
                cell.fill(l, look.outfit.shade(-0.35f));
            }
            // Body.
            Shape torso =
                Shape::polygon(
                    {{cx - 9, 34 + bob}, {cx + 9, 34 + bob}, {cx + 12, 52 + bob}, {cx - 12, 52 + bob}})
                    .offset(2);
            cell.fill(torso.offset(1.3f), ink);
            cell.fill(torso, Paint::vertical(look.outfit.shade(0.1f), look.outfit.shade(-0.15f), 32, 54));
            if (!back) cell.fill(Shape::rectangle(cx - 2, 36 + bob, 4, 14, 2), look.trim);
            // Arms swinging against the legs.
            for (int arm = 0; arm < 2; ++arm) {
                // Each arm swings by 0.6 of the step, opposite to the leg on its side.
                float ax = cx + (arm == 0 ? -11.0f : 11.0f);
                Shape a =
                    Shape::capsule({ax, 37 + bob}, {ax + (arm == 0 ? -step : step) * 0.6f, 47 + bob}, 2.6f);
                cell.fill(a.offset(1.2f), ink);
                cell.fill(a, look.skin);
            }
            // Head with hair; the back view shows only hair.
            float hy = 20 + bob;
            Shape hairBack = Shape::circle(cx, hy, 16);
            // Style parts and cat ears are merged into the hair shape before its single ink
            // outline, so they share one outline.
            if (look.style == "long")
                hairBack = hairBack.unitedWith(Shape::rectangle(cx - 14, hy, 28, 22, 8));
            if (look.style == "twintail") {
                hairBack = hairBack.unitedWith(Shape::ellipse(cx - 17, hy + 8, 5, 12))
                               .unitedWith(Shape::ellipse(cx + 17, hy + 8, 5, 12));
            }
            if (look.style == "bun") hairBack = hairBack.unitedWith(Shape::circle(cx, hy - 16, 7));
            if (look.catEars) {
                hairBack = hairBack
                               .unitedWith(
                                   Shape::polygon({{cx - 14, hy - 6}, {cx - 13, hy - 21}, {cx - 4, hy - 13}}))
                               .unitedWith(Shape::polygon(
                                   {{cx + 14, hy - 6}, {cx + 13, hy - 21}, {cx + 4, hy - 13}}));
            }
            cell.fill(hairBack.offset(1.4f), ink);
            cell.fill(hairBack, look.hair);
            if (!back) {
                // The face is shifted 3 to the left and the bangs reach down the right side,
                // because the cell faces left.
                Shape face = Shape::ellipse(cx - 3, hy + 3, 12, 11);
                cell.fill(face, look.skin);
                Shape bangs = Shape::ellipse(cx, hy - 6, 15, 9)
                                  .unitedWith(Shape::polygon(
                                      {{cx + 6, hy - 8}, {cx + 15, hy - 6}, {cx + 14, hy + 10}}));
                cell.fill(bangs, look.hair);
                cell.fill(Shape::ellipse(cx - 9, hy + 3, 1.8f, 2.6f), ink);
                cell.fill(Shape::ellipse(cx - 1, hy + 3, 1.8f, 2.6f), ink);
                cell.fill(Shape::ellipse(cx - 12, hy + 8, 2.5f, 1.3f), look.blush.withAlpha(0.6f));
                if (look.glasses) {
                    cell.fill(Shape::circle(cx - 9, hy + 3, 3.8f).ring(1.1f), ink);
                    cell.fill(Shape::circle(cx - 1, hy + 3, 3.8f).ring(1.1f), ink);
                }
            } else {
                cell.fill(Shape::curve({cx - 8, hy - 6}, {cx, hy - 10}, {cx + 8, hy - 6}, 1.5f),
                          Colour{1, 1, 1, 0.3f});
            }
            if (look.accessory == "ribbon") cell.fill(Shape::circle(cx + 8, hy - 12, 4), look.accent);
            if (look.accessory == "clip") cell.fill(HouseStyle::sparkle(cx - 8, hy - 9, 5), look.accent);
            if (look.mask && !back) cell.fill(Shape::rectangle(cx - 15, hy, 24, 6, 3), ink);
            if (look.hat == "cap") {
                // The crown keeps only the ellipse above hy − 7; the brim sits at cx − 10 in front
                // views and at cx + 6 in back views.
                Shape crown =
                    Shape::ellipse(cx, hy - 9, 15, 9).minus(Shape::rectangle(cx - 20, hy - 7, 40, 20));
                Shape brim = Shape::ellipse(back ? cx + 6 : cx - 10, hy - 7, 10, 3);
                cell.fill(crown.unitedWith(brim).offset(1.2f), ink);
                cell.fill(crown.unitedWith(brim), look.accent);
            }
            if (look.hat == "hood") {
                // Front views cut a face opening of radius 12. Back views cut a circle of radius 1
                // at hy + 40, outside the hood (which reaches only hy + 17), so nothing is
                // removed.
                Shape hood =
                    Shape::circle(cx, hy - 1, 18)
                        .minus(back ? Shape::circle(cx, hy + 40, 1) : Shape::ellipse(cx - 4, hy + 4, 12, 12));
                // The ink is the hood grown by 1.2 with a slightly smaller opening (11), so an ink
                // rim also lines the face opening.
                cell.fill(hood.offset(1.2f).minus(back ? Shape::circle(cx, hy + 40, 1)
                                                       : Shape::ellipse(cx - 4, hy + 4, 11, 11)),
                          ink);
                cell.fill(hood, look.accent);
            }
            // Right-facing rows are the left-facing cell mirrored, so any one-sided detail appears
            // reversed.
            if (facingRight) cell = cell.mirrored();
            sheet.draw(cell, frame * w, row * h);
        }
    }
    return sheet;
}

// Uses the same 3 × 4 layout as dotSheet, with a hopping tuft in place of the figure.
Raster CharacterArt::fluffDotSheet(const CharacterLook& look) {
    const int w = kDotWidth, h = kDotHeight;
    Raster sheet(w * 3, h * 4);
    Colour ink = look.ink;
    for (int row = 0; row < 4; ++row) {
        bool back = row >= 2;
        bool facingRight = row % 2 == 1;
        for (int frame = 0; frame < 3; ++frame) {
            Raster cell(w, h);
            // It hops: squashed on the ground in frames 0 and 2, round in the air in frame 1.
            float lift = frame == 1 ? 6.0f : 0.0f;
            // In frame 1 the tuft rises 6 and is round; on the ground it is 2 wider and 2 flatter,
            // and the shadow narrows from 13 to 7 while it is in the air.
            float squash = frame == 1 ? 0.0f : 2.0f;
            float cx = 24, cy = 44 - lift;
            cell.fill(Shape::ellipse(cx, 58, 13 - lift, 3), Colour{0, 0, 0, 0.18f});
            // The tuft: a disc ringed with small bumps of fur.
            Shape fur = Shape::ellipse(cx, cy, 15 + squash, 14 - squash);
            // Twelve bumps at 30-degree steps sit on the edge of the squashed ellipse, so the fur
            // follows the squash.
            for (int k = 0; k < 12; ++k) {
                float a = static_cast<float>(k) * 0.5236f;
                fur = fur.unitedWith(
                    Shape::circle(cx + std::cos(a) * (15 + squash), cy + std::sin(a) * (14 - squash), 4));
            }
            cell.fill(fur.offset(1.4f), ink);
            cell.fill(fur, Paint::vertical(look.hair.shade(0.2f), look.hair.shade(-0.2f), cy - 18, cy + 18));
            cell.fill(Shape::ellipse(cx - 5, cy - 7, 6, 3), Colour{1, 1, 1, 0.35f});
            if (!back) {
                cell.fill(Shape::ellipse(cx - 7, cy + 1, 2.6f, 3.6f), ink);
                cell.fill(Shape::ellipse(cx + 1, cy + 1, 2.6f, 3.6f), ink);
                cell.fill(Shape::circle(cx - 7.6f, cy - 0.4f, 0.9f), Colour{1, 1, 1, 1});
                cell.fill(Shape::circle(cx + 0.4f, cy - 0.4f, 0.9f), Colour{1, 1, 1, 1});
                cell.fill(Shape::ellipse(cx - 11, cy + 6, 2.5f, 1.3f), look.blush.withAlpha(0.7f));
            }
            // A sprout on top, the one ornament.
            cell.fill(Shape::curve({cx, cy - 15}, {cx + 2, cy - 21}, {cx + 6, cy - 23}, 1.2f), look.accent);
            cell.fill(Shape::ellipse(cx + 7, cy - 23, 3, 2), look.accent);
            if (facingRight) cell = cell.mirrored();
            sheet.draw(cell, frame * w, row * h);
        }
    }
    return sheet;
}

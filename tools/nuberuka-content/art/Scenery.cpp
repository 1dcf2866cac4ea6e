/*
 * Paints pieces of the game's world straight onto a Raster, from Shape geometry filled with flat
 * colours, Paint gradients or glows. The random pieces (stars, clouds, hills, town rows, shop
 * interior goods, bokeh) take every position, size and choice from the caller's Dice in a fixed
 * order, so the same dice state gives the same picture. The other pieces depend only on their
 * arguments. Most objects are painted twice: first a dark ink copy offset behind them, then the
 * object itself on top, so the order of fills is what draws their outlines. sky picks a colour
 * pair by time-of-day name, and skyGradient spreads that pair over the canvas.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>

#include "HouseStyle.h"
#include "Lettering.h"

// Any other name, the empty string included, falls through to the final night and lilac pair.
// "dawn" mixes skyDeep halfway toward lilac.
Scenery::Sky Scenery::sky(const Palette& palette, const std::string& time) {
    if (time == "dawn") return {palette["skyDeep"].mix(palette["lilac"], 0.5f), palette["rose"].shade(0.25f)};
    if (time == "day") return {palette["skyDeep"], palette["sky"].shade(0.35f)};
    if (time == "dusk") return {palette["dusk"], palette["coral"].shade(0.15f)};
    if (time == "night") return {palette["nightDeep"], palette["dusk"]};
    return {palette["night"], palette["lilac"]};
}

// The whole canvas is filled, but the ramp runs from y = 0 to horizonY rather than to the canvas
// height, so the horizon colour is reached at horizonY.
void Scenery::skyGradient(Raster& canvas, const Sky& sky, float horizonY) {
    canvas.fill(
        Shape::rectangle(0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())),
        Paint::vertical(sky.top, sky.horizon, 0, horizonY));
}

// Each star makes four dice draws in the same order: x, y, radius, alpha. A count of zero or less
// draws nothing and uses no dice.
void Scenery::stars(Raster& canvas, Dice& dice, int count, float maxY, const Colour& colour) {
    for (int i = 0; i < count; ++i) {
        float x = dice.between(0, static_cast<float>(canvas.width()));
        float y = dice.between(0, maxY);
        float r = dice.between(0.8f, 2.2f);
        float a = dice.between(0.35f, 1.0f);
        // Only the largest radii, above 1.9 in the 0.8 to 2.2 range, become a sparkle three times
        // as large. For example, r = 2.0 gives a sparkle of size 6.
        if (r > 1.9f) {
            canvas.fill(HouseStyle::sparkle(x, y, r * 3), colour.withAlpha(a));
        } else {
            canvas.fill(Shape::circle(x, y, r), colour.withAlpha(a));
        }
    }
}

void Scenery::clouds(Raster& canvas, Dice& dice, int count, float minY, float maxY, const Colour& colour) {
    for (int i = 0; i < count; ++i) {
        // x may fall up to 80 units outside either edge, so clouds can sit partly off the canvas.
        float x = dice.between(-80, static_cast<float>(canvas.width()) + 80);
        float y = dice.between(minY, maxY);
        float s = dice.between(0.6f, 1.4f);
        // A cloud is a rounded bar 180s by 36s with three round puffs on top. With s = 1, the bar
        // spans from x - 90 to x + 90.
        Shape cloud = Shape::rectangle(x - 90 * s, y - 18 * s, 180 * s, 36 * s, 18 * s)
                          .unitedWith(Shape::circle(x - 35 * s, y - 20 * s, 32 * s))
                          .unitedWith(Shape::circle(x + 20 * s, y - 30 * s, 40 * s))
                          .unitedWith(Shape::circle(x + 62 * s, y - 12 * s, 24 * s));
        // The shadow is drawn first, moved 6s down, darker and at 60% of the colour's alpha. The
        // cloud painted over it leaves only its lower rim showing.
        canvas.fill(cloud.moved(0, 6 * s), colour.shade(-0.15f).withAlpha(colour.a * 0.6f));
        canvas.fill(cloud, colour);
    }
}

void Scenery::sun(Raster& canvas, float x, float y, float radius, const Colour& colour) {
    // The halo goes down before the disc so that the disc covers it. The halo's alpha is fixed at
    // 0.35 whatever the colour's own alpha.
    canvas.glow(Shape::circle(x, y, radius), radius * 2.2f, colour.withAlpha(0.35f));
    canvas.fill(Shape::circle(x, y, radius), colour);
}

void Scenery::hills(Raster& canvas, Dice& dice, float baseY, float height, const Colour& colour) {
    float w = static_cast<float>(canvas.width());
    // The land starts as a block from baseY past the bottom edge, with 10 units of slack on each
    // side so no edge shows.
    Shape land = Shape::rectangle(-10, baseY, w + 20, static_cast<float>(canvas.height()) - baseY + 10);
    for (int i = 0; i < 5; ++i) {
        float cx = dice.between(-100, w + 100);
        float rx = dice.between(220, 420);
        float ry = height * dice.between(0.6f, 1.0f);
        // Each ellipse's centre sits 0.35 ry below baseY, so it rises 0.65 ry above the line. For
        // example, height 100 with a factor of 1 peaks 65 units above baseY.
        land = land.unitedWith(Shape::ellipse(cx, baseY + ry * 0.35f, rx, ry));
    }
    // The gradient spans from baseY - height to baseY + height, which covers every hilltop the
    // loop can make.
    canvas.fill(land,
                Paint::vertical(colour.shade(0.08f), colour.shade(-0.12f), baseY - height, baseY + height));
}

void Scenery::townRow(Raster& canvas, Dice& dice, float baseY, float scale, const Colour& wall,
                      const Colour& roof, const Colour& window, float litShare) {
    float w = static_cast<float>(canvas.width());
    // Houses are laid left to right. The first starts up to 60 * scale left of the edge, and the
    // loop stops only once x passes the width, so the last house may run off the right edge.
    float x = -dice.between(0, 60) * scale;
    while (x < w) {
        float houseW = dice.between(90, 170) * scale;
        float houseH = dice.between(90, 190) * scale;
        float top = baseY - houseH;
        Colour wallColour = wall.shade(dice.between(-0.08f, 0.08f));
        // The wall is 2 units taller than the house, so it overlaps whatever lies below baseY and
        // leaves no seam.
        canvas.fill(Shape::rectangle(x, top, houseW, houseH + 2), wallColour);
        // Kind 0 is a gable, kind 1 a flat slab, and kind 2 a trapezoid. roofH is drawn from the
        // dice for every kind, including the slab that ignores it, so each house makes the same
        // draws before its windows.
        int roofKind = dice.below(3);
        float roofH = dice.between(28, 60) * scale;
        if (roofKind == 0) {
            canvas.fill(
                Shape::polygon(
                    {{x - 8 * scale, top}, {x + houseW / 2, top - roofH}, {x + houseW + 8 * scale, top}}),
                roof);
        } else if (roofKind == 1) {
            canvas.fill(
                Shape::rectangle(x - 6 * scale, top - 10 * scale, houseW + 12 * scale, 12 * scale, 3 * scale),
                roof);
        } else {
            canvas.fill(Shape::polygon({{x - 8 * scale, top},
                                        {x + houseW * 0.3f, top - roofH},
                                        {x + houseW * 0.7f, top - roofH},
                                        {x + houseW + 8 * scale, top}}),
                        roof);
        }
        // Windows in a grid.
        float windowW = 16 * scale, windowH = 22 * scale;
        // Rows of windows are 40 * scale apart, starting 18 * scale under the top. A row is added
        // only while the window's bottom stays above baseY - 14 * scale, so a short house may get
        // no windows.
        for (float wy = top + 18 * scale; wy + windowH < baseY - 14 * scale; wy += 40 * scale) {
            for (float wx = x + 16 * scale; wx + windowW < x + houseW - 12 * scale; wx += 34 * scale) {
                // Each window uses one dice draw. litShare works as the chance of being lit, and 0
                // leaves every window dark.
                bool lit = dice.between(0, 1) < litShare;
                Colour c = lit ? window : wallColour.shade(-0.25f);
                if (lit)
                    canvas.glow(Shape::rectangle(wx, wy, windowW, windowH, 3 * scale), 10 * scale,
                                window.withAlpha(0.25f));
                canvas.fill(Shape::rectangle(wx, wy, windowW, windowH, 3 * scale), c);
            }
        }
        // Houses are separated by a gap of 0 to 14 * scale.
        x += houseW + dice.between(0, 14) * scale;
    }
}

void Scenery::shopFront(Raster& canvas, const Palette& p, float cx, float baseY, float s,
                        const std::string& sign, bool lit) {
    // Every size is a multiple of s. The shop is 420s wide and 300s tall, and its roof peaks 70s
    // above the top.
    float w = 420 * s, h = 300 * s;
    float left = cx - w / 2, top = baseY - h;
    Colour ink = p["ink"];
    // Walls and roof.
    Shape wall = Shape::rectangle(left, top, w, h + 2);
    // The ink copy through offset(3 * s) goes down first. The coloured fill over it leaves a dark
    // rim, and the same pattern repeats for each part below.
    canvas.fill(wall.offset(3 * s), ink);
    canvas.fill(wall, Paint::vertical(p["paper"], p["paper"].shade(-0.12f), top, baseY));
    Shape roof = Shape::polygon({{left - 30 * s, top + 4 * s},
                                 {cx - w * 0.3f, top - 70 * s},
                                 {cx + w * 0.3f, top - 70 * s},
                                 {left + w + 30 * s, top + 4 * s}});
    canvas.fill(roof.offset(3 * s), ink);
    canvas.fill(roof, Paint::vertical(p["teal"].shade(0.1f), p["teal"].shade(-0.2f), top - 70 * s, top));
    // Sign board with the shop's name and two cat ears on top.
    float signW = 230 * s, signH = 56 * s, signTop = top - 52 * s;
    // The two ears are triangles mirrored about cx. They stand on the sign board, whose top is 52s
    // above the wall, so the board covers their bases.
    Shape ears = Shape::polygon({{cx - signW * 0.36f, signTop + 8 * s},
                                 {cx - signW * 0.3f, signTop - 26 * s},
                                 {cx - signW * 0.16f, signTop + 4 * s}})
                     .unitedWith(Shape::polygon({{cx + signW * 0.36f, signTop + 8 * s},
                                                 {cx + signW * 0.3f, signTop - 26 * s},
                                                 {cx + signW * 0.16f, signTop + 4 * s}}));
    canvas.fill(ears.offset(3 * s), ink);
    canvas.fill(ears, p["honey"]);
    Shape board = Shape::rectangle(cx - signW / 2, signTop, signW, signH, 12 * s);
    canvas.fill(board.offset(3 * s), ink);
    canvas.fill(board, Paint::vertical(p["honey"].shade(0.15f), p["honeyDeep"], signTop, signTop + signH));
    // An empty sign leaves the board blank. Otherwise the text is fitted into the board width less
    // 15s of margin on each side.
    if (!sign.empty()) {
        LetterStyle style = HouseStyle::text(p, 34 * s, ink, 0, LetterStyle::Align::Centre);
        style.shadowY = 0;
        style.bold = 1.4f * s;
        style.letterSpacing = 4 * s;
        HouseStyle::fittedText(canvas, sign, cx, signTop + signH / 2, signW - 30 * s, style);
    }
    // The big window and the door.
    Colour glass = lit ? p["honey"].shade(0.35f) : p["sky"].shade(-0.1f);
    Shape shopWindow = Shape::rectangle(left + 30 * s, top + 110 * s, 200 * s, 130 * s, 8 * s);
    if (lit) canvas.glow(shopWindow, 40 * s, p["honey"].withAlpha(0.3f));
    canvas.fill(shopWindow.offset(3 * s), ink);
    canvas.fill(shopWindow, Paint::vertical(glass.shade(0.2f), glass, top + 110 * s, top + 240 * s));
    // A 4s ink bar splits the big window into two panes.
    canvas.fill(Shape::rectangle(left + 128 * s, top + 110 * s, 4 * s, 130 * s), ink);
    // Goods on the shelf behind the glass.
    for (int i = 0; i < 5; ++i) {
        // Five goods stand 36s apart on the shelf line at top + 228s, one in each listed colour.
        float gx = left + 52 * s + i * 36 * s;
        static const char* const kGoods[] = {"coral", "mint", "lilac", "rose", "sky"};
        canvas.fill(Shape::rectangle(gx, top + 200 * s, 22 * s, 28 * s, 5 * s), p[kGoods[i]]);
    }
    canvas.fill(Shape::rectangle(left + 40 * s, top + 228 * s, 180 * s, 5 * s), p["honeyDeep"]);
    Shape door = Shape::rectangle(left + 270 * s, top + 110 * s, 110 * s, h - 110 * s + 2, 10 * s);
    canvas.fill(door.offset(3 * s), ink);
    canvas.fill(door, Paint::vertical(p["coral"].shade(-0.1f), p["coralDeep"], top + 110 * s, baseY));
    canvas.fill(Shape::rectangle(left + 290 * s, top + 130 * s, 70 * s, 60 * s, 6 * s), glass);
    canvas.fill(Shape::circle(left + 360 * s, top + 230 * s, 6 * s), p["honey"]);
    // The striped awning.
    float awningTop = top + 40 * s, awningH = 56 * s;
    // Nine stripes share the awning's width of w + 40s, alternating coral and cream, starting with
    // coral. Each stripe is a slanted band with a round scallop of radius stripeW / 2 hanging from
    // its bottom edge.
    int stripes = 9;
    float stripeW = (w + 40 * s) / stripes;
    // The stripes are painted on a separate raster the size of the canvas. That way the ink shadow
    // can go onto the canvas first, and the stripes are then laid over it at (0, 0).
    Raster awning(canvas.width(), canvas.height());
    for (int i = 0; i < stripes; ++i) {
        float x0 = left - 20 * s + i * stripeW;
        Colour c = i % 2 == 0 ? p["coral"] : p["cream"];
        awning.fill(Shape::polygon({{x0 + 6 * s, awningTop},
                                    {x0 + stripeW + 6 * s, awningTop},
                                    {x0 + stripeW, awningTop + awningH},
                                    {x0, awningTop + awningH}}),
                    c);
        awning.fill(Shape::circle(x0 + stripeW / 2, awningTop + awningH, stripeW / 2), c);
    }
    Shape awningShape = Shape::rectangle(left - 20 * s, awningTop, w + 40 * s, awningH + stripeW / 2);
    // The shadow is the awning's bounding box moved by offset(3 * s), clipped to a box 20s wider
    // on each side.
    canvas.fill(awningShape.offset(3 * s).intersectedWith(
                    Shape::rectangle(left - 40 * s, awningTop - 4 * s, w + 80 * s, awningH + stripeW)),
                ink);
    canvas.draw(awning, 0, 0);
    // Plants by the door.
    for (float px : {left - 14 * s, left + w + 14 * s}) {
        canvas.fill(Shape::rectangle(px - 20 * s, baseY - 34 * s, 40 * s, 34 * s, 6 * s),
                    p["coralDeep"].shade(-0.2f));
        canvas.fill(Shape::circle(px, baseY - 54 * s, 26 * s)
                        .unitedWith(Shape::circle(px - 14 * s, baseY - 40 * s, 18 * s))
                        .unitedWith(Shape::circle(px + 14 * s, baseY - 40 * s, 18 * s)),
                    p["leaf"].shade(-0.1f));
    }
}

void Scenery::shopInterior(Raster& canvas, const Palette& p, Dice& dice) {
    float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    // Back wall with wainscot, shelves of goods, a counter in front.
    canvas.fill(Shape::rectangle(0, 0, w, h),
                Paint::vertical(p["paper"], p["paper"].shade(-0.1f), 0, h * 0.7f));
    // Pale stripes 30 wide, every 60 units, cover the upper 62% of the wall. The wainscot fills
    // the lower 38%.
    for (float x = 0; x < w; x += 60)
        canvas.fill(Shape::rectangle(x, 0, 30, h * 0.62f), p["cream"].withAlpha(0.5f));
    canvas.fill(Shape::rectangle(0, h * 0.62f, w, h * 0.38f),
                Paint::vertical(p["honeyDeep"].shade(-0.2f), p["honeyDeep"].shade(-0.45f), h * 0.62f, h));
    static const char* const kGoods[] = {"coral", "mint", "lilac", "rose", "sky", "honey", "leaf"};
    for (int shelf = 0; shelf < 3; ++shelf) {
        // The shelves sit at fixed heights, y = 140, 270 and 400, whatever the canvas height.
        float y = 140 + shelf * 130.0f;
        // The step to the next item is drawn from the dice after each item. Within an item, the
        // draws come in this order: width, height, colour and shape. Every item stands with its
        // bottom on the shelf line.
        for (float x = 60; x < w - 60; x += dice.between(40, 70)) {
            float gw = dice.between(22, 40), gh = dice.between(30, 70);
            Colour c = p[kGoods[dice.below(7)]];
            Shape item = dice.below(2) == 0 ? Shape::rectangle(x, y - gh, gw, gh, 6)
                                            : Shape::ellipse(x + gw / 2, y - gh / 2, gw / 2, gh / 2);
            canvas.fill(item.offset(2), p["ink"]);
            canvas.fill(item, Paint::vertical(c.shade(0.15f), c.shade(-0.1f), y - gh, y));
        }
        // The board and its ink are drawn after the goods, so the board hides the bottom edge of
        // their outlines.
        canvas.fill(Shape::rectangle(30, y, w - 60, 14, 4).offset(2), p["ink"]);
        canvas.fill(Shape::rectangle(30, y, w - 60, 14, 4), p["honeyDeep"]);
    }
    // The counter extends 20 past each side and below the bottom edge, so only its top corners
    // show as rounded.
    Shape counter = Shape::rectangle(-20, h * 0.7f, w + 40, h * 0.4f, 16);
    canvas.fill(counter.offset(3), p["ink"]);
    canvas.fill(counter, Paint::vertical(p["coral"].shade(-0.05f), p["coralDeep"].shade(-0.2f), h * 0.7f, h));
    canvas.fill(Shape::rectangle(-20, h * 0.7f, w + 40, 18, 8), p["honey"]);
}

void Scenery::street(Raster& canvas, const Palette& p, float topY, const Colour& stone) {
    float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    canvas.fill(Shape::rectangle(0, topY, w, h - topY), Paint::vertical(stone, stone.shade(-0.2f), topY, h));
    // Cobble rows are 26 apart. Each row is shifted by fmod(y * 1.7, 60) to stagger the joints.
    // For example, y = 100 gives 170 mod 60 = 50, so that row starts at x = -50.
    for (float y = topY + 14; y < h; y += 26) {
        float offset = std::fmod(y * 1.7f, 60.0f);
        for (float x = -offset; x < w; x += 60) {
            canvas.fill(Shape::rectangle(x + 2, y, 54, 20, 6), stone.shade(0.06f));
        }
    }
    // A half-transparent ink line marks the edge between the street and whatever is above it.
    canvas.fill(Shape::rectangle(0, topY, w, 6), p["ink"].withAlpha(0.5f));
}

void Scenery::bokeh(Raster& canvas, Dice& dice, int count, const Box& area, float minRadius, float maxRadius,
                    const Colour& colour) {
    for (int i = 0; i < count; ++i) {
        // Each light makes four dice draws: x, y, radius and alpha.
        float x = dice.between(area.left, area.right), y = dice.between(area.top, area.bottom);
        float r = dice.between(minRadius, maxRadius);
        float a = dice.between(0.25f, 0.8f);
        // The gradient's two alphas are a * 0.5 and a. For example, a draw of 0.6 gives 0.3 and
        // 0.6.
        canvas.fill(Shape::circle(x, y, r),
                    Paint::radial(colour.withAlpha(a * 0.5f), colour.withAlpha(a), x, y, r));
    }
}

void Scenery::lantern(Raster& canvas, const Palette& p, float x, float y, float s) {
    // The glow goes first so that the cord and the body are painted over it.
    canvas.glow(Shape::ellipse(x, y, 22 * s, 28 * s), 40 * s, p["honey"].withAlpha(0.35f));
    // The cord runs from 60s above the centre down to the top of the body, 28s above the centre.
    canvas.fill(Shape::capsule({x, y - 60 * s}, {x, y - 28 * s}, 1.5f * s), p["ink"]);
    Shape body = Shape::ellipse(x, y, 22 * s, 28 * s);
    canvas.fill(body.offset(2 * s), p["ink"]);
    canvas.fill(body, Paint::vertical(p["coral"].shade(0.25f), p["coralDeep"], y - 28 * s, y + 28 * s));
    // The offsets are scaled by s, giving three ribs 12s apart across the body.
    for (float dy : {-12.0f, 0.0f, 12.0f})
        canvas.fill(Shape::rectangle(x - 20 * s, y + dy * s, 40 * s, 1.5f * s), p["coralDeep"].shade(-0.3f));
    canvas.fill(Shape::rectangle(x - 10 * s, y - 32 * s, 20 * s, 6 * s, 2 * s), p["ink"]);
    canvas.fill(Shape::rectangle(x - 10 * s, y + 26 * s, 20 * s, 6 * s, 2 * s), p["ink"]);
}

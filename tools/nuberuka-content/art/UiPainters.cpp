/*
 * Paints interface pictures. addTo registers each painter under a name, and each painter draws
 * onto the raster it is given, taking sizes from the raster and settings from the job's recipe
 * line. Colours come from the job's palette, either by name or through colourSetting. A painter
 * returns false with a message when a setting is bad, and it may already have drawn part of the
 * picture by then. Most painters fill a shape's shadow or outline first and then the shape, so
 * later fills sit on top.
 */
#include "UiPainters.h"

#include <algorithm>
#include <cmath>

#include "HouseStyle.h"
#include "Lettering.h"
#include "PainterCatalogue.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// Caches the raster's width and height as floats for the shape arithmetic.
struct Canvas {
    float w, h;
    explicit Canvas(const Raster& r) : w(static_cast<float>(r.width())), h(static_cast<float>(r.height())) {}
};

// Reads a colour from the recipe line's key, falling back to the named palette colour.
bool colourSetting(const PaintJob& job, const char* key, const char* fallback, Colour& out,
                   std::string& error) {
    return job.palette.colour(job.line, key, fallback, out, error);
}

// Draws nothing and leaves the raster as it was given.
bool empty(Raster&, const PaintJob&, std::string&) {
    return true;
}

bool dialogFrame(Raster& canvas, const PaintJob& job, std::string&) {
    Canvas c(canvas);
    // The panel's tone comes from the line and defaults to night.
    HouseStyle::panel(canvas, {0, 0, c.w, c.h}, job.palette, job.line.text("tone", "night"), 22);
    // Corner ornaments: small honey sparkles in the two upper corners.
    const Palette& p = job.palette;
    canvas.fill(HouseStyle::sparkle(c.w - 30, 30, 9), p["honey"]);
    canvas.fill(HouseStyle::sparkle(c.w - 48, 44, 5), p["honey"].withAlpha(0.7f));
    // The third sparkle, at (28, h − 28), sits near the lower-left corner.
    canvas.fill(HouseStyle::sparkle(28, c.h - 28, 7), p["honey"].withAlpha(0.6f));
    return true;
}

bool titlePlate(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    Colour face;
    if (!colourSetting(job, "colour", "honey", face, error)) return false;
    const Palette& p = job.palette;
    // A ribbon with notched tails behind a raised plate.
    float midY = c.h / 2 + 2;
    Colour tail = face.shade(-0.3f);
    // Each tail is a five-point polygon whose last point, at x 16, cuts a notch into its outer
    // end. The tail colour is the face darkened.
    canvas.fill(
        Shape::polygon({{4, midY - 14}, {36, midY - 14}, {36, midY + 16}, {4, midY + 16}, {16, midY + 1}}),
        tail);
    canvas.fill(Shape::polygon({{c.w - 4, midY - 14},
                                {c.w - 36, midY - 14},
                                {c.w - 36, midY + 16},
                                {c.w - 4, midY + 16},
                                {c.w - 16, midY + 1}}),
                tail);
    // The plate starts at x 22 and is drawn after the tails, so it covers their inner ends, which
    // reach x 36.
    HouseStyle::plate(canvas, {22, 4, c.w - 22, c.h - 2}, p, face, (c.h - 8) / 2);
    std::string text = job.line.text("text");
    if (!text.empty()) {
        Colour ink = p["ink"];
        LetterStyle style =
            HouseStyle::text(p, std::min(c.h * 0.5f, 30.0f), ink, 0, LetterStyle::Align::Centre);
        style.shadowY = 0;
        style.bold = 1.2f;
        style.letterSpacing = 2;
        HouseStyle::fittedText(canvas, text, c.w / 2, c.h / 2 - 1, c.w - 90, style);
    }
    // The sparkles are drawn after the text, so they sit on top of it.
    canvas.fill(HouseStyle::sparkle(44, c.h / 2 - 2, 7), p["cream"]);
    canvas.fill(HouseStyle::sparkle(c.w - 44, c.h / 2 - 2, 7), p["cream"]);
    return true;
}

bool messageWindow(Raster& canvas, const PaintJob& job, std::string&) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    Shape body = Shape::rectangle(6, 6, c.w - 12, c.h - 12, 24);
    canvas.shadow(body, 0, 3, 10, p["shadow"].withAlpha(0.4f));
    canvas.fill(body,
                Paint::vertical(p["night"].withAlpha(0.86f), p["nightDeep"].withAlpha(0.92f), 6, c.h - 6));
    // The top highlight is clipped to the body, so it follows the rounded corners.
    canvas.fill(body.intersectedWith(Shape::rectangle(6, 6, c.w - 12, 50)),
                Paint::vertical(Colour{1, 1, 1, 0.08f}, Colour{1, 1, 1, 0}, 6, 56));
    // offset(-1.5) moves the outline 1.5 px inwards and ring(3) spreads 1.5 px either side, so the
    // ink band runs from the body's edge to 3 px inside it.
    canvas.fill(body.offset(-1.5f).ring(3), p["ink"]);
    // A thin honey line runs 8 px inside the edge.
    canvas.fill(body.offset(-8).ring(1.6f), p["honey"].withAlpha(0.8f));
    // A row of tiny dots along the lower edge, like stitching on a shop curtain.
    for (float x = 40; x < c.w - 40; x += 22)
        canvas.fill(Shape::circle(x, c.h - 20, 1.6f), p["honey"].withAlpha(0.35f));
    canvas.fill(HouseStyle::sparkle(c.w - 34, 30, 8), p["honey"]);
    return true;
}

bool button(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    Colour face;
    if (!colourSetting(job, "colour", "honey", face, error)) return false;
    const Palette& p = job.palette;
    // The corner radius is capped at 14 and stays 3 px under half the height.
    HouseStyle::plate(canvas, {0, 0, c.w, c.h}, p, face, std::min(14.0f, c.h / 2 - 3));
    std::string text = job.line.text("text");
    Colour ink;
    // The ink colour is read even when there is no text, so a bad ink setting always fails.
    if (!colourSetting(job, "ink", "ink", ink, error)) return false;
    if (!text.empty()) {
        LetterStyle style =
            HouseStyle::text(p, std::min(c.h * 0.46f, 26.0f), ink, 0, LetterStyle::Align::Centre);
        style.shadowY = 0;
        style.bold = 1.0f;
        HouseStyle::fittedText(canvas, text, c.w / 2, c.h / 2 - 2, c.w - 20, style);
    }
    return true;
}

bool checkbox(Raster& canvas, const PaintJob& job, std::string&) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    // A square 6 px smaller than the shorter side, centred in the picture.
    float side = std::min(c.w, c.h) - 6;
    float x = (c.w - side) / 2, y = (c.h - side) / 2;
    // The plate is 3 px taller than the square.
    HouseStyle::plate(canvas, {x, y, x + side, y + side + 3}, p, p["cream"], 8);
    // The tick is designed on a 40-unit grid and scaled by s. Its two strokes share the point (17,
    // 27).
    float s = side / 40;
    Shape tick = Shape::capsule({x + 10 * s, y + 19 * s}, {x + 17 * s, y + 27 * s}, 3.4f * s)
                     .unitedWith(Shape::capsule({x + 17 * s, y + 27 * s}, {x + 31 * s, y + 9 * s}, 3.4f * s));
    // The grown copy is filled in ink first, so it shows as a 2.2-unit outline around the coral
    // tick.
    canvas.fill(tick.offset(2.2f * s), p["ink"]);
    canvas.fill(tick, p["coral"]);
    return true;
}

bool bar(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    Colour face;
    if (!colourSetting(job, "colour", "honey", face, error)) return false;
    // A radius of half the height makes a pill shape.
    float radius = c.h / 2;
    Shape body = Shape::rectangle(0, 0, c.w, c.h, radius);
    canvas.fill(body, Paint::vertical(face.shade(0.3f), face.shade(-0.15f), 0, c.h));
    // A white highlight over the top 40% of the bar.
    canvas.fill(body.intersectedWith(Shape::rectangle(0, 0, c.w, c.h * 0.4f)), Colour{1, 1, 1, 0.25f});
    // The outline is drawn only on bars at least 12 px tall.
    if (c.h >= 12) canvas.fill(body.offset(-0.75f).ring(1.5f), face.shade(-0.45f));
    return true;
}

bool barBack(Raster& canvas, const PaintJob& job, std::string&) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    Shape body = Shape::rectangle(0, 0, c.w, c.h, c.h / 2);
    canvas.fill(body, p["ink"].withAlpha(0.85f));
    // The body shrunk by 2 px leaves a 2 px ink rim around it.
    canvas.fill(body.offset(-2), p["nightDeep"].shade(-0.3f));
    return true;
}

bool numberBadge(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    // number defaults to 1.
    int number = 1;
    if (!RecipeFile::integer(job.line, "number", number, error)) return false;
    Colour face;
    if (!colourSetting(job, "colour", "coral", face, error)) return false;
    // A tag shape: rounded on the left, pointed on the right.
    float h = c.h - 8, top = 2;
    // The rounded part spans x 4 to w − 26, and the triangle runs from x w − 40 to its point at w
    // − 4. The hole is centred at w − 26.
    Shape tag =
        Shape::rectangle(4, top, c.w - 30, h, 14)
            .unitedWith(Shape::polygon({{c.w - 40, top}, {c.w - 4, top + h / 2}, {c.w - 40, top + h}}));
    canvas.shadow(tag, 0, 3, 4, p["shadow"].withAlpha(0.4f));
    canvas.fill(tag, Paint::vertical(face.shade(0.15f), face.shade(-0.1f), top, top + h));
    canvas.fill(tag.offset(-1.2f).ring(2.5f), p["ink"]);
    canvas.fill(Shape::circle(c.w - 26, top + h / 2, 4), p["ink"].withAlpha(0.6f));
    LetterStyle style = HouseStyle::text(p, 38, p["cream"], 3, LetterStyle::Align::Centre);
    // (w − 30)/2 + 4 is the middle of the rounded part, from 4 to w − 26.
    Lettering::shared().drawCentred(canvas, std::to_string(number), (c.w - 30) / 2 + 4, top + h / 2 - 1,
                                    style);
    return true;
}

// Tiers of four colours, three stars each, then a crown above rank 11.
bool rankBadge(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    int rank = 0;
    if (!RecipeFile::integer(job.line, "rank", rank, error)) return false;
    static const char* const kTiers[] = {"bronze", "silver", "honey", "lilac", "coral"};
    // Three ranks per tier: 0–2 bronze, 3–5 silver, 6–8 honey, 9–11 lilac, and 12 or more coral.
    // Every coral rank gets the crown instead of stars.
    int tier = std::clamp(rank / 3, 0, 4);
    Colour face = p[kTiers[tier]];
    Shape body = Shape::rectangle(1, 1, c.w - 2, c.h - 2, (c.h - 2) / 2);
    canvas.fill(body, Paint::vertical(face.shade(0.3f), face.shade(-0.15f), 0, c.h));
    canvas.fill(body.offset(-0.8f).ring(1.8f), p["ink"]);
    if (rank > 11) {
        // The crown is designed for a 24 px height and scaled by s.
        float cx = c.w / 2, cy = c.h / 2 + 1, s = c.h / 24;
        Shape crown = Shape::polygon({{cx - 12 * s, cy + 6 * s},
                                      {cx - 13 * s, cy - 6 * s},
                                      {cx - 6 * s, cy},
                                      {cx, cy - 8 * s},
                                      {cx + 6 * s, cy},
                                      {cx + 13 * s, cy - 6 * s},
                                      {cx + 12 * s, cy + 6 * s}});
        canvas.fill(crown.offset(1.2f), p["ink"]);
        canvas.fill(crown, p["honey"].shade(0.2f));
        return true;
    }
    // For example, rank 7 is honey with 2 stars. With a negative rank, rank % 3 is negative, so -1
    // gives no stars.
    int stars = rank % 3 + 1;
    float r = c.h * 0.27f, gap = r * 2.15f;
    // Stars are spaced 2.15 radii apart and centred as a row. With 3 stars, the first sits one gap
    // left of the middle.
    float start = c.w / 2 - gap * (stars - 1) / 2;
    for (int i = 0; i < stars; ++i) {
        Shape star = Shape::star(start + gap * i, c.h / 2 + 0.5f, r, r * 0.45f, 5);
        canvas.fill(star.offset(1.1f), p["ink"]);
        canvas.fill(star, p["cream"]);
    }
    return true;
}

// Frames 2 … 13 cover the tile with a growing rounded diamond, 13 is fully covered, and
// 14 … 25 uncover it with a shrinking one that leaves from the opposite corner.
bool wipeTile(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    // frame defaults to 13, which fills the whole tile.
    int frame = 13;
    if (!RecipeFile::integer(job.line, "frame", frame, error)) return false;
    float t;
    bool covering = frame <= 13;
    if (covering) {
        // Frame 1 gives t = 0, so nothing is drawn, and frame 7 gives 0.5.
        t = std::clamp((frame - 1) / 12.0f, 0.0f, 1.0f);
    } else {
        // Frame 14 gives 11/12, and frame 25 or later gives 0.
        t = std::clamp((25 - frame) / 12.0f, 0.0f, 1.0f);
    }
    if (t <= 0) return true;
    Paint paint = Paint::linear(p["dusk"], p["nightDeep"], 0, 0, c.w, c.h);
    if (t >= 1) {
        canvas.fill(Shape::rectangle(0, 0, c.w, c.h), paint);
        return true;
    }
    // The reach grows with t and the tile width.
    float reach = t * c.w * 1.05f;
    float ax = covering ? 0 : c.w, ay = covering ? 0 : c.h;
    // A diamond centred on the anchor corner, grown until it covers the tile.
    Shape diamond = Shape::polygon({{ax - reach, ay}, {ax, ay - reach}, {ax + reach, ay}, {ax, ay + reach}});
    if (!covering) {
        // When uncovering, what is painted is the tile minus a diamond centred on the top-left
        // corner whose size grows as t falls. Frame 19 gives t = 0.5 and r2 = 0.525w.
        float r2 = (1 - t) * c.w * 1.05f;
        diamond =
            Shape::rectangle(0, 0, c.w, c.h).minus(Shape::polygon({{-r2, 0}, {0, -r2}, {r2, 0}, {0, r2}}));
    } else {
        diamond = diamond.intersectedWith(Shape::rectangle(0, 0, c.w, c.h));
    }
    canvas.fill(diamond, paint);
    return true;
}

bool popup(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    Colour accent;
    if (!colourSetting(job, "colour", "honey", accent, error)) return false;
    // The body leaves 12 px below it for the shadow.
    Shape body = Shape::rectangle(5, 5, c.w - 10, c.h - 12, 16);
    canvas.shadow(body, 0, 3, 6, p["shadow"].withAlpha(0.45f));
    canvas.fill(body,
                Paint::vertical(p["night"].withAlpha(0.95f), p["nightDeep"].withAlpha(0.95f), 5, c.h - 7));
    // The accent stripe on the left with a small emblem.
    Shape stripe = body.intersectedWith(Shape::rectangle(5, 5, 18, c.h - 12));
    canvas.fill(stripe, accent);
    canvas.fill(body.offset(-1.5f).ring(3), p["ink"]);
    // This is the outline of the body inset by 7 with its left 24 px removed, so the line closes
    // at x 24 beside the stripe.
    canvas.fill(body.offset(-7).minus(Shape::rectangle(0, 0, 24, c.h)).ring(1.4f), accent.withAlpha(0.6f));
    canvas.fill(HouseStyle::sparkle(c.w - 26, 24, 7), accent);
    return true;
}

bool navStrip(Raster& canvas, const PaintJob& job, std::string&) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    // Dark in the middle, fading out at both ends, with fine honey rules along the edges.
    for (int x = 0; x < canvas.width(); ++x) {
        float u = (x + 0.5f) / c.w;
        // The fade rises linearly over the outer sixth at each end. On a 600 px strip, column 49
        // has u = 0.0825 and fade 0.495.
        float fade = std::clamp(std::min(u, 1 - u) * 6, 0.0f, 1.0f);
        canvas.fill(Shape::rectangle(static_cast<float>(x), 0, 1, c.h),
                    p["nightDeep"].withAlpha(0.8f * fade));
        canvas.fill(Shape::rectangle(static_cast<float>(x), 1, 1, 1.2f), p["honey"].withAlpha(0.7f * fade));
        canvas.fill(Shape::rectangle(static_cast<float>(x), c.h - 2.2f, 1, 1.2f),
                    p["honey"].withAlpha(0.7f * fade));
    }
    return true;
}

bool band(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    Colour face;
    if (!colourSetting(job, "colour", "night", face, error)) return false;
    // Darker at both edges, the face colour across the middle; opaque, so the halves meet cleanly.
    float middle = std::floor(c.h / 2);
    canvas.fill(Shape::rectangle(0, 0, c.w, middle), Paint::vertical(face.shade(-0.25f), face, 0, middle));
    canvas.fill(Shape::rectangle(0, middle, c.w, c.h - middle),
                Paint::vertical(face, face.shade(-0.25f), middle, c.h));
    // Soft diagonal stripes, like a shop awning seen in the dusk.
    for (float x = -c.h; x < c.w + c.h; x += 64) {
        Shape stripe =
            Shape::polygon({{x, c.h}, {x + 28, c.h}, {x + 28 + c.h * 0.6f, 0}, {x + c.h * 0.6f, 0}});
        canvas.fill(stripe, Colour{1, 1, 1, 0.04f});
    }
    Colour line;
    // The line colour is read after the background is painted, so a bad setting fails with the
    // background already drawn.
    if (!colourSetting(job, "line", "honey", line, error)) return false;
    canvas.fill(Shape::rectangle(0, c.h * 0.06f, c.w, 3), line.withAlpha(0.9f));
    canvas.fill(Shape::rectangle(0, c.h * 0.94f - 3, c.w, 3), line.withAlpha(0.9f));
    canvas.fill(Shape::rectangle(0, c.h * 0.06f + 7, c.w, 1.2f), line.withAlpha(0.45f));
    canvas.fill(Shape::rectangle(0, c.h * 0.94f - 9, c.w, 1.2f), line.withAlpha(0.45f));
    return true;
}

bool cautionSign(Raster& canvas, const PaintJob& job, std::string&) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    // The board leaves 24 px at the bottom for its shadow.
    Shape board = Shape::rectangle(10, 10, c.w - 20, c.h - 24, 26);
    canvas.shadow(board, 0, 6, 10, p["shadow"].withAlpha(0.5f));
    canvas.fill(board, p["honey"]);
    // Hazard stripes along the top and bottom edges.
    Shape edges = board.minus(Shape::rectangle(0, 52, c.w, c.h - 52 - 62));
    // The stripes are drawn on a separate raster of the same size, clipped to the edges, then laid
    // onto the canvas at the origin.
    Raster stripes(canvas.width(), canvas.height());
    for (float x = -c.h; x < c.w + c.h; x += 44) {
        // Stripes are 22 px wide on a 44 px pitch and lean 45°.
        stripes.fill(Shape::polygon({{x, c.h}, {x + 22, c.h}, {x + 22 + c.h, 0}, {x + c.h, 0}}), p["ink"]);
    }
    stripes.clipTo(edges);
    canvas.draw(stripes, 0, 0);
    canvas.fill(board.offset(-2).ring(4), p["ink"]);
    // The warning triangle and the words.
    float cx = 120, cy = c.h / 2 + 2;
    Shape triangle = Shape::polygon({{cx, cy - 62}, {cx + 66, cy + 52}, {cx - 66, cy + 52}}).offset(6);
    canvas.fill(triangle.offset(4), p["ink"]);
    canvas.fill(triangle, p["coral"]);
    LetterStyle mark = HouseStyle::text(p, 76, p["cream"], 4, LetterStyle::Align::Centre);
    Lettering::shared().drawCentred(canvas, "!", cx, cy + 12, mark);
    std::string text = job.line.text("text", "CAUTION");
    std::string sub = job.line.text("sub");
    LetterStyle big = HouseStyle::text(p, 78, p["ink"], 0, LetterStyle::Align::Centre);
    big.shadowY = 0;
    big.bold = 2.4f;
    // Text is centred between x cx + 70 and w − 20 and fitted to w − cx − 120. It moves up 18 px
    // when there is a subtitle.
    HouseStyle::fittedText(canvas, text, (cx + 70 + c.w - 20) / 2, cy - (sub.empty() ? 0 : 18),
                           c.w - cx - 120, big);
    if (!sub.empty()) {
        LetterStyle small = HouseStyle::text(p, 26, p["ink"], 0, LetterStyle::Align::Centre);
        small.shadowY = 0;
        small.letterSpacing = 6;
        HouseStyle::fittedText(canvas, sub, (cx + 70 + c.w - 20) / 2, cy + 44, c.w - cx - 120, small);
    }
    return true;
}

// A list row: a long rounded plate; the highlighted state glows honey.
bool selectRow(Raster& canvas, const PaintJob& job, std::string&) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    // Only hover and last change the look; any other state is drawn as normal.
    std::string state = job.line.text("state", "normal");
    Shape body = Shape::rectangle(3, 3, c.w - 6, c.h - 7, (c.h - 7) / 2);
    canvas.shadow(body, 0, 3, 4, p["shadow"].withAlpha(0.35f));
    if (state == "hover") {
        canvas.fill(body, Paint::linear(p["honey"].shade(0.1f), p["coral"].shade(0.1f), 0, 0, c.w, 0));
        canvas.fill(body.offset(-3).intersectedWith(Shape::rectangle(0, 0, c.w, c.h * 0.45f)),
                    Colour{1, 1, 1, 0.25f});
        canvas.fill(body.offset(-1.2f).ring(2.4f), p["ink"]);
        canvas.fill(HouseStyle::sparkle(c.w - 30, c.h / 2 - 2, 9), p["cream"]);
    } else if (state == "last") {
        canvas.fill(body,
                    Paint::linear(p["teal"].withAlpha(0.95f), p["dusk"].withAlpha(0.95f), 0, 0, c.w, 0));
        canvas.fill(body.offset(-1.2f).ring(2.4f), p["ink"]);
        canvas.fill(body.offset(-5).ring(1.4f), p["mint"].withAlpha(0.8f));
        canvas.fill(HouseStyle::sparkle(c.w - 26, c.h / 2 - 2, 8), p["mint"]);
    } else {
        canvas.fill(body,
                    Paint::linear(p["dusk"].withAlpha(0.95f), p["night"].withAlpha(0.95f), 0, 0, c.w, 0));
        canvas.fill(body.offset(-1.2f).ring(2.4f), p["ink"]);
        canvas.fill(body.offset(-5).ring(1.2f), p["honey"].withAlpha(0.4f));
    }
    return true;
}

bool separator(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    Colour colour;
    if (!colourSetting(job, "colour", "cream", colour, error)) return false;
    const Palette& p = job.palette;
    // Two dots at 32% and 72% of the height, with a 1.2 px ink rim.
    float r = std::min(c.w, c.h) * 0.16f;
    for (float y : {c.h * 0.32f, c.h * 0.72f}) {
        canvas.fill(Shape::circle(c.w / 2, y, r + 1.2f), p["ink"]);
        canvas.fill(Shape::circle(c.w / 2, y, r), colour);
    }
    return true;
}

// A history entry: an open book when unlocked, a padlocked grey plate otherwise.
bool historyEntry(Raster& canvas, const PaintJob& job, std::string&) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    // The entry is locked only when state is exactly locked.
    bool locked = job.line.text("state", "unlocked") == "locked";
    Shape body = Shape::rectangle(2, 2, c.w - 4, c.h - 6, 10);
    // The shadow is the body moved 2 px down.
    canvas.fill(body.moved(0, 2), p["shadow"].withAlpha(0.4f));
    if (locked) {
        canvas.fill(body, Paint::vertical(p["dusk"].grey().shade(-0.2f), p["nightDeep"].grey(), 0, c.h));
    } else {
        canvas.fill(body, Paint::vertical(p["dusk"], p["night"], 0, c.h));
    }
    canvas.fill(body.offset(-1).ring(2), p["ink"]);
    float cx = 24, cy = c.h / 2 - 1;
    if (locked) {
        // The ring of a rounded rectangle is cut to the band from y cy − 16 to cy − 4, so only the
        // arch shows above the lock body, which starts at cy − 4.
        Shape shackle = Shape::rectangle(cx - 7, cy - 13, 14, 16, 7)
                            .ring(3.5f)
                            .intersectedWith(Shape::rectangle(cx - 12, cy - 16, 24, 12));
        canvas.fill(shackle, p["paper"].grey());
        Shape lockBody = Shape::rectangle(cx - 10, cy - 4, 20, 15, 3);
        canvas.fill(lockBody, p["paper"].grey().shade(-0.2f));
        canvas.fill(Shape::circle(cx, cy + 3, 2.2f), p["ink"]);
    } else {
        Shape left =
            Shape::polygon({{cx - 14, cy - 9}, {cx - 1, cy - 6}, {cx - 1, cy + 11}, {cx - 14, cy + 8}});
        // The right page is the left one mirrored across x = cx.
        Shape right = left.mirrored(cx);
        // The outline is the two pages grown by 1.5 px, filled first so the pages cover its
        // middle.
        canvas.fill(left.unitedWith(right).offset(1.5f), p["ink"]);
        canvas.fill(left, p["cream"]);
        canvas.fill(right, p["paper"]);
        canvas.fill(HouseStyle::sparkle(cx + 12, cy - 11, 5), p["honey"]);
    }
    canvas.fill(Shape::rectangle(46, c.h - 12, c.w - 60, 1.4f),
                (locked ? p["paper"].grey() : p["honey"]).withAlpha(0.35f));
    return true;
}

// A memo: a small paper note with a pin.
bool memoButton(Raster& canvas, const PaintJob& job, std::string&) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    Shape body = Shape::rectangle(2, 2, c.w - 4, c.h - 6, 8);
    canvas.fill(body.moved(0, 3), p["shadow"].withAlpha(0.35f));
    canvas.fill(body, Paint::vertical(p["cream"], p["paper"], 0, c.h));
    canvas.fill(body.offset(-1).ring(2), p["ink"]);
    // Ruled lines every 12 px from y 16 while y is below h − 8, running from x 44.
    for (float y = 16; y < c.h - 8; y += 12)
        canvas.fill(Shape::rectangle(44, y, c.w - 56, 1.2f), p["sky"].withAlpha(0.5f));
    canvas.fill(Shape::circle(22, c.h / 2 - 1, 8.5f), p["ink"]);
    canvas.fill(Shape::circle(22, c.h / 2 - 1, 7), p["coral"]);
    // A small white highlight up and to the left of the pin's centre.
    canvas.fill(Shape::circle(20, c.h / 2 - 3, 2.2f), Colour{1, 1, 1, 0.7f});
    return true;
}

// Small pictures for effects: a soft dot, a star, a ring, a spark, a heart and a coin.
bool particle(Raster& canvas, const PaintJob& job, std::string& error) {
    Canvas c(canvas);
    const Palette& p = job.palette;
    Colour colour;
    if (!colourSetting(job, "colour", "white", colour, error)) return false;
    std::string kind = job.line.text("kind", "dot");
    // The radius leaves a 2 px margin inside the smaller side.
    float cx = c.w / 2, cy = c.h / 2, r = std::min(c.w, c.h) / 2 - 2;
    if (kind == "dot") {
        canvas.fill(Shape::circle(cx, cy, r), Paint::radial(colour, colour.withAlpha(0), cx, cy, r));
    } else if (kind == "star") {
        // For star and spark the glow is drawn under the shape; for ring it is drawn after the
        // ring.
        canvas.glow(Shape::star(cx, cy, r * 0.75f, r * 0.34f, 5), r * 0.3f, colour.withAlpha(0.35f));
        canvas.fill(Shape::star(cx, cy, r * 0.75f, r * 0.34f, 5), colour);
    } else if (kind == "ring") {
        canvas.fill(Shape::circle(cx, cy, r * 0.8f).ring(r * 0.16f), colour);
        canvas.glow(Shape::circle(cx, cy, r * 0.8f).ring(r * 0.05f), r * 0.2f, colour.withAlpha(0.4f));
    } else if (kind == "spark") {
        canvas.glow(HouseStyle::sparkle(cx, cy, r * 0.9f), r * 0.25f, colour.withAlpha(0.4f));
        canvas.fill(HouseStyle::sparkle(cx, cy, r * 0.9f), colour);
    } else if (kind == "heart") {
        // The heart is designed for a radius of 20 and scaled by s. Two circles make the top and a
        // triangle makes the point.
        float s = r / 20;
        Shape heart =
            Shape::circle(cx - 7 * s, cy - 4 * s, 8 * s)
                .unitedWith(Shape::circle(cx + 7 * s, cy - 4 * s, 8 * s))
                .unitedWith(Shape::polygon({{cx - 14.5f * s, cy}, {cx + 14.5f * s, cy}, {cx, cy + 16 * s}}));
        canvas.fill(heart.offset(1.5f), p["ink"]);
        canvas.fill(heart, colour);
    } else if (kind == "coin") {
        canvas.fill(Shape::circle(cx, cy, r), p["ink"]);
        canvas.fill(Shape::circle(cx, cy, r - 2),
                    Paint::vertical(p["honey"].shade(0.3f), p["honeyDeep"], cy - r, cy + r));
        canvas.fill(Shape::circle(cx, cy, r * 0.62f).ring(1.5f), p["honeyDeep"].shade(-0.2f));
        canvas.fill(HouseStyle::sparkle(cx, cy, r * 0.4f), p["cream"]);
    } else {
        error =
            job.line.where() + ": particle kind '" + kind + "' is not dot, star, ring, spark, heart or coin";
        return false;
    }
    return true;
}

bool slider(Raster& canvas, const PaintJob& job, std::string& error) {
    // A slider is painted the same way as a bar.
    return bar(canvas, job, error);
}
} // namespace

void UiPainters::addTo(PainterCatalogue& catalogue) {
    // Each name maps to one painter. bar and slider give the same picture.
    catalogue.add("empty", empty);
    catalogue.add("dialogFrame", dialogFrame);
    catalogue.add("titlePlate", titlePlate);
    catalogue.add("messageWindow", messageWindow);
    catalogue.add("button", button);
    catalogue.add("checkbox", checkbox);
    catalogue.add("bar", bar);
    catalogue.add("slider", slider);
    catalogue.add("barBack", barBack);
    catalogue.add("numberBadge", numberBadge);
    catalogue.add("rankBadge", rankBadge);
    catalogue.add("wipeTile", wipeTile);
    catalogue.add("popup", popup);
    catalogue.add("navStrip", navStrip);
    catalogue.add("band", band);
    catalogue.add("cautionSign", cautionSign);
    catalogue.add("selectRow", selectRow);
    catalogue.add("separator", separator);
    catalogue.add("historyEntry", historyEntry);
    catalogue.add("memoButton", memoButton);
    catalogue.add("particle", particle);
    (void)kPi;
}

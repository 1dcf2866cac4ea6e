/*
 * Defines the painters for whole pictures (logos, title layers, curtains, scenes, splashes and the
 * screen mask), the shared emblem and wordmark helpers, and registers the painters by name in
 * addTo. Each painter receives a canvas already sized by its caller and a PaintJob carrying the
 * recipe line and the palette. It reads optional settings such as text, sub, sign, kind, time and
 * seed, and draws with Shape and Paint. Painters that scatter ornaments seed a Dice from seed=
 * with their own default; each draw advances it, so adding or reordering draws changes every later
 * ornament.
 */
#include "ScenePainters.h"

#include <algorithm>
#include <cmath>

#include "Dice.h"
#include "HouseStyle.h"
#include "Lettering.h"
#include "PainterCatalogue.h"
#include "Scenery.h"

namespace {
constexpr float kPi = 3.14159265358979f;

float widthOf(const Raster& r) {
    return static_cast<float>(r.width());
}
float heightOf(const Raster& r) {
    return static_cast<float>(r.height());
}

// Returns the painter's own default unless the recipe sets seed=; seed=5 on a scene uses 5 instead
// of 1.
int seedOf(const PaintJob& job, int fallback, std::string& error) {
    int seed = fallback;
    RecipeFile::integer(job.line, "seed", seed, error);
    return seed;
}

// The emblem (y 290), wordmark (y 560) and subtitle (y 648) sit at fixed heights, and only their x
// positions follow the width. The text defaults to NUBERUKA.
bool logo(Raster& canvas, const PaintJob& job, std::string&) {
    const Palette& p = job.palette;
    float w = widthOf(canvas), h = heightOf(canvas);
    canvas.fill(Shape::rectangle(0, 0, w, h),
                Paint::radial(p["cream"], p["paper"].shade(-0.04f), w / 2, h * 0.45f, w * 0.6f));
    // A ring of soft dots around the emblem.
    for (int i = 0; i < 36; ++i) {
        // 36 dots, 10° apart, alternate between radius 210 with 5-pixel dots and radius 220 with
        // 3-pixel dots, and cycle through coral, mint and honey.
        float a = i * 2 * kPi / 36;
        float r = 210 + (i % 2) * 10.0f;
        canvas.fill(Shape::circle(w / 2 + r * std::cos(a), 290 + r * std::sin(a), i % 2 ? 3.0f : 5.0f),
                    (i % 3 == 0   ? p["coral"]
                     : i % 3 == 1 ? p["mint"]
                                  : p["honey"])
                        .withAlpha(0.55f));
    }
    ScenePainters::emblem(canvas, p, w / 2, 290, 150);
    ScenePainters::wordmark(canvas, p, job.line.text("text", "NUBERUKA"), w / 2, 560, 92);
    std::string sub = job.line.text("sub");
    if (!sub.empty()) {
        LetterStyle style = HouseStyle::text(p, 26, p["ink"], 0, LetterStyle::Align::Centre);
        style.shadowY = 0;
        style.letterSpacing = 10;
        style.bold = 0.6f;
        Lettering::shared().drawCentred(canvas, sub, w / 2 + 5, 648, style);
    }
    return true;
}

// Tiles vertically: every ornament that crosses the bottom edge is painted again at the top.
bool titleBackground(Raster& canvas, const PaintJob& job, std::string& error) {
    const Palette& p = job.palette;
    float w = widthOf(canvas), h = heightOf(canvas);
    // A left-to-right gradient from dusk to night tinted a quarter of the way towards coralDeep.
    canvas.fill(Shape::rectangle(0, 0, w, h),
                Paint::linear(p["dusk"], p["night"].mix(p["coralDeep"], 0.25f), 0, 0, w, 0));
    Raster pattern(canvas.width(), canvas.height());
    // Each stripe is a 48-pixel band slanted h pixels sideways over the full height. Starting x at
    // −h lets bands that begin left of the picture reach its left part, and the copies at dy −h
    // and +h carry each band across the top and bottom edges.
    for (float x = -h; x < w + h; x += 120) {
        for (float dy : {-h, 0.0f, h}) {
            pattern.fill(Shape::polygon({{x, dy + h}, {x + 48, dy + h}, {x + 48 + h, dy}, {x + h, dy}}),
                         Colour{1, 1, 1, 0.035f});
        }
    }
    canvas.draw(pattern, 0, 0);
    Dice dice(static_cast<uint64_t>(seedOf(job, 37, error)));
    static const char* const kColours[] = {"honey", "coral", "mint", "lilac", "rose", "sky"};
    for (int i = 0; i < 46; ++i) {
        float x = dice.between(0, w), y = dice.between(0, h);
        float r = dice.between(5, 16);
        Colour c = p[kColours[dice.below(6)]].withAlpha(dice.between(0.25f, 0.6f));
        int kind = dice.below(3);
        for (float dy : {-h, 0.0f, h}) {
            // Each ornament is also tried one picture height above and below; a copy is skipped
            // when it lies more than twice its radius beyond the picture.
            if (y + dy + r * 2 < 0 || y + dy - r * 2 > h) continue;
            if (kind == 0)
                canvas.fill(HouseStyle::sparkle(x, y + dy, r * 1.4f), c);
            else if (kind == 1)
                canvas.fill(Shape::circle(x, y + dy, r * 0.7f).ring(2.5f), c);
            else
                canvas.fill(Shape::circle(x, y + dy, r * 0.45f), c);
        }
    }
    return true;
}

// A tall layer of light, drawn additively over the background while it rises into view; the town
// and the shop stand in its lower part.
bool titleGlow(Raster& canvas, const PaintJob& job, std::string& error) {
    const Palette& p = job.palette;
    float w = widthOf(canvas), h = heightOf(canvas);
    Dice dice(static_cast<uint64_t>(seedOf(job, 21, error)));
    // Bokeh stops 300 pixels above the bottom and sparkles 260 above, keeping them clear of the
    // town.
    Scenery::bokeh(canvas, dice, 70, {0, 0, w, h - 300}, 6, 34, p["honey"].withAlpha(0.5f));
    Scenery::bokeh(canvas, dice, 40, {0, 0, w, h - 300}, 4, 20, p["rose"].withAlpha(0.5f));
    for (int i = 0; i < 60; ++i) {
        // Drawn last to first, the order these pictures have always been made in.
        const float alpha = dice.between(0.4f, 0.9f);
        const float size = dice.between(4, 12);
        const float y = dice.between(0, h - 260);
        const float x = dice.between(0, w);
        canvas.fill(HouseStyle::sparkle(x, y, size), p["cream"].withAlpha(alpha));
    }
    // The town skyline with lit windows, then the shop in the middle.
    float base = h - 200;
    // base lies 200 pixels above the bottom. The skyline stands at base+30, the ground fills from
    // base+20 down, the shop stands at base+40 and the lanterns hang 200 above base.
    Scenery::townRow(canvas, dice, base + 30, 1.2f, p["nightDeep"].shade(0.08f), p["night"],
                     p["honey"].shade(0.2f), 0.45f);
    canvas.fill(Shape::rectangle(0, base + 20, w, h - base - 20),
                Paint::vertical(p["nightDeep"], p["nightDeep"].shade(-0.3f), base, h));
    Scenery::shopFront(canvas, p, w / 2, base + 40, 0.9f, job.line.text("sign"), true);
    for (float x : {w / 2 - 300, w / 2 + 300}) Scenery::lantern(canvas, p, x, base - 200, 1.0f);
    return true;
}

bool titleLogo(Raster& canvas, const PaintJob& job, std::string&) {
    const Palette& p = job.palette;
    float w = widthOf(canvas), h = heightOf(canvas);
    ScenePainters::emblem(canvas, p, 140, h / 2 + 14, 100);
    // (w + 290) / 2 is the midpoint between x = 290, right of the emblem, and the right edge; on a
    // 1000-pixel canvas the text is centred at 645.
    ScenePainters::wordmark(canvas, p, job.line.text("text"), (w + 290) / 2, h / 2 - 30, 120);
    std::string sub = job.line.text("sub");
    if (!sub.empty()) {
        LetterStyle style = HouseStyle::text(p, 30, p["cream"], 4, LetterStyle::Align::Centre);
        style.letterSpacing = 6;
        Lettering::shared().drawCentred(canvas, sub, (w + 290) / 2, h / 2 + 80, style);
    }
    return true;
}

// One half of the opening curtain: folds of coral cloth with a honey fringe at the inner edge.
bool curtain(Raster& canvas, const PaintJob& job, std::string&) {
    const Palette& p = job.palette;
    float w = widthOf(canvas), h = heightOf(canvas);
    // Any half= other than upper paints the lower half.
    bool upper = job.line.text("half", "upper") == "upper";
    const int folds = 16;
    float foldW = w / folds;
    // Each fold is two half-width strips with mirrored gradients, dark at the fold's sides and
    // light in its middle. Every strip is one pixel wider than its step, so the antialiased edges
    // of neighbours overlap without a gap.
    for (int i = 0; i < folds; ++i) {
        float x = i * foldW;
        canvas.fill(
            Shape::rectangle(x, 0, foldW + 1, h),
            Paint::linear(p["coralDeep"].shade(-0.25f), p["coral"].shade(0.1f), x, 0, x + foldW / 2, 0));
        canvas.fill(Shape::rectangle(x + foldW / 2, 0, foldW / 2 + 1, h),
                    Paint::linear(p["coral"].shade(0.1f), p["coralDeep"].shade(-0.25f), x + foldW / 2, 0,
                                  x + foldW, 0));
    }
    // The 34-pixel fringe runs along the bottom of the upper half and along the top of the lower
    // half. The 3-pixel ink line marks the fringe's cloth side, and the tassels sit 8 pixels from
    // the picture edge.
    float edge = upper ? h - 34 : 0;
    canvas.fill(Shape::rectangle(0, edge, w, 34),
                Paint::vertical(p["honey"].shade(0.2f), p["honeyDeep"], edge, edge + 34));
    canvas.fill(Shape::rectangle(0, upper ? edge : edge + 31, w, 3), p["ink"]);
    for (float x = 10; x < w; x += 26) {
        float y = upper ? h - 8 : 8;
        canvas.fill(Shape::circle(x, y, 5), p["honeyDeep"].shade(-0.2f));
    }
    return true;
}

bool staffTitle(Raster& canvas, const PaintJob& job, std::string& error) {
    const Palette& p = job.palette;
    float w = widthOf(canvas), h = heightOf(canvas);
    // The scene is built on its own raster so that clipTo rounds only its corners, not what the
    // canvas already holds, before it is laid on.
    Raster scene(canvas.width(), canvas.height());
    Scenery::skyGradient(scene, Scenery::sky(p, "night"), h * 0.75f);
    Dice dice(static_cast<uint64_t>(seedOf(job, 20, error)));
    Scenery::stars(scene, dice, 140, h * 0.6f, p["cream"]);
    Scenery::townRow(scene, dice, h - 90, 1.0f, p["night"].shade(0.1f), p["nightDeep"],
                     p["honey"].shade(0.2f), 0.5f);
    Scenery::street(scene, p, h - 90, p["dusk"].shade(-0.2f));
    Scenery::shopFront(scene, p, w * 0.72f, h - 80, 0.95f, job.line.text("sign"), true);
    ScenePainters::wordmark(scene, p, job.line.text("text"), w * 0.3f, h * 0.3f, 96);
    std::string sub = job.line.text("sub");
    if (!sub.empty()) {
        LetterStyle style = HouseStyle::text(p, 30, p["cream"], 4, LetterStyle::Align::Centre);
        style.letterSpacing = 8;
        Lettering::shared().drawCentred(scene, sub, w * 0.3f, h * 0.3f + 90, style);
    }
    // The frame is inset 4 pixels with rounded corners, and the ink and honey rings are drawn over
    // the clipped edge.
    Shape frame = Shape::rectangle(4, 4, w - 8, h - 8, 28);
    scene.clipTo(frame);
    canvas.draw(scene, 0, 0);
    canvas.fill(frame.offset(-2).ring(5), p["ink"]);
    canvas.fill(frame.offset(-10).ring(2), p["honey"]);
    return true;
}

// An illustrated scene: kind=street|shop|interior|hill|market|room|debt|moon, time=dawn|day|dusk|night.
bool scene(Raster& canvas, const PaintJob& job, std::string& error) {
    const Palette& p = job.palette;
    float w = widthOf(canvas), h = heightOf(canvas);
    // room, and any unknown kind, takes the street branch without extras. shop, market and street
    // add their own foreground.
    std::string kind = job.line.text("kind", "street");
    std::string time = job.line.text("time", "day");
    Dice dice(static_cast<uint64_t>(seedOf(job, 1, error)));
    Scenery::Sky sky = Scenery::sky(p, time);
    // In hill and street scenes, dusk counts as dark for lights and colours, but stars appear only
    // at night.
    bool dark = time == "night" || time == "dusk";
    Colour windowLight = p["honey"].shade(0.25f);
    if (kind == "interior") {
        Scenery::shopInterior(canvas, p, dice);
    } else if (kind == "hill") {
        Scenery::skyGradient(canvas, sky, h * 0.65f);
        if (time == "night") Scenery::stars(canvas, dice, 160, h * 0.55f, p["cream"]);
        Scenery::sun(canvas, w * 0.7f, h * 0.42f, 60, time == "night" ? p["cream"] : p["honey"].shade(0.3f));
        Scenery::clouds(canvas, dice, 5, h * 0.1f, h * 0.35f, p["cream"].withAlpha(dark ? 0.35f : 0.85f));
        Scenery::townRow(canvas, dice, h * 0.66f, 0.5f, sky.top.mix(p["lilac"], 0.4f), sky.top.shade(-0.1f),
                         windowLight, dark ? 0.5f : 0.0f);
        Scenery::hills(canvas, dice, h * 0.72f, 90, p["leaf"].mix(sky.top, dark ? 0.5f : 0.15f));
        Scenery::hills(canvas, dice, h * 0.86f, 70, p["leaf"].shade(-0.15f).mix(sky.top, dark ? 0.5f : 0.1f));
    } else if (kind == "debt") {
        canvas.fill(Shape::rectangle(0, 0, w, h),
                    Paint::radial(p["dusk"].shade(0.1f), p["nightDeep"], w / 2, h / 2, w * 0.7f));
        // A tall stack of bills and coins under a lamp.
        canvas.glow(Shape::ellipse(w / 2, h * 0.35f, 220, 120), 200, p["honey"].withAlpha(0.18f));
        // Nine sheets stack upward from 0.8 h, 38 pixels apart. Each is nudged up to 18 pixels
        // sideways and tilted at random, and an ink copy grown by 2.5 beneath it shows as its
        // outline.
        for (int i = 0; i < 9; ++i) {
            float y = h * 0.8f - i * 38.0f;
            float x = w / 2 + dice.between(-18, 18);
            Shape sheet = Shape::rectangle(x - 170, y, 340, 30, 4).rotated(dice.between(-4, 4), {x, y + 15});
            canvas.fill(sheet.offset(2.5f), p["ink"]);
            canvas.fill(sheet, i % 2 ? p["paper"] : p["cream"]);
            canvas.fill(Shape::rectangle(x - 140, y + 12, 200, 3).rotated(0, {x, y}),
                        p["coral"].withAlpha(0.6f));
        }
        // Fourteen coins lie along the bottom: an ink disc of radius 24 under a gradient face of
        // radius 21 leaves a 3-pixel rim.
        for (int i = 0; i < 14; ++i) {
            float x = w / 2 + dice.between(-360, 360), y = h * 0.85f + dice.between(-20, 40);
            canvas.fill(Shape::circle(x, y, 24), p["ink"]);
            canvas.fill(Shape::circle(x, y, 21),
                        Paint::vertical(p["honey"].shade(0.3f), p["honeyDeep"], y - 21, y + 21));
        }
    } else if (kind == "moon") {
        Scenery::skyGradient(canvas, Scenery::sky(p, "night"), h);
        Scenery::stars(canvas, dice, 220, h * 0.8f, p["cream"]);
        Scenery::sun(canvas, w * 0.5f, h * 0.4f, 110, p["cream"]);
        canvas.fill(Shape::circle(w * 0.5f + 30, h * 0.4f - 20, 24), p["paper"].shade(-0.1f));
        Scenery::townRow(canvas, dice, h * 0.95f, 1.1f, p["nightDeep"].shade(0.05f), p["nightDeep"],
                         windowLight, 0.35f);
    } else {
        // street, shop, market and room all stand on a street in front of houses.
        Scenery::skyGradient(canvas, sky, h * 0.7f);
        if (time == "night") Scenery::stars(canvas, dice, 120, h * 0.45f, p["cream"]);
        if (time == "day" || time == "dawn")
            Scenery::clouds(canvas, dice, 6, h * 0.08f, h * 0.3f, p["cream"].withAlpha(0.9f));
        if (time == "dusk") Scenery::sun(canvas, w * 0.2f, h * 0.5f, 70, p["honey"].shade(0.2f));
        // The far row is the sky colour mixed halfway to lilac, darkened when dark and lightened
        // otherwise. Its last argument is 0.4 when dark and 0 otherwise.
        Colour far = sky.top.mix(p["lilac"], 0.5f).shade(dark ? -0.2f : 0.1f);
        Scenery::townRow(canvas, dice, h * 0.62f, 0.7f, far, far.shade(-0.15f), windowLight,
                         dark ? 0.4f : 0.0f);
        Colour near = dark ? p["dusk"].shade(-0.1f) : p["paper"].shade(-0.06f);
        Scenery::townRow(canvas, dice, h * 0.74f, 1.1f, near, dark ? p["nightDeep"] : p["teal"].shade(-0.1f),
                         windowLight, dark ? 0.55f : 0.0f);
        Scenery::street(canvas, p, h * 0.74f, dark ? p["dusk"].shade(-0.3f) : p["paper"].shade(-0.2f));
        if (kind == "shop") {
            Scenery::shopFront(canvas, p, w * 0.5f, h * 0.8f, 1.25f, job.line.text("sign"), dark);
        } else if (kind == "market") {
            static const char* const kStalls[] = {"coral", "mint", "lilac", "honey"};
            for (int i = 0; i < 4; ++i) {
                // Four stalls stand 330 pixels apart from x = 140. Each is a 240-pixel paper booth
                // under six 43.3-pixel awning stripes (260 pixels, 10 wider on each side), with
                // five goods circles cycling through the stall colours.
                float x = 140 + i * 330.0f, y = h * 0.78f;
                Colour c = p[kStalls[i]];
                canvas.fill(Shape::rectangle(x - 120, y - 130, 240, 130).offset(3), p["ink"]);
                canvas.fill(Shape::rectangle(x - 120, y - 130, 240, 130), p["paper"]);
                for (int k = 0; k < 6; ++k) {
                    Shape stripe = Shape::rectangle(x - 130 + k * 43.3f, y - 190, 43.3f, 60);
                    canvas.fill(stripe, k % 2 ? p["cream"] : c);
                }
                canvas.fill(Shape::rectangle(x - 130, y - 190, 260, 60).offset(3).ring(3), p["ink"]);
                for (int k = 0; k < 5; ++k)
                    canvas.fill(Shape::circle(x - 90 + k * 45.0f, y - 100, 16),
                                p[kStalls[(i + k) % 4]].shade(0.1f));
            }
        } else if (kind == "street") {
            // Two lamp posts at 15 % and 85 % of the width run from 0.45 h down to 0.77 h, each
            // with a lantern on top.
            for (float x : {w * 0.15f, w * 0.85f}) {
                canvas.fill(Shape::rectangle(x - 5, h * 0.45f, 10, h * 0.32f), p["ink"]);
                Scenery::lantern(canvas, p, x, h * 0.45f, 1.0f);
            }
        }
    }
    // Any vignette value other than yes leaves the vignette out. It darkens from a clear centre
    // towards nightDeep at 45 % alpha.
    if (job.line.text("vignette", "yes") == "yes") {
        canvas.fill(
            Shape::rectangle(0, 0, w, h),
            Paint::radial(Colour{0, 0, 0, 0}, p["nightDeep"].withAlpha(0.45f), w / 2, h / 2, w * 0.75f));
    }
    return true;
}

bool splash(Raster& canvas, const PaintJob& job, std::string& error) {
    const Palette& p = job.palette;
    float w = widthOf(canvas), h = heightOf(canvas);
    Colour colour;
    // colour= is read through the palette with coral as its default, and a false return ends the
    // painter with that error.
    if (!p.colour(job.line, "colour", "coral", colour, error)) return false;
    Dice dice(static_cast<uint64_t>(seedOf(job, 3, error)));
    // The blot starts as a circle of radius 0.28 of the shorter side. Nine lobes within it are
    // added, then twelve spatters, each a bar from 0.8 r out to 1.1–1.7 r ending in a drop of
    // radius 6 to 16.
    float cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.28f;
    Shape blot = Shape::circle(cx, cy, r);
    for (int i = 0; i < 9; ++i) {
        float a = dice.between(0, 2 * kPi), d = dice.between(r * 0.5f, r * 0.95f);
        blot = blot.unitedWith(
            Shape::circle(cx + d * std::cos(a), cy + d * std::sin(a), dice.between(r * 0.25f, r * 0.5f)));
    }
    for (int i = 0; i < 12; ++i) {
        float a = dice.between(0, 2 * kPi), d = dice.between(r * 1.1f, r * 1.7f);
        float x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        blot = blot.unitedWith(Shape::capsule({cx + r * 0.8f * std::cos(a), cy + r * 0.8f * std::sin(a)},
                                              {x, y}, dice.between(3, 9)))
                   .unitedWith(Shape::circle(x, y, dice.between(6, 16)));
    }
    // An ink copy grown by 3 pixels is drawn first and shows as an outline around the coloured
    // blot.
    canvas.fill(blot.offset(3), p["ink"].withAlpha(0.8f));
    canvas.fill(blot, Paint::radial(colour.shade(0.25f), colour.shade(-0.1f), cx, cy, r * 1.6f));
    return true;
}

// The main scene's mask: drawing reaches wherever it is opaque, which is the whole screen except
// its rounded corners.
bool mask(Raster& canvas, const PaintJob&, std::string&) {
    canvas.fill(Shape::rectangle(0, 0, widthOf(canvas), heightOf(canvas), 24), Colour{1, 1, 1, 1});
    return true;
}
} // namespace

// The coordinates are designed for radius 100 and scaled by s = r / 100, so at r = 150 the ear
// polygons' tips lie 192 pixels above the centre.
void ScenePainters::emblem(Raster& canvas, const Palette& p, float x, float y, float r) {
    float s = r / 100;
    Shape ears =
        Shape::polygon({{x - 78 * s, y - 40 * s}, {x - 70 * s, y - 128 * s}, {x - 18 * s, y - 86 * s}})
            .unitedWith(Shape::polygon(
                {{x + 78 * s, y - 40 * s}, {x + 70 * s, y - 128 * s}, {x + 18 * s, y - 86 * s}}))
            .offset(6 * s);
    Shape disc = Shape::circle(x, y, r);
    // The shadow covers disc and ears together, moved 6s down and softened over 14s, and is drawn
    // before anything else.
    canvas.shadow(disc.unitedWith(ears), 0, 6 * s, 14 * s, p["shadow"].withAlpha(0.35f));
    // Each part is drawn over an ink copy grown by 5s, which leaves a 5s ink outline.
    canvas.fill(ears.offset(5 * s), p["ink"]);
    canvas.fill(ears, p["coral"]);
    Shape innerEars =
        Shape::polygon({{x - 66 * s, y - 62 * s}, {x - 62 * s, y - 108 * s}, {x - 34 * s, y - 84 * s}})
            .unitedWith(Shape::polygon(
                {{x + 66 * s, y - 62 * s}, {x + 62 * s, y - 108 * s}, {x + 34 * s, y - 84 * s}}));
    canvas.fill(innerEars, p["rose"]);
    canvas.fill(disc.offset(5 * s), p["ink"]);
    canvas.fill(disc, Paint::vertical(p["honey"].shade(0.2f), p["honeyDeep"], y - r, y + r));
    // Shrinking the disc by 14s in ink and then by 18s in cream leaves a 4s ink ring inside the
    // honey band.
    canvas.fill(disc.offset(-14 * s), p["ink"]);
    canvas.fill(disc.offset(-18 * s), Paint::vertical(p["cream"], p["paper"], y - r, y + r));
    // Inside: a little shop with a striped awning and a star over it.
    float top = y - 22 * s;
    Shape house = Shape::rectangle(x - 46 * s, top, 92 * s, 68 * s, 6 * s);
    canvas.fill(house.offset(3 * s), p["ink"]);
    canvas.fill(house, p["paper"].shade(-0.05f));
    canvas.fill(Shape::rectangle(x - 16 * s, top + 26 * s, 32 * s, 42 * s, 5 * s), p["teal"]);
    // Five stripes, each a rectangle with a half-circle scallop hanging below, are gathered on a
    // full-size layer and laid on after their ink backing.
    Raster awning(canvas.width(), canvas.height());
    for (int i = 0; i < 5; ++i) {
        float x0 = x - 58 * s + i * 23.2f * s;
        Colour c = i % 2 == 0 ? p["coral"] : p["cream"];
        awning.fill(Shape::rectangle(x0, top - 14 * s, 23.2f * s, 22 * s), c);
        awning.fill(Shape::circle(x0 + 11.6f * s, top + 8 * s, 11.6f * s), c);
    }
    Shape awningArea = Shape::rectangle(x - 58 * s, top - 14 * s, 116 * s, 34 * s);
    // The backing is the awning area grown by 3s, cut by a rectangle whose bottom equals the
    // ungrown area's bottom (top + 20s). The ink margin therefore shows at the top and sides but
    // not below, where the scallops hang.
    canvas.fill(
        awningArea.offset(3 * s).intersectedWith(Shape::rectangle(x - 70 * s, top - 20 * s, 140 * s, 40 * s)),
        p["ink"]);
    canvas.draw(awning, 0, 0);
    canvas.fill(HouseStyle::sparkle(x, y - 58 * s, 16 * s).offset(2.5f * s), p["ink"]);
    canvas.fill(HouseStyle::sparkle(x, y - 58 * s, 16 * s), p["honey"]);
}

// Three passes draw the same text at the same spot. The first is a thick ink outline (0.13 of
// size) with the drop shadow, then a honey outline (0.085), then a thin ink outline (0.035) around
// coral-gradient letters. At size 100 this gives rims of 4.5, 5 and 3.5 pixels.
void ScenePainters::wordmark(Raster& canvas, const Palette& p, const std::string& text, float x, float y,
                             float size) {
    const Lettering& lettering = Lettering::shared();
    LetterStyle outer = HouseStyle::text(p, size, p["ink"], size * 0.13f, LetterStyle::Align::Centre);
    outer.bold = size / 22;
    outer.letterSpacing = size * 0.06f;
    outer.shadowY = size * 0.07f;
    outer.shadowColour = p["shadow"].withAlpha(0.45f);
    lettering.drawCentred(canvas, text, x, y, outer);
    // The later styles copy outer, so bold and letter spacing match and the glyphs line up;
    // shadowY is reset so that the shadow is drawn only once.
    LetterStyle middle = outer;
    middle.outline = size * 0.085f;
    middle.outlineColour = p["honey"];
    middle.shadowY = 0;
    lettering.drawCentred(canvas, text, x, y, middle);
    LetterStyle inner = outer;
    inner.outline = size * 0.035f;
    inner.outlineColour = p["ink"];
    inner.shadowY = 0;
    inner.paint = Paint::vertical(p["coral"].shade(0.2f), p["coralDeep"], y - size / 2, y + size / 2);
    lettering.drawCentred(canvas, text, x, y, inner);
}

void ScenePainters::addTo(PainterCatalogue& catalogue) {
    catalogue.add("logo", logo);
    catalogue.add("titleBackground", titleBackground);
    catalogue.add("titleGlow", titleGlow);
    catalogue.add("titleLogo", titleLogo);
    catalogue.add("curtain", curtain);
    catalogue.add("staffTitle", staffTitle);
    catalogue.add("scene", scene);
    catalogue.add("splash", splash);
    catalogue.add("mask", mask);
}

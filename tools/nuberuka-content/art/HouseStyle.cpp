/*
 * Paints the shared building blocks of the house style onto a Raster. These are panels, raised
 * plates, recessed grooves, styled lettering and the sparkle ornament. Every colour comes from
 * named palette entries, with "ink" for outlines and "shadow" for drop shadows. Each painter call
 * stands alone and keeps no state between calls. Panels and plates are built in layers: an
 * optional shadow, then a gradient body, then gloss or sheen, then the outlines. This order
 * matters, because each layer paints over the one before.
 */
#include "HouseStyle.h"

#include <algorithm>

Colour HouseStyle::toneColour(const Palette& palette, const std::string& tone) {
    // A tone name missing from the palette quietly falls back to the "night" colour instead of
    // failing.
    auto found = palette.find(tone);
    return found ? *found : palette["night"];
}

void HouseStyle::panel(Raster& canvas, const Box& box, const Palette& palette, const std::string& tone,
                       float radius, bool withShadow) {
    float width = box.right - box.left, height = box.bottom - box.top;
    // With a shadow, the panel shrinks by 6 on every side, leaving room inside the box for the
    // shadow drawn 3 below it.
    const float inset = withShadow ? 6.0f : 0.0f;
    Shape outer =
        Shape::rectangle(box.left + inset, box.top + inset, width - 2 * inset, height - 2 * inset, radius);
    if (withShadow) canvas.shadow(outer, 0, 3, 8, palette["shadow"].withAlpha(0.45f));
    Colour top, bottom;
    // "night" and "dusk" blend two fixed palette colours at almost full opacity. Any other tone
    // runs from a lighter to a darker version of its own colour.
    if (tone == "night") {
        top = palette["night"].withAlpha(0.94f);
        bottom = palette["nightDeep"].withAlpha(0.94f);
    } else if (tone == "dusk") {
        top = palette["dusk"].withAlpha(0.95f);
        bottom = palette["night"].withAlpha(0.95f);
    } else {
        Colour c = toneColour(palette, tone);
        top = c.shade(0.12f);
        bottom = c.shade(-0.08f);
    }
    canvas.fill(outer, Paint::vertical(top, bottom, outer.bounds().top, outer.bounds().bottom));
    // A soft sheen over the upper part.
    Shape sheen = outer.intersectedWith(
        Shape::rectangle(outer.bounds().left, outer.bounds().top, width, std::min(height * 0.4f, 90.0f)));
    // The sheen covers 40% of the height, capped at 90. A panel 300 high gets a 90-high sheen, and
    // one 100 high gets 40.
    canvas.fill(sheen, Paint::vertical(Colour{1, 1, 1, 0.07f}, Colour{1, 1, 1, 0}, outer.bounds().top,
                                       outer.bounds().top + std::min(height * 0.4f, 90.0f)));
    canvas.fill(outer.offset(-1.5f).ring(3), palette["ink"]);
    // The inner honey line sits 7 in, or an eighth of the shorter side if that is less. It is left
    // out once that drops under 3, which happens when the shorter side is under 24.
    float lineInset = std::min(7.0f, std::min(width, height) / 8);
    if (lineInset >= 3) canvas.fill(outer.offset(-lineInset).ring(1.6f), palette["honey"].withAlpha(0.85f));
}

void HouseStyle::plate(Raster& canvas, const Box& box, const Palette& palette, const Colour& face,
                       float radius, bool pressedLook) {
    float width = box.right - box.left, height = box.bottom - box.top;
    Shape body = Shape::rectangle(box.left + 2, box.top + 2, width - 4, height - 6, radius);
    // The plate's lower lip gives it thickness.
    canvas.fill(body.moved(0, 3), face.shade(-0.35f));
    // The pressed look moves the face 2 down, towards the lip, so the button seems pushed in.
    Shape top = pressedLook ? body.moved(0, 2) : body;
    canvas.fill(
        top, Paint::vertical(face.shade(0.18f), face.shade(-0.06f), top.bounds().top, top.bounds().bottom));
    Shape gloss = top.intersectedWith(Shape::rectangle(top.bounds().left, top.bounds().top, width,
                                                       (top.bounds().bottom - top.bounds().top) * 0.45f));
    canvas.fill(gloss, Colour{1, 1, 1, 0.16f});
    // The ink outline goes round the face and the lip together, so both read as one solid piece.
    canvas.fill(body.unitedWith(body.moved(0, 3)).offset(-1).ring(2.5f), palette["ink"]);
}

void HouseStyle::groove(Raster& canvas, const Box& box, const Palette& palette, float radius) {
    Shape well = Shape::rectangle(box.left, box.top, box.right - box.left, box.bottom - box.top, radius);
    canvas.fill(well,
                Paint::vertical(palette["nightDeep"].shade(-0.3f), palette["night"], box.top, box.bottom));
    canvas.fill(well.offset(-1).ring(2), palette["ink"]);
    // Light catching the lower rim.
    Shape rim = well.intersectedWith(Shape::rectangle(box.left, box.bottom - 3, box.right - box.left, 3));
    canvas.fill(rim, Colour{1, 1, 1, 0.12f});
}

LetterStyle HouseStyle::text(const Palette& palette, float size, const Colour& fill, float outline,
                             LetterStyle::Align align) {
    LetterStyle style;
    style.size = size;
    style.paint = fill;
    // Boldness and the drop shadow grow with the size. Size 28 gives a boldness of 1 and a shadow
    // 2 down. Below sizes 17 and 14 they stop at their floors of 0.6 and 1.
    style.bold = std::max(0.6f, size / 28);
    style.outline = outline;
    style.outlineColour = palette["ink"];
    style.shadowX = 0;
    style.shadowY = std::max(1.0f, size / 14);
    style.shadowColour = palette["shadow"].withAlpha(0.4f);
    style.align = align;
    return style;
}

void HouseStyle::fittedText(Raster& canvas, const std::string& utf8, float x, float centreY, float maxWidth,
                            LetterStyle style) {
    // The size drops one step at a time while the text is too wide. It never goes below 8, so very
    // long text may still run past maxWidth.
    const Lettering& lettering = Lettering::shared();
    while (style.size > 8 && lettering.measure(utf8, style) > maxWidth) style.size -= 1;
    lettering.drawCentred(canvas, utf8, x, centreY, style);
}

Shape HouseStyle::sparkle(float x, float y, float radius) {
    // The inner points sit at 28% of the outer radius, which gives the thin four-pointed shape.
    return Shape::star(x, y, radius, radius * 0.28f, 4, -90);
}

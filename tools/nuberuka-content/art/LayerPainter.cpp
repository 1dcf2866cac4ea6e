/*
 * Paints a picture's layer lines onto a canvas. paintAll passes each line to paintOne in order, so
 * later layers cover earlier ones, and it stops at the first failure with the message in error.
 * paintOne first reads every numeric setting, then dispatches on the first argument to HouseStyle,
 * the canvas shape fills, Lettering or CharacterArt. Colours come from the palette with a default
 * for each kind. The cast map may be null and is used only by "cast" layers.
 */
#include "LayerPainter.h"

#include "HouseStyle.h"
#include "Lettering.h"

namespace {
// Reads the listed settings as numbers, each with its default.
bool numbers(const RecipeLine& line, std::initializer_list<std::pair<const char*, float*>> wanted,
             std::string& error) {
    // Stops at the first key that fails to read; keys read before it may already have been
    // written.
    for (auto [key, out] : wanted) {
        if (!RecipeFile::number(line, key, *out, error)) return false;
    }
    return true;
}
} // namespace

bool LayerPainter::paintAll(Raster& canvas, const std::vector<RecipeLine>& layers, const Palette& palette,
                            const Cast* cast, std::string& error) {
    // Layers already painted stay on the canvas when a later one fails.
    for (const RecipeLine& layer : layers) {
        if (!paintOne(canvas, layer, palette, cast, error)) return false;
    }
    return true;
}

bool LayerPainter::paintOne(Raster& canvas, const RecipeLine& layer, const Palette& palette, const Cast* cast,
                            std::string& error) {
    if (layer.args.empty()) {
        error = layer.where() + ": a layer line needs what it paints, e.g. '+ text'";
        return false;
    }
    const std::string& what = layer.args[0];
    // Defaults for settings a line leaves out: text size 24, outline 3 and corner radius 10; the
    // rest are 0.
    float x = 0, y = 0, w = 0, h = 0, r = 0, size = 24, outline = 3, width = 0, radius = 10;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // All thirteen keys are read for every kind, so a failure on any of them stops the layer, even
    // when that kind does not use the key.
    if (!numbers(layer,
                 {{"x", &x},
                  {"y", &y},
                  {"w", &w},
                  {"h", &h},
                  {"r", &r},
                  {"size", &size},
                  {"outline", &outline},
                  {"width", &width},
                  {"radius", &radius},
                  {"x1", &x1},
                  {"y1", &y1},
                  {"x2", &x2},
                  {"y2", &y2}},
                 error)) {
        return false;
    }
    Colour colour;
    if (what == "text") {
        if (layer.args.size() < 2) {
            error = layer.where() + ": '+ text' needs the text in quotes";
            return false;
        }
        if (!palette.colour(layer, "colour", "cream", colour, error)) return false;
        std::string align = layer.text("align", "left");
        // Any align value other than "centre" or "right" becomes left without an error.
        LetterStyle::Align a = align == "centre"  ? LetterStyle::Align::Centre
                               : align == "right" ? LetterStyle::Align::Right
                                                  : LetterStyle::Align::Left;
        LetterStyle style = HouseStyle::text(palette, size, colour, outline, a);
        // With a width the text goes to fittedText; without one, drawCentred places y at the
        // vertical middle of the text.
        if (width > 0) {
            HouseStyle::fittedText(canvas, layer.args[1], x, y, width, style);
        } else {
            Lettering::shared().drawCentred(canvas, layer.args[1], x, y, style);
        }
        return true;
    }
    if (what == "panel") {
        // Panel, plate and groove take corner coordinates, so w and h become the far edges x + w
        // and y + h. rect passes x, y, w and h to Shape::rectangle unchanged.
        HouseStyle::panel(canvas, {x, y, x + w, y + h}, palette, layer.text("tone", "night"), radius);
        return true;
    }
    if (what == "plate") {
        if (!palette.colour(layer, "colour", "honey", colour, error)) return false;
        HouseStyle::plate(canvas, {x, y, x + w, y + h}, palette, colour, radius);
        return true;
    }
    if (what == "groove") {
        HouseStyle::groove(canvas, {x, y, x + w, y + h}, palette, radius);
        return true;
    }
    if (what == "rect") {
        if (!palette.colour(layer, "colour", "ink", colour, error)) return false;
        canvas.fill(Shape::rectangle(x, y, w, h, radius), colour);
        return true;
    }
    if (what == "circle") {
        if (!palette.colour(layer, "colour", "honey", colour, error)) return false;
        canvas.fill(Shape::circle(x, y, r), colour);
        return true;
    }
    if (what == "sparkle") {
        if (!palette.colour(layer, "colour", "honey", colour, error)) return false;
        canvas.fill(HouseStyle::sparkle(x, y, r), colour);
        return true;
    }
    if (what == "line") {
        if (!palette.colour(layer, "colour", "honey", colour, error)) return false;
        // The width is the line's full thickness, at least 1 pixel, and is halved for the capsule
        // radius.
        canvas.fill(Shape::capsule({x1, y1}, {x2, y2}, std::max(width, 1.0f) / 2), colour);
        return true;
    }
    if (what == "cast") {
        // A missing or non-integer number, a null cast and an unknown character all end in the
        // same error.
        auto number = layer.args.size() > 1 ? RecipeFile::toInteger(layer.args[1]) : std::nullopt;
        // The map is searched only when both the number and the cast exist; the default iterator
        // is never compared, because the check below tests those two first.
        auto it = number && cast ? cast->find(*number) : Cast::const_iterator();
        if (!number || !cast || it == cast->end()) {
            error = layer.where() + ": '+ cast N' needs a character N of characters.txt";
            return false;
        }
        std::string face = layer.text("face", "normal");
        using Eyes = CharacterArt::Eyes;
        Raster bust;
        if (face == "smile")
            bust = CharacterArt::composed(it->second, Eyes::Happy, 0, -1, true);
        else if (face == "troubled")
            bust = CharacterArt::composed(it->second, Eyes::Normal, 2, 1, false);
        else if (face == "surprised")
            bust = CharacterArt::composed(it->second, Eyes::Surprised, 3, -1, true);
        else if (face == "sad")
            bust = CharacterArt::composed(it->second, Eyes::Sad, 2, -1, false);
        else if (face == "normal")
            bust = CharacterArt::composed(it->second, Eyes::Normal, 0, -1, false);
        else {
            error = layer.where() + ": face=" + face + " is not normal, smile, troubled, surprised or sad";
            return false;
        }
        if (layer.text("mirror", "no") == "yes") bust = bust.mirrored();
        // The general size default of 24 applies here too, so only an explicit positive size is
        // used; otherwise the bust is 600 pixels.
        float side = size > 0 && layer.has("size") ? size : 600;
        // The square's bottom centre sits on (x, y): x=400 and y=700 at the default size spans
        // 100…700 across and 100…700 down.
        canvas.drawScaled(bust, x - side / 2, y - side, side, side);
        return true;
    }
    // Any other first argument is an unknown layer kind.
    error = layer.where() + ": no layer called '" + what + "'";
    return false;
}

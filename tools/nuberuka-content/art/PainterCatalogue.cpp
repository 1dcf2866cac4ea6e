/*
 * Maps painter names to functions and runs the one a recipe line names, followed by that line's
 * layers.
 */
#include "PainterCatalogue.h"

#include "IconPainter.h"
#include "LayerPainter.h"
#include "ScenePainters.h"
#include "UiPainters.h"

const PainterCatalogue::Painter* PainterCatalogue::find(const std::string& name) const {
    auto it = painters_.find(name);
    return it == painters_.end() ? nullptr : &it->second;
}

std::vector<std::string> PainterCatalogue::names() const {
    std::vector<std::string> out;
    for (const auto& [name, painter] : painters_) out.push_back(name);
    return out;
}

const PainterCatalogue& PainterCatalogue::standard() {
    // Built once on first use, where static initialisation is thread-safe, and then shared; the
    // adders run in this order, so a name added twice keeps the later painter.
    static const PainterCatalogue catalogue = [] {
        PainterCatalogue c;
        UiPainters::addTo(c);
        ScenePainters::addTo(c);
        IconPainter::addTo(c);
        return c;
    }();
    return catalogue;
}

bool PainterCatalogue::paint(Raster& canvas, const PaintJob& job, std::string& error) const {
    std::string name = job.line.text("paint");
    if (name.empty()) {
        error = job.line.where() + ": paint=NAME is missing";
        return false;
    }
    const Painter* painter = find(name);
    if (!painter) {
        error = job.line.where() + ": no painter called '" + name + "'";
        return false;
    }
    // Layers are painted only after the base painter succeeds, so they land on top of its picture.
    if (!(*painter)(canvas, job, error)) return false;
    return LayerPainter::paintAll(canvas, job.layers, job.palette, job.cast, error);
}

/*
 * Works out the colour of a paint at a point: a solid paint returns its colour, and a gradient
 * maps the point to a position t from 0 to 1 and blends its two colours by it.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

Paint Paint::linear(const Colour& from, const Colour& to, float x0, float y0, float x1, float y1) {
    Paint paint;
    paint.kind_ = Kind::Linear;
    paint.from_ = from;
    paint.to_ = to;
    paint.x0_ = x0;
    paint.y0_ = y0;
    paint.x1_ = x1;
    paint.y1_ = y1;
    return paint;
}

Paint Paint::radial(const Colour& inner, const Colour& outer, float centreX, float centreY, float radius) {
    Paint paint;
    paint.kind_ = Kind::Radial;
    paint.from_ = inner;
    paint.to_ = outer;
    paint.x0_ = centreX;
    paint.y0_ = centreY;
    // The floor keeps the division in at() finite when the radius is zero.
    paint.radius_ = std::max(radius, 1e-3f);
    return paint;
}

Colour Paint::at(float x, float y) const {
    switch (kind_) {
    case Kind::Solid:
        return from_;
    case Kind::Linear: {
        float dx = x1_ - x0_, dy = y1_ - y0_;
        float lengthSquared = dx * dx + dy * dy;
        // t is the point's projection onto the line, as a fraction of its length; a zero-length
        // line gives the start colour everywhere.
        float t = lengthSquared > 0 ? ((x - x0_) * dx + (y - y0_) * dy) / lengthSquared : 0;
        // Smoothstep keeps the gradient soft at both ends.
        t = std::clamp(t, 0.0f, 1.0f);
        // For example, t = 0.25 becomes 0.0625 × 2.5 = 0.15625.
        t = t * t * (3 - 2 * t);
        return from_.mix(to_, t);
    }
    case Kind::Radial: {
        float t = std::clamp(std::sqrt((x - x0_) * (x - x0_) + (y - y0_) * (y - y0_)) / radius_, 0.0f, 1.0f);
        t = t * t * (3 - 2 * t);
        return from_.mix(to_, t);
    }
    }
    return from_;
}

#pragma once
#include "Colour.h"

// How a filled area is coloured: one colour, or a soft gradient between two.
class Paint {
  public:
    Paint() = default;
    Paint(const Colour& colour) : from_(colour), to_(colour) {} // NOLINT: a colour is a paint

    // From `from` at (x0, y0) to `to` at (x1, y1), constant across the line between them.
    static Paint linear(const Colour& from, const Colour& to, float x0, float y0, float x1, float y1);
    static Paint vertical(const Colour& top, const Colour& bottom, float y0, float y1) {
        return linear(top, bottom, 0, y0, 0, y1);
    }
    // From `inner` at the centre to `outer` at the radius and beyond.
    static Paint radial(const Colour& inner, const Colour& outer, float centreX, float centreY, float radius);

    Colour at(float x, float y) const;

  private:
    enum class Kind { Solid, Linear, Radial };
    Kind kind_ = Kind::Solid;
    Colour from_, to_;
    float x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0, radius_ = 1;
};

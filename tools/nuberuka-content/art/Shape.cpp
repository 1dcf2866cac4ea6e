/*
 * Builds 2D shapes as signed distance functions, negative inside, zero on the outline and positive
 * outside, each paired with a bounding box. Every factory returns a Shape wrapping a lambda. The
 * combinators copy the operands' distance functions into a new lambda, so a chain of operations
 * becomes nested closures evaluated point by point, and the operands stay unchanged. Boxes travel
 * alongside so callers can limit where they sample.
 */
#include "Shape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr float kPi = 3.14159265358979f;

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Projects the point onto the segment and clamps the parameter to 0…1 so the ends count. A
// zero-length segment measures to `a`. For a=(0,0), b=(2,0), p=(3,1): h=clamp(6/4)=1, giving
// length(1,1)≈1.414.
float segmentDistance(float px, float py, Point a, Point b) {
    float bax = b.x - a.x, bay = b.y - a.y;
    float pax = px - a.x, pay = py - a.y;
    float lengthSquared = bax * bax + bay * bay;
    float h = lengthSquared > 0 ? std::clamp((pax * bax + pay * bay) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return length(pax - bax * h, pay - bay * h);
}
} // namespace

Box Box::unitedWith(const Box& other) const {
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

Shape Shape::rectangle(float x, float y, float width, float height, float cornerRadius) {
    float halfW = width / 2, halfH = height / 2;
    // The radius is capped at half the shorter side so the corner arcs cannot overlap.
    float radius = std::clamp(cornerRadius, 0.0f, std::min(halfW, halfH));
    float cx = x + halfW, cy = y + halfH;
    return Shape(
        [=](float px, float py) {
            // qx and qy measure how far the point lies beyond an inner box shrunk by the radius.
            // For a 10×4 box centred at 0 with radius 1 and the point (6,0): qx=2 and qy=-1, so
            // the result is 2+0-1=1, one unit outside the edge at x=5.
            float qx = std::fabs(px - cx) - (halfW - radius);
            float qy = std::fabs(py - cy) - (halfH - radius);
            return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
        },
        {x, y, x + width, y + height});
}

Shape Shape::circle(float centreX, float centreY, float radius) {
    return Shape([=](float px, float py) { return length(px - centreX, py - centreY) - radius; },
                 {centreX - radius, centreY - radius, centreX + radius, centreY + radius});
}

Shape Shape::ellipse(float centreX, float centreY, float radiusX, float radiusY) {
    // Nearly equal radii fall back to the exact circle distance.
    if (std::fabs(radiusX - radiusY) < 1e-3f) return circle(centreX, centreY, radiusX);
    return Shape(
        [=](float px, float py) {
            float x = (px - centreX), y = (py - centreY);
            // k0 is 1 on the outline, so the sign is exact, but the magnitude is only an estimate
            // away from the edge.
            float k0 = length(x / radiusX, y / radiusY);
            float k1 = length(x / (radiusX * radiusX), y / (radiusY * radiusY));
            // At the centre k1 is zero; returning minus the smaller radius avoids dividing by it.
            if (k1 <= 0) return -std::min(radiusX, radiusY);
            return k0 * (k0 - 1) / k1;
        },
        {centreX - radiusX, centreY - radiusY, centreX + radiusX, centreY + radiusY});
}

Shape Shape::polygon(std::vector<Point> points) {
    // The box starts inverted so the first point sets it; with no points it stays inverted.
    Box bounds{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Point& p : points) {
        bounds.left = std::min(bounds.left, p.x);
        bounds.top = std::min(bounds.top, p.y);
        bounds.right = std::max(bounds.right, p.x);
        bounds.bottom = std::max(bounds.bottom, p.y);
    }
    // Copies of the returned Shape share this one vector instead of each holding the points.
    auto shared = std::make_shared<std::vector<Point>>(std::move(points));
    return Shape(
        [shared](float px, float py) {
            const std::vector<Point>& v = *shared;
            size_t n = v.size();
            // Fewer than three points enclose nothing, so every point reads as far outside.
            if (n < 3) return 1e9f;
            float best = 1e30f;
            bool inside = false;
            // j trails i, so the pairs include the closing edge from the last point back to the
            // first.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
                float wx = px - v[i].x, wy = py - v[i].y;
                float lengthSquared = ex * ex + ey * ey;
                float h = lengthSquared > 0 ? std::clamp((wx * ex + wy * ey) / lengthSquared, 0.0f, 1.0f) : 0;
                float dx = wx - ex * h, dy = wy - ey * h;
                best = std::min(best, dx * dx + dy * dy);
                // Even-odd ray cast towards +x. The test that the edge straddles py also keeps the
                // division's denominator nonzero.
                bool above = v[i].y > py, belowPrev = v[j].y > py;
                if (above != belowPrev &&
                    px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
                    inside = !inside;
                }
            }
            float d = std::sqrt(best);
            return inside ? -d : d;
        },
        bounds);
}

Shape Shape::capsule(Point from, Point to, float radius) {
    return Shape(
        [=](float px, float py) { return segmentDistance(px, py, from, to) - radius; },
        Box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)}
            .grown(radius));
}

Shape Shape::curve(Point from, Point control, Point to, float radius) {
    constexpr int kSteps = 16;
    auto points = std::make_shared<std::vector<Point>>();
    Box bounds{1e9f, 1e9f, -1e9f, -1e9f};
    // The quadratic Bézier is sampled at 17 points, and the distance is taken to the 16-segment
    // polyline, which stands in for the curve.
    for (int i = 0; i <= kSteps; ++i) {
        float t = static_cast<float>(i) / kSteps, u = 1 - t;
        Point p{u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                u * u * from.y + 2 * u * t * control.y + t * t * to.y};
        points->push_back(p);
        bounds = bounds.unitedWith({p.x, p.y, p.x, p.y});
    }
    return Shape(
        [points, radius](float px, float py) {
            float best = 1e30f;
            for (size_t i = 1; i < points->size(); ++i) {
                best = std::min(best, segmentDistance(px, py, (*points)[i - 1], (*points)[i]));
            }
            return best - radius;
        },
        bounds.grown(radius));
}

Shape Shape::star(float centreX, float centreY, float outerRadius, float innerRadius, int points,
                  float rotationDegrees) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        float radius = i % 2 == 0 ? outerRadius : innerRadius;
        // Corners are 180/points degrees apart and alternate outer and inner, so 5 points give 10
        // corners 36° apart.
        float angle = (rotationDegrees + 180.0f * i / points) * kPi / 180;
        corners.push_back({centreX + radius * std::cos(angle), centreY + radius * std::sin(angle)});
    }
    return polygon(std::move(corners));
}

Shape Shape::unitedWith(const Shape& other) const {
    auto a = distance_, b = other.distance_;
    // The minimum of two distances gives the union.
    return Shape([a, b](float x, float y) { return std::min(a(x, y), b(x, y)); },
                 bounds_.unitedWith(other.bounds_));
}

Shape Shape::minus(const Shape& other) const {
    auto a = distance_, b = other.distance_;
    // Negating b turns its inside into outside. The box stays a's because cutting never enlarges
    // the shape.
    return Shape([a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); }, bounds_);
}

Shape Shape::intersectedWith(const Shape& other) const {
    auto a = distance_, b = other.distance_;
    // The box is inverted when the two boxes do not overlap.
    Box box{std::max(bounds_.left, other.bounds_.left), std::max(bounds_.top, other.bounds_.top),
            std::min(bounds_.right, other.bounds_.right), std::min(bounds_.bottom, other.bounds_.bottom)};
    return Shape([a, b](float x, float y) { return std::max(a(x, y), b(x, y)); }, box);
}

Shape Shape::offset(float by) const {
    auto a = distance_;
    // A negative `by` shrinks the shape, but the box keeps its size.
    return Shape([a, by](float x, float y) { return a(x, y) - by; }, bounds_.grown(std::max(by, 0.0f)));
}

Shape Shape::ring(float width) const {
    auto a = distance_;
    float half = width / 2;
    // Taking the absolute distance makes a band `width` wide, centred on the outline.
    return Shape([a, half](float x, float y) { return std::fabs(a(x, y)) - half; }, bounds_.grown(half));
}

Shape Shape::moved(float dx, float dy) const {
    auto a = distance_;
    return Shape([a, dx, dy](float x, float y) { return a(x - dx, y - dy); },
                 {bounds_.left + dx, bounds_.top + dy, bounds_.right + dx, bounds_.bottom + dy});
}

Shape Shape::rotated(float degrees, Point about) const {
    auto a = distance_;
    float radians = degrees * kPi / 180;
    float c = std::cos(radians), s = std::sin(radians);
    // The bounds of the rotated box.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Point corner : {Point{bounds_.left, bounds_.top}, Point{bounds_.right, bounds_.top},
                         Point{bounds_.left, bounds_.bottom}, Point{bounds_.right, bounds_.bottom}}) {
        float x = corner.x - about.x, y = corner.y - about.y;
        float rx = about.x + x * c - y * s, ry = about.y + x * s + y * c;
        box = box.unitedWith({rx, ry, rx, ry});
    }
    return Shape(
        [a, c, s, about](float px, float py) {
            float x = px - about.x, y = py - about.y;
            // The sample point is turned by minus the angle, which makes the shape appear turned
            // by plus it.
            return a(about.x + x * c + y * s, about.y - x * s + y * c);
        },
        box);
}

Shape Shape::mirrored(float axis) const {
    auto a = distance_;
    // Reflects across the vertical line x=axis; left and right swap in the box.
    return Shape([a, axis](float x, float y) { return a(2 * axis - x, y); },
                 {2 * axis - bounds_.right, bounds_.top, 2 * axis - bounds_.left, bounds_.bottom});
}

#pragma once
#include <functional>
#include <vector>

struct Point {
    float x = 0, y = 0;
};

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    Box grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
    Box unitedWith(const Box& other) const;
};

// A flat shape given by its signed distance in pixels: negative inside, positive outside. Filling
// takes the coverage of a pixel from the distance at its centre, which gives clean anti-aliased
// edges for every shape and for the shapes made by combining others.
class Shape {
  public:
    using DistanceFunction = std::function<float(float x, float y)>;

    Shape() = default;
    Shape(DistanceFunction distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}

    float distance(float x, float y) const { return distance_(x, y); }
    const Box& bounds() const { return bounds_; }
    bool empty() const { return !distance_; }

    static Shape rectangle(float x, float y, float width, float height, float cornerRadius = 0);
    static Shape circle(float centreX, float centreY, float radius);
    static Shape ellipse(float centreX, float centreY, float radiusX, float radiusY);
    static Shape polygon(std::vector<Point> points);
    // A thick line with round ends.
    static Shape capsule(Point from, Point to, float radius);
    // A thick quadratic curve with round ends (sampled as a chain of capsules).
    static Shape curve(Point from, Point control, Point to, float radius);
    // A star with `points` tips.
    static Shape star(float centreX, float centreY, float outerRadius, float innerRadius, int points,
                      float rotationDegrees = -90);

    Shape unitedWith(const Shape& other) const;
    Shape minus(const Shape& other) const;
    Shape intersectedWith(const Shape& other) const;
    // Grows (positive) or shrinks (negative) the shape by a distance; growing rounds its corners.
    Shape offset(float by) const;
    // The band of the given width centred on the outline.
    Shape ring(float width) const;
    Shape moved(float dx, float dy) const;
    // Rotation about a point, in degrees, clockwise on screen.
    Shape rotated(float degrees, Point about) const;
    // Mirror image across the vertical line x = axis.
    Shape mirrored(float axis) const;

  private:
    DistanceFunction distance_;
    Box bounds_;
};

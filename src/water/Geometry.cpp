#include "water/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace deeplight {

namespace {

void writeToStderr(const char* message)
{
    std::fprintf(stderr, "%s\n", message);
}

/// Copies poly into out unless out already is poly (clean-up in place).
void copyUnlessSame(std::span<const glm::vec2> poly, std::vector<glm::vec2>& out)
{
    if (poly.data() == out.data() && poly.size() == out.size()) {
        return;
    }
    out.assign(poly.begin(), poly.end());
}

/// Walks the ring from its first corner and, while `dropNext(i)` holds, erases the
/// corner after corner i, so that i is tested again against its new neighbour; when
/// it does not hold the walk moves on. When the erased corner is the first one the
/// ring shifts under i, which then stands past its end and the walk stops.
template <typename DropNext>
void dropWhileWalking(std::vector<glm::vec2>& ring, DropNext dropNext)
{
    std::size_t i = 0;
    while (i < ring.size()) {
        if (dropNext(i)) {
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>((i + 1) % ring.size()));
        } else {
            ++i;
        }
    }
}

/// One Sutherland–Hodgman pass: keeps the part of input on the right of (or on) the
/// directed line from → to, appending to output.
void clipAgainstEdge(glm::vec2 from, glm::vec2 to, const std::vector<glm::vec2>& input,
                     std::vector<glm::vec2>& output)
{
    const glm::vec2 dir = to - from;
    const std::size_t count = input.size();
    for (std::size_t j = 0; j < count; ++j) {
        const glm::vec2 p = input[j];
        const glm::vec2 q = input[(j + 1) % count];
        const bool pl = Geometry::IsLeftOfEdge(from, to, p);
        const bool ql = Geometry::IsLeftOfEdge(from, to, q);
        if (!pl) {
            output.push_back(p);
        }
        if (pl == ql) {
            continue;
        }
        // The crossing lies on the clip line, so the line form is what we want even
        // though p → q is a segment.
        glm::vec2 crossing;
        if (Geometry::LLInt(from, dir, p, q - p, crossing)) {
            output.push_back(crossing);
        } else {
            // The side tests and the parallel test disagree only through rounding.
            Geometry::logError(Geometry::kClipErrorMessage);
        }
    }
}

/// One gift-wrapping step: the index b after a such that no point is left of a → b.
std::size_t nextHullIndex(std::span<const glm::vec2> poly, std::size_t a)
{
    const std::size_t n = poly.size();
    // Index 0 is only the first candidate; a point on the line a → b does not replace
    // b, so among collinear candidates the first one met is kept. A copy of a is no
    // candidate: no point is ever left of a zero-length edge.
    std::size_t b = 0;
    for (std::size_t i = 1; i < n; ++i) {
        if (i != a && (a == b || poly[b] == poly[a] || Geometry::IsLeftOfEdge(poly[a], poly[b], poly[i]))) {
            b = i;
        }
    }
    // A point exactly on the line a → b but behind a is passed over by that single scan
    // and may end up left of the final edge. Rescanning from b fixes that; on input in
    // general position the first scan is already right and nothing moves.
    for (std::size_t pass = 0; pass < n; ++pass) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (i != a && poly[i] != poly[a] && Geometry::IsLeftOfEdge(poly[a], poly[b], poly[i])) {
                b = i;
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    return b;
}

}  // namespace

Geometry::LogHook Geometry::logError = &writeToStderr;

bool Geometry::IsLeftOfEdge(glm::vec2 from, glm::vec2 to, glm::vec2 pt)
{
    return (to.x - from.x) * (pt.y - from.y) - (to.y - from.y) * (pt.x - from.x) > 0.0f;
}

bool Geometry::IsColinear(glm::vec2 pt1, glm::vec2 pt2, glm::vec2 pt3, float eps)
{
    return std::abs((pt2.x - pt1.x) * (pt3.y - pt1.y) - (pt2.y - pt1.y) * (pt3.x - pt1.x)) < eps;
}

bool Geometry::IsConvexCW(std::span<const glm::vec2> poly)
{
    if (poly.size() < 3) {
        return false;
    }
    return !IsLeftOfEdge(poly[0], poly[1], poly[2]);
}

int Geometry::GetLeftIndex(std::span<const glm::vec2> poly)
{
    int left = 0;
    for (std::size_t i = 1; i < poly.size(); ++i) {
        if (poly[i].x < poly[left].x) {
            left = static_cast<int>(i);
        }
    }
    return left;
}

std::vector<glm::vec2> Geometry::ConvexHull(std::span<const glm::vec2> poly)
{
    std::vector<glm::vec2> hull;
    ConvexHull(poly, hull);
    return hull;
}

void Geometry::ConvexHull(std::span<const glm::vec2> poly, std::vector<glm::vec2>& hull)
{
    hull.clear();
    if (poly.empty()) {
        return;
    }
    const std::size_t start = static_cast<std::size_t>(GetLeftIndex(poly));
    std::size_t a = start;
    hull.push_back(poly[a]);
    for (;;) {
        a = nextHullIndex(poly, a);
        // On points in general position the walk first comes back at the start. Copies
        // of points, and rounding on nearly collinear ones, can lead it back to an
        // earlier corner instead or leave it at a copy of its own corner; stopping at
        // any point already taken keeps the hull free of repeats and at most n long.
        if (std::find(hull.begin(), hull.end(), poly[a]) != hull.end()) {
            return;
        }
        hull.push_back(poly[a]);
    }
}

std::vector<glm::vec2> Geometry::DissolveClose(std::span<const glm::vec2> poly, float epsilon)
{
    std::vector<glm::vec2> out;
    DissolveClose(poly, epsilon, out);
    return out;
}

void Geometry::DissolveClose(std::span<const glm::vec2> poly, float epsilon, std::vector<glm::vec2>& out)
{
    copyUnlessSame(poly, out);
    dropWhileWalking(out, [&](std::size_t i) {
        const glm::vec2 d = out[i] - out[(i + 1) % out.size()];
        return d.x * d.x + d.y * d.y < epsilon;
    });
}

std::vector<glm::vec2> Geometry::DissolveColinear(std::span<const glm::vec2> poly, float eps)
{
    std::vector<glm::vec2> out;
    DissolveColinear(poly, eps, out);
    return out;
}

void Geometry::DissolveColinear(std::span<const glm::vec2> poly, float eps, std::vector<glm::vec2>& out)
{
    copyUnlessSame(poly, out);
    dropWhileWalking(out, [&](std::size_t i) {
        return IsColinear(out[i], out[(i + 1) % out.size()], out[(i + 2) % out.size()], eps);
    });
}

float Geometry::PolyArea(std::span<const glm::vec2> poly)
{
    const std::size_t n = poly.size();
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        sum += poly[i].x * poly[j].y - poly[j].x * poly[i].y;
    }
    return std::abs(sum * 0.5f);
}

glm::vec2 Geometry::PolyCentroid(std::span<const glm::vec2> poly, float& area)
{
    const std::size_t n = poly.size();
    float cx = 0.0f;
    float cy = 0.0f;
    float s = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const float g = poly[i].x * poly[j].y - poly[j].x * poly[i].y;
        cx += g * (poly[i].x + poly[j].x);
        cy += g * (poly[i].y + poly[j].y);
        s += g;
    }
    area = s * 0.5f;
    if (area == 0.0f) {
        return glm::vec2(0.0f);
    }
    // Divided, not multiplied by a reciprocal: the two round differently.
    return glm::vec2(cx, cy) * 1.0f / (6.0f * area);
}

std::vector<glm::vec2> Geometry::ClipPoly(std::span<const glm::vec2> clipMask, std::span<const glm::vec2> poly)
{
    std::vector<glm::vec2> out;
    std::vector<glm::vec2> scratch;
    ClipPoly(clipMask, poly, out, scratch);
    return out;
}

void Geometry::ClipPoly(std::span<const glm::vec2> clipMask, std::span<const glm::vec2> poly,
                        std::vector<glm::vec2>& out, std::vector<glm::vec2>& scratch)
{
    const bool cw = IsConvexCW(clipMask);
    out.assign(poly.begin(), poly.end());
    scratch.clear();
    const std::size_t m = clipMask.size();
    for (std::size_t i = 0; i < m; ++i) {
        // The last pass's output becomes this pass's input; swapping keeps both buffers.
        std::swap(out, scratch);
        out.clear();
        if (scratch.empty()) {
            return;
        }
        const glm::vec2 a = clipMask[i];
        const glm::vec2 b = clipMask[(i + 1) % m];
        // Walk each edge so that the mask's interior is on its right.
        clipAgainstEdge(cw ? a : b, cw ? b : a, scratch, out);
    }
}

bool Geometry::Intersects2D(const AxisBox& b1, const AxisBox& b2)
{
    // Both boxes are flattened onto z = 0, so the z test always passes.
    const glm::vec3 min1 = b1.min();
    const glm::vec3 max1 = b1.max();
    const glm::vec3 min2 = b2.min();
    const glm::vec3 max2 = b2.max();
    return min1.x <= max2.x && max1.x >= min2.x && min1.y <= max2.y && max1.y >= min2.y;
}

bool Geometry::Contains2D(const AxisBox& bounds, glm::vec2 pt)
{
    const glm::vec3& c = bounds.centre;
    const glm::vec3& s = bounds.size;
    return pt.x <= c.x + s.x * 0.5f && pt.x >= c.x - s.x * 0.5f && pt.y <= c.y + s.y * 0.5f &&
           pt.y >= c.y - s.y * 0.5f;
}

bool Geometry::LineAABB(const AxisBox& bounds, glm::vec2 a, glm::vec2 b)
{
    if (Contains2D(bounds, a) || Contains2D(bounds, b)) {
        return true;
    }
    const glm::vec2 min = V2(bounds.min());
    const glm::vec2 max = V2(bounds.max());
    const glm::vec2 dir = b - a;
    return SSInt(a, dir, min, glm::vec2(min.x, max.y) - min) || SSInt(a, dir, min, glm::vec2(max.x, min.y) - min) ||
           SSInt(a, dir, max, glm::vec2(min.x, max.y) - max) || SSInt(a, dir, max, glm::vec2(max.x, min.y) - max);
}

bool Geometry::SSInt(glm::vec2 o1, glm::vec2 d1, glm::vec2 o2, glm::vec2 d2, glm::vec2& point)
{
    point = glm::vec2(0.0f);
    const float den = d1.y * d2.x - d1.x * d2.y;
    if (den == 0.0f) {
        return false;
    }
    // Parameter on the second segment.
    const float u = (d1.x * (o1.y - o2.y) - (o1.x - o2.x) * d1.y) / (d1.x * d2.y - d1.y * d2.x);
    if (u > 1.0f || u < 0.0f) {
        return false;
    }
    // Parameter on the first segment.
    const float t = ((o2.x - o1.x) * (-d2.y) + (o2.y - o1.y) * d2.x) / den;
    if (t < 0.0f || t > 1.0f) {
        return false;
    }
    point = o1 + d1 * t;
    return true;
}

bool Geometry::SSInt(glm::vec2 o1, glm::vec2 d1, glm::vec2 o2, glm::vec2 d2)
{
    glm::vec2 point;
    return SSInt(o1, d1, o2, d2, point);
}

bool Geometry::LLInt(glm::vec2 o1, glm::vec2 d1, glm::vec2 o2, glm::vec2 d2, glm::vec2& point)
{
    point = glm::vec2(0.0f);
    const float den = d1.y * d2.x - d1.x * d2.y;
    if (den == 0.0f) {
        return false;
    }
    const float t = ((o2.x - o1.x) * (-d2.y) + (o2.y - o1.y) * d2.x) / den;
    point = o1 + d1 * t;
    return true;
}

bool Geometry::LLInt(glm::vec2 o1, glm::vec2 d1, glm::vec2 o2, glm::vec2 d2)
{
    glm::vec2 point;
    return LLInt(o1, d1, o2, d2, point);
}

}  // namespace deeplight

#include "platform/physics/PolygonSplitter.h"

#include <algorithm>
#include <cmath>

namespace deeplight {

namespace {

constexpr float kWeldDistance = 1e-4f;     // corners closer than this are one corner (local units)
constexpr float kCollinearSine = 1e-5f;    // sine of the turn below which a corner is straight
constexpr float kMinArea2 = 1e-8f;         // twice the least area worth a collider

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

/// Turn at `b` on the way a -> b -> c, relative to the edge lengths.
bool isStraight(Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 u = b - a, v = c - b;
    const float scale = std::sqrt((u.x * u.x + u.y * u.y) * (v.x * v.x + v.y * v.y));
    return std::fabs(cross(u, v)) <= kCollinearSine * scale;
}

/// Drops repeated corners and corners in the middle of a straight run.
std::vector<Vec2> cleaned(const std::vector<Vec2>& outline) {
    std::vector<Vec2> pts;
    pts.reserve(outline.size());
    for (Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!pts.empty() && glm::length(p - pts.back()) < kWeldDistance) continue;
        pts.push_back(p);
    }
    while (pts.size() > 1 && glm::length(pts.front() - pts.back()) < kWeldDistance) pts.pop_back();
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const std::size_t n = pts.size();
            if (isStraight(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    return pts;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(b - a, p - a) >= 0.0f && cross(c - b, p - b) >= 0.0f && cross(a - c, p - c) >= 0.0f;
}

/// Ear clipping of a counter-clockwise outline into triangles of corner indices.
std::vector<std::vector<int>> triangulate(const std::vector<Vec2>& pts) {
    std::vector<int> ring(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) ring[i] = static_cast<int>(i);
    std::vector<std::vector<int>> triangles;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (cross(pts[b] - pts[a], pts[c] - pts[b]) <= 0.0f) continue;  // reflex corner
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const int q = ring[k];
                if (q == a || q == b || q == c) continue;
                if (pts[q] == pts[a] || pts[q] == pts[b] || pts[q] == pts[c]) continue;
                empty = !insideTriangle(pts[q], pts[a], pts[b], pts[c]);
            }
            if (empty) ear = i;
        }
        // A self-crossing outline can leave no ear: cut the sharpest convex
        // corner anyway so the loop ends; the pieces may overlap a little.
        if (ear == n) ear = 0;
        triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles.push_back(ring);
    return triangles;
}

/// The union of two pieces that share the edge a -> b (in `p`) and b -> a
/// (in `q`), or empty when they share no edge.
std::vector<int> joined(const std::vector<int>& p, const std::vector<int>& q) {
    const std::size_t np = p.size(), nq = q.size();
    for (std::size_t i = 0; i < np; ++i) {
        const int a = p[i], b = p[(i + 1) % np];
        for (std::size_t j = 0; j < nq; ++j) {
            if (q[j] != b || q[(j + 1) % nq] != a) continue;
            std::vector<int> out;
            for (std::size_t k = 0; k < np; ++k) out.push_back(p[(i + 1 + k) % np]);      // b ... a
            for (std::size_t k = 2; k < nq; ++k) out.push_back(q[(j + k) % nq]);          // after a ... before b
            return out;
        }
    }
    return {};
}

/// Drops straight corners; empty if the piece is not convex.
std::vector<int> convexOrEmpty(const std::vector<int>& piece, const std::vector<Vec2>& pts) {
    std::vector<int> out;
    const std::size_t n = piece.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = pts[piece[(i + n - 1) % n]], b = pts[piece[i]], c = pts[piece[(i + 1) % n]];
        if (isStraight(a, b, c)) continue;
        if (cross(b - a, c - b) < 0.0f) return {};
        out.push_back(piece[i]);
    }
    return out;
}

void mergePieces(std::vector<std::vector<int>>& pieces, const std::vector<Vec2>& pts) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                const std::vector<int> u = joined(pieces[i], pieces[j]);
                if (u.empty()) continue;
                std::vector<int> convex = convexOrEmpty(u, pts);
                if (convex.size() < 3 || convex.size() > static_cast<std::size_t>(kMaxPieceCorners)) continue;
                pieces[i] = std::move(convex);
                pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
}

void emit(const std::vector<int>& piece, const std::vector<Vec2>& pts, std::vector<ColliderShape>& out) {
    ColliderShape s;
    s.count = static_cast<int>(piece.size());
    for (std::size_t k = 0; k < piece.size(); ++k) s.points[k] = pts[piece[k]];
    out.push_back(s);
}

}  // namespace

float PolygonSplitter::signedArea2(const std::vector<Vec2>& outline) {
    float a = 0.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) a += cross(outline[i], outline[(i + 1) % outline.size()]);
    return a;
}

bool PolygonSplitter::isConvex(const std::vector<Vec2>& ccwOutline) {
    const std::size_t n = ccwOutline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = ccwOutline[(i + n - 1) % n], b = ccwOutline[i], c = ccwOutline[(i + 1) % n];
        if (cross(b - a, c - b) < 0.0f) return false;
    }
    return true;
}

bool PolygonSplitter::split(const std::vector<Vec2>& outline, std::vector<ColliderShape>& out) {
    std::vector<Vec2> pts = cleaned(outline);
    if (pts.size() < 3) return false;
    const float area2 = signedArea2(pts);
    if (std::fabs(area2) < kMinArea2) return false;
    if (area2 < 0.0f) std::reverse(pts.begin(), pts.end());

    std::vector<std::vector<int>> pieces;
    if (isConvex(pts)) {
        // A fan from corner 0: each piece shares its first and last corner with the next.
        const int n = static_cast<int>(pts.size());
        for (int start = 1; start < n - 1; start += kMaxPieceCorners - 2) {
            std::vector<int> piece{0};
            for (int k = start; k < std::min(n, start + kMaxPieceCorners - 1); ++k) piece.push_back(k);
            pieces.push_back(std::move(piece));
        }
    } else {
        pieces = triangulate(pts);
        mergePieces(pieces, pts);
    }
    for (const std::vector<int>& piece : pieces) {
        std::vector<Vec2> corners;
        for (int k : piece) corners.push_back(pts[k]);
        if (piece.size() >= 3 && std::fabs(signedArea2(corners)) >= kMinArea2) emit(piece, pts, out);
    }
    return true;
}

}  // namespace deeplight

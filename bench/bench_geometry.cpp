// Cost of one exact buoyancy step's geometry: clipping the water outline against a
// body hull, then its area and centroid.
#include "water/Geometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using deeplight::Geometry;

constexpr int kSurfaceNodes = 20;  // the water's default resolution
constexpr int kHullCorners = 8;    // largest convex piece a collider keeps

/// Clockwise water outline: up the left side, along a wavy surface, down the right side.
std::vector<glm::vec2> waterOutline()
{
    std::vector<glm::vec2> poly{{-5, -5}};
    for (int k = 0; k < kSurfaceNodes; ++k) {
        const float x = -5.0f + 10.0f * k / (kSurfaceNodes - 1);
        poly.push_back({x, 0.1f * std::sin(3.0f * x)});
    }
    poly.push_back({5, -5});
    return poly;
}

/// A regular octagon of radius 1 straddling the surface.
std::vector<glm::vec2> bodyHull()
{
    std::vector<glm::vec2> pts;
    for (int k = 0; k < kHullCorners; ++k) {
        const float a = 6.2831853f * k / kHullCorners;
        pts.push_back({0.3f + std::cos(a), 0.2f + std::sin(a)});
    }
    return Geometry::ConvexHull(pts);
}

void BM_SubmergedPartIntoBuffers(benchmark::State& state)
{
    const std::vector<glm::vec2> water = waterOutline();
    const std::vector<glm::vec2> hull = bodyHull();
    std::vector<glm::vec2> out;
    std::vector<glm::vec2> scratch;
    for (auto _ : state) {
        Geometry::ClipPoly(hull, water, out, scratch);
        float area = 0;
        benchmark::DoNotOptimize(Geometry::PolyCentroid(out, area));
        benchmark::DoNotOptimize(area);
    }
}
BENCHMARK(BM_SubmergedPartIntoBuffers);

void BM_SubmergedPartAllocating(benchmark::State& state)
{
    const std::vector<glm::vec2> water = waterOutline();
    const std::vector<glm::vec2> hull = bodyHull();
    for (auto _ : state) {
        const std::vector<glm::vec2> out = Geometry::ClipPoly(hull, water);
        float area = 0;
        benchmark::DoNotOptimize(Geometry::PolyCentroid(out, area));
        benchmark::DoNotOptimize(area);
    }
}
BENCHMARK(BM_SubmergedPartAllocating);

void BM_CleanHull(benchmark::State& state)
{
    std::vector<glm::vec2> outline;
    for (int k = 0; k < 32; ++k) {
        const float a = 6.2831853f * k / 32;
        outline.push_back({std::cos(a), 0.5f * std::sin(a)});
    }
    std::vector<glm::vec2> hull;
    for (auto _ : state) {
        Geometry::ConvexHull(outline, hull);
        Geometry::DissolveClose(hull, 0.001f, hull);
        Geometry::DissolveColinear(hull, 0.001f, hull);
        benchmark::DoNotOptimize(hull.data());
    }
}
BENCHMARK(BM_CleanHull);

}  // namespace

BENCHMARK_MAIN();

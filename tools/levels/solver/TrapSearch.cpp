#include "TrapSearch.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/GameTypes.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Input.h"
#include "player/PlayerController.h"
#include "support/LevelProof.h"
#include "support/RouteWalker.h"
#include "support/ShippedGame.h"

namespace deeplight::test {
namespace {

/// Frames she stands still after the level opens, as in the proof run.
constexpr int kLandingFrames = 30;
/// Frames she is given to come to rest where she was put.
constexpr int kSettleFrames = 20;
/// How long each way out is tried.
constexpr float kTrySec = 8.0f;

using Cell = std::pair<int, int>;  // column, row from the top

/// The map's grid: which cells hold a tile in any tile layer, and the size of a cell in world units.
struct Grid {
    int columns = 0, rows = 0;
    float cellWidth = 1.0f, cellHeight = 1.0f;
    std::vector<bool> occupied;

    bool inside(Cell c) const { return c.first >= 0 && c.second >= 0 && c.first < columns && c.second < rows; }
    bool full(Cell c) const { return !inside(c) || occupied[c.second * columns + c.first]; }
    Cell cellAt(Vec2 p) const {
        return {static_cast<int>(std::floor(p.x / cellWidth)), rows - 1 - static_cast<int>(std::floor(p.y / cellHeight))};
    }
    Vec2 centre(Cell c) const { return {(c.first + 0.5f) * cellWidth, (rows - c.second - 0.5f) * cellHeight}; }
};

bool readGrid(int number, Grid& grid, std::string& error) {
    const std::string path = kShippedContent + "/levels/level" + std::to_string(number) + ".tmj";
    std::ifstream in(path);
    const nlohmann::json map = nlohmann::json::parse(in, nullptr, false);
    if (map.is_discarded() || !map.is_object()) {
        error = path + ": cannot read the map";
        return false;
    }
    grid.columns = map.value("width", 0);
    grid.rows = map.value("height", 0);
    float pixelsPerUnit = 32.0f;
    for (const auto& p : map.value("properties", nlohmann::json::array()))
        if (p.value("name", "") == "pixelsPerUnit") pixelsPerUnit = p.value("value", 32.0f);
    grid.cellWidth = map.value("tilewidth", 32) / pixelsPerUnit;
    grid.cellHeight = map.value("tileheight", 32) / pixelsPerUnit;
    grid.occupied.assign(static_cast<std::size_t>(grid.columns * grid.rows), false);
    for (const auto& layer : map.value("layers", nlohmann::json::array())) {
        if (layer.value("type", "") != "tilelayer") continue;
        const auto data = layer.find("data");
        if (data == layer.end() || !data->is_array() || data->size() != grid.occupied.size()) {
            error = path + ": layer \"" + layer.value("name", "") + "\" is not a plain list of tiles";
            return false;
        }
        for (std::size_t i = 0; i < data->size(); ++i)
            if ((*data)[i].is_number() && (*data)[i].get<std::int64_t>() != 0) grid.occupied[i] = true;
    }
    return true;
}

/// The cells her proof run passes through, and those she stands on in it.
struct RouteCells {
    std::set<Cell> passed, stood;
};

RouteCells routeCells(int number, const Replay& proof, const Grid& grid) {
    ShippedGame game(registerGameTypes);
    std::string error;
    RouteCells cells;
    if (!enterLevel(*game.engine, number, error)) return cells;
    const std::string level = "level" + std::to_string(number);
    for (const ReplayFrame& frame : proof.frames) {
        game.engine->input().apply(frame.input);
        game.engine->advanceFrame(frame.frameSec);
        const SceneObject* her = game.engine->scenes().activeName() == level ? game.engine->activeScene()->find("Player")
                                                                             : nullptr;
        const PlayerController* controller = PlayerController::instance.get();
        if (!her || !controller) break;
        const Cell at = grid.cellAt({her->transform().position().x, her->transform().position().y});
        cells.passed.insert(at);
        if (controller->isGrounded) cells.stood.insert(at);
    }
    return cells;
}

/// Empty cells with a tile under them, reachable through empty cells from the run's cells.
std::vector<Cell> placesOpenToTheRoute(const Grid& grid, const std::set<Cell>& route) {
    std::set<Cell> seen;
    std::vector<Cell> todo;
    for (const Cell& c : route)
        if (!grid.full(c) && seen.insert(c).second) todo.push_back(c);
    std::vector<Cell> places;
    while (!todo.empty()) {
        const Cell c = todo.back();
        todo.pop_back();
        if (grid.full({c.first, c.second + 1})) places.push_back(c);
        for (const Cell& n : {Cell{c.first + 1, c.second}, Cell{c.first - 1, c.second}, Cell{c.first, c.second + 1},
                             Cell{c.first, c.second - 1}})
            if (!grid.full(n) && seen.insert(n).second) todo.push_back(n);
    }
    return places;
}

/// One way out: a leg of the route walker's, or running one way and jumping
/// each time she lands (up steps and over low walls).
struct Way {
    RouteLeg leg;
    int hopSide = 0;  ///< -1 or 1: hops that way instead of walking the leg
};

/// The ways out she tries from where she stands.
std::vector<Way> waysOut(Vec2 at) {
    std::vector<Way> ways;
    for (const float side : {-1.0f, 1.0f}) {
        RouteLeg walk;
        walk.x = at.x + 60.0f * side;
        walk.limitSec = kTrySec;
        ways.push_back({walk});
        ways.push_back({walk, static_cast<int>(side)});
        RouteLeg fight = walk;  // through a crawler in her way
        fight.attack = true;
        ways.push_back({fight});
        RouteLeg jump = walk;
        jump.jumpFrom = at.x;  // at once, where she stands
        ways.push_back({jump});
        jump.dashAfter = 10;
        ways.push_back({jump});
        RouteLeg climb = walk;
        climb.x = at.x + 2.0f * side;
        climb.wallJumps = true;
        climb.aboveY = at.y + 2.0f;
        ways.push_back({climb});
    }
    RouteLeg up;
    up.x = at.x;
    up.holdVertical = 1;
    up.free = true;
    up.aboveY = at.y + 1.5f;
    up.limitSec = kTrySec;
    ways.push_back({up});
    return ways;
}

void hop(RouteWalker& walker, int side) {
    constexpr int kHoldFrames = 24;
    int jumpFrames = 0;
    for (int frame = 0; frame < static_cast<int>(kTrySec / RouteWalker::kFrameSec); ++frame) {
        if (jumpFrames == 0 && PlayerController::instance.get() && walker.controller().isGrounded)
            jumpFrames = kHoldFrames;
        walker.key(KeyCode::RightArrow, side > 0);
        walker.key(KeyCode::LeftArrow, side < 0);
        walker.key(KeyCode::Space, jumpFrames > 1);  // let go for a frame between hops
        if (jumpFrames > 0) --jumpFrames;
        walker.step();
    }
}

enum class Outcome { kLeft, kStuck, kDied };

/// Puts her at `place` on the level as it opens and tries one way out (or, without one, only lets her settle).
Outcome tryFrom(int number, Vec2 place, const std::optional<Way>& way, const Grid& grid,
                const RouteCells& route, Vec2* settled) {
    ShippedGame game(registerGameTypes);
    std::string error;
    if (!enterLevel(*game.engine, number, error)) return Outcome::kStuck;
    RouteWalker walker(*game.engine);
    for (int i = 0; i < kLandingFrames; ++i) walker.step();
    SceneObject* her = game.engine->activeScene()->find("Player");
    if (!her || !PlayerController::instance.get()) return Outcome::kStuck;
    her->transform().setPosition2D(place);
    bool died = false, left = false;
    const int deathsBefore = game.engine->prefs().getInt(prefkeys::kDeaths);
    walker.onFrame = [&](const InputFrame&) {
        // A death may open the level again, with a new heroine: the stored count tells.
        const PlayerController* controller = PlayerController::instance.get();
        died = died || !controller || controller->death || game.engine->prefs().getInt(prefkeys::kDeaths) != deathsBefore;
        // Back where the run stood, alive: from there she can go on as it did.
        left = left || (!died && controller->isGrounded && route.stood.count(grid.cellAt(walker.heroine())));
    };
    for (int i = 0; i < kSettleFrames; ++i) walker.step();
    if (died) return Outcome::kDied;
    if (settled) *settled = walker.heroine();
    if (way && way->hopSide) hop(walker, way->hopSide);
    else if (way) walker.walk(way->leg);
    walker.step();
    return left ? Outcome::kLeft : died ? Outcome::kDied : Outcome::kStuck;
}

}  // namespace

TrapReport searchTraps(int number, const Replay& proof) {
    TrapReport report;
    Grid grid;
    if (!readGrid(number, grid, report.error)) return report;
    const RouteCells route = routeCells(number, proof, grid);
    if (route.stood.empty()) {
        report.error = "the proof run never shows her in level" + std::to_string(number);
        return report;
    }
    for (const Cell& cell : placesOpenToTheRoute(grid, route.passed)) {
        ++report.places;
        if (route.stood.count(cell)) continue;
        ++report.offRoute;
        const Vec2 place = grid.centre(cell);
        Vec2 at = place;
        const Outcome rest = tryFrom(number, place, std::nullopt, grid, route, &at);
        if (rest != Outcome::kStuck) continue;  // deadly, or she slid back onto the run by herself
        bool left = false;
        for (const Way& way : waysOut(at)) {
            if ((left = tryFrom(number, place, way, grid, route, nullptr) == Outcome::kLeft)) break;
        }
        if (!left) report.traps.push_back(place);
    }
    return report;
}

}  // namespace deeplight::test

/*
 * Turns route text into RouteLeg values and back. Reading goes line by line: the text is split at
 * its first " : ", the words before it fill the leg, and a leg whose options do not fit together
 * is refused with a reason that gains the file and line number on the way out. Writing leaves out
 * options that equal a default RouteLeg, so the struct's defaults are part of the file format.
 */
#include "support/LevelRoute.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace deeplight::test {
namespace {

bool readNumber(std::istringstream& in, float& out) { return static_cast<bool>(in >> out); }

/// Reads one option word and what follows it into `leg`; false for a word it does not know.
bool readOption(const std::string& word, std::istringstream& in, RouteLeg& leg, std::string& why) {
    float value = 0.0f;
    auto number = [&](const char* name) {
        if (readNumber(in, value)) return true;
        why = std::string("\"") + name + "\" needs a number";
        return false;
    };
    // When no number follows, the lambda sets `why` and the && skips the assignment, so the field
    // keeps its default. The comma expressions make the result true whatever the value, so "wait
    // 0" is accepted too.
    if (word == "jump") return number("jump") && (leg.jumpFrom = value, true);
    // Frame counts are cut to whole numbers: "dash 6.8" stores 6.
    if (word == "dash") return number("dash") && (leg.dashAfter = static_cast<int>(value), true);
    if (word == "hop") return number("hop") && (leg.jumpHoldFrames = static_cast<int>(value), true);
    if (word == "above") return number("above") && (leg.aboveY = value, true);
    if (word == "below") return number("below") && (leg.belowY = value, true);
    if (word == "wait") return number("wait") && (leg.waitSec = value, true);
    if (word == "limit") return number("limit") && (leg.limitSec = value, true);
    if (word == "use") return leg.pressUse = true;
    if (word == "attack") return leg.attack = true;
    if (word == "free") return leg.free = true;
    if (word == "walljumps") return leg.wallJumps = true;
    if (word == "until") return leg.untilHeight = true;
    if (word == "hold") {
        std::string which;
        in >> which;
        if (which == "up" || which == "down") return leg.holdVertical = which == "up" ? 1 : -1, true;
        why = "\"hold\" is followed by up or down";
        return false;
    }
    why = "unknown word \"" + word + "\"";
    return false;
}

bool readLeg(const std::string& line, RouteLeg& leg, std::string& why) {
    // The first " : " wins, so the description may hold more of them: "to 12 jump 9 : leap : now"
    // gives `what` = "leap : now".
    const std::size_t colon = line.find(" : ");
    if (colon == std::string::npos) {
        why = "a leg ends with \" : \" and what it does";
        return false;
    }
    leg.what = line.substr(colon + 3);
    std::istringstream in(line.substr(0, colon));
    std::string word;
    if (!(in >> word) || word != "to" || !readNumber(in, leg.x)) {
        why = "a leg starts with \"to X\"";
        return false;
    }
    while (in >> word) {
        if (!readOption(word, in, leg, why)) return false;
    }
    // RouteWalker::climb() reads aboveY without asking whether it is set, so this check is what
    // keeps such a leg from reaching it.
    if (leg.wallJumps && !leg.aboveY) {
        why = "\"walljumps\" climbs until a height: add \"above Y\"";
        return false;
    }
    if (leg.untilHeight && !leg.aboveY && !leg.belowY) {
        why = "\"until\" ends the leg at a height: add \"above Y\" or \"below Y\"";
        return false;
    }
    return true;
}

}  // namespace

namespace {

/// A number as short as it reads back the same.
std::string number(float value) {
    char text[32];
    // 12.5 fails as "12" and passes as "12.5"; a value that six decimals cannot carry falls
    // through to nine significant digits, which are enough to bring back any finite float.
    for (int decimals = 0; decimals <= 6; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        if (std::strtof(text, nullptr) == value) return text;
    }
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

std::string routeLine(const RouteLeg& leg) {
    const RouteLeg plain;
    std::string line = "to " + number(leg.x);
    if (leg.jumpFrom) line += " jump " + number(*leg.jumpFrom);
    if (leg.dashAfter) line += " dash " + std::to_string(*leg.dashAfter);
    if (leg.jumpHoldFrames != plain.jumpHoldFrames) line += " hop " + std::to_string(leg.jumpHoldFrames);
    if (leg.pressUse) line += " use";
    if (leg.attack) line += " attack";
    if (leg.holdVertical != 0) line += leg.holdVertical > 0 ? " hold up" : " hold down";
    if (leg.free) line += " free";
    if (leg.aboveY) line += " above " + number(*leg.aboveY);
    if (leg.belowY) line += " below " + number(*leg.belowY);
    if (leg.untilHeight) line += " until";
    if (leg.wallJumps) line += " walljumps";
    if (leg.waitSec != plain.waitSec) line += " wait " + number(leg.waitSec);
    if (leg.limitSec != plain.limitSec) line += " limit " + number(leg.limitSec);
    return line + " : " + leg.what;
}

bool writeLevelRoute(const std::string& path, const LevelRoute& route, std::string& error) {
    std::string head;
    {
        // The inner block closes this stream before the same file is truncated below. Only the
        // lines above the first leg are gathered, so comments between legs are not carried over; a
        // file that does not exist yet gives an empty head.
        std::ifstream in(path);
        for (std::string line; std::getline(in, line) && (line.empty() || line[0] == '#');) head += line + "\n";
    }
    std::ofstream out(path, std::ios::trunc);
    out << head;
    for (const RouteLeg& leg : route.legs) out << routeLine(leg) << "\n";
    out.close();
    // Closing first flushes the buffer, so a failure of the last write also shows in the stream's
    // state.
    if (!out) {
        error = path + ": cannot write the route";
        return false;
    }
    return true;
}

std::string shippedRouteFolder() { return std::string(DEEPLIGHT_SOURCE_DIR) + "/tools/levels/routes"; }

bool readLevelRoute(const std::string& path, LevelRoute& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the route";
        return false;
    }
    out = LevelRoute{};
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::string why;
        // The leg is appended before it is parsed, so after a failure `out` still holds the legs
        // read so far and the half-filled one.
        if (!readLeg(line, out.legs.emplace_back(), why)) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (out.legs.empty()) {
        error = path + ": the route has no legs";
        return false;
    }
    return true;
}

}  // namespace deeplight::test

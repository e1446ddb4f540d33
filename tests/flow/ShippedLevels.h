#pragma once
// The shipped levels (content/levels/levelN.tmj) and where the artefact
// letters lie in them, for the tests that walk every level.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/ShippedGame.h"

namespace deeplight::test {

/// The shipped levels' numbers, from their maps' names, in order.
inline std::vector<int> shippedLevels() {
    std::vector<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(kShippedContent + "/levels")) {
        const std::string name = entry.path().stem().string();
        if (entry.path().extension() != ".tmj" || !name.starts_with("level") || name.size() == 5) continue;
        if (name.find_first_not_of("0123456789", 5) != std::string::npos) continue;
        numbers.push_back(std::stoi(name.substr(5)));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

/// Where the 21 artefact letters lie: level -> letter (the plan in docs/levels.md).
inline const std::map<int, int> kLetterOfLevel = {{1, 1},   {2, 2},   {3, 3},   {6, 4},   {11, 5},  {15, 6},  {19, 7},
                                           {23, 8},  {27, 9},  {33, 10}, {38, 11}, {43, 12}, {47, 13}, {55, 14},
                                           {59, 15}, {66, 16}, {72, 17}, {78, 18}, {84, 19}, {91, 20}, {97, 21}};

/// The levels that start in the dark, run by her own light (docs/levels.md).
inline const std::set<int> kDarkLevels = {18, 35, 53, 69, 77, 85, 95};

}  // namespace deeplight::test

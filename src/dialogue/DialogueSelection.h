#pragma once
// The choices of a dialogue line: ordered (key, label) pairs. The key of the
// item the player picks becomes the presenter's result string.
#include <string>
#include <utility>
#include <vector>

namespace deeplight {

struct DialogueSelection {
    /// (key, label) in the order shown.
    std::vector<std::pair<std::string, std::string>> items;

    bool empty() const { return items.empty(); }
    std::size_t size() const { return items.size(); }
};

}  // namespace deeplight

#pragma once
// Pieces of the loaders' messages: where a bad value sits and what it was.
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonText.h"

namespace deeplight {

/// Where a value of a content file sits; empty parts are left out of messages.
struct ContentSpot {
    std::string file;       ///< as shown: "content/scenes/level1.json"
    std::string layer;      ///< a map layer's name
    std::string object;     ///< path of the object in its file: "Level/Exit", or a map object "Battery (id 7)"
    std::string component;  ///< registered class name
    std::string field;      ///< field name
    std::string usedBy;     ///< for a template: where it was placed ("content/scenes/level1.json, object 'B2'")
};

/// "FILE: object 'O', component 'C', field 'F': WHAT (template placed by ...)".
std::string formatContentError(const ContentSpot& spot, std::string_view what);

/// The name in `known` closest to `wrong` when it is a likely typo, else "".
std::string closestName(std::string_view wrong, const std::vector<std::string>& known);

/// " (did you mean 'X'?)" or "".
std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known);

}  // namespace deeplight

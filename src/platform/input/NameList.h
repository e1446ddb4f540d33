#pragma once
// Reading a JSON list of names (keys, pad buttons) into values, with a message
// naming the field and the entry at fault. The input map and recorded input
// frames both keep such lists.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace deeplight {

/// Reads `list`, the value of `field`, name by name: `parse` gives the value of
/// a name, or nullopt for one it does not know, and `add` takes each value in
/// order. `names` and `aName` word the messages: "must be a list of <names>",
/// "<entry> is not <aName>".
template <typename Parse, typename Add>
bool readNameList(const nlohmann::json& list, const char* field, const char* names, const char* aName, Parse parse,
                  Add add, std::string& error) {
    if (!list.is_array()) {
        error = std::string("\"") + field + "\" must be a list of " + names;
        return false;
    }
    for (const auto& item : list) {
        const auto value = item.is_string() ? parse(item.get<std::string>()) : std::nullopt;
        if (!value) {
            error = std::string("\"") + field + "\": " + describeJsonValue(item) + " is not " + aName;
            return false;
        }
        add(*value);
    }
    return true;
}

}  // namespace deeplight

#pragma once
// Custom properties of Tiled maps, layers, tilesets, tiles and objects:
// [{ "name": ..., "type": "int", "value": ... }, ...].
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace deeplight {

struct TiledProperty {
    std::string name;
    std::string type;  ///< "string", "int", "float", "bool", "color", "file", "object", "class"
    nlohmann::json value;
};

class TiledProperties {
public:
    /// Reads the "properties" of `owner` (absent: none); false with a message.
    bool read(const nlohmann::json& owner, std::string& what);
    /// Adds or replaces by name (an instance's properties over its template's).
    void merge(const TiledProperties& over);

    const std::vector<TiledProperty>& all() const { return list_; }
    const TiledProperty* find(std::string_view name) const;
    /// The named property's value when it has the wanted JSON kind; false with
    /// a message when it is there with another kind; true and unchanged when absent.
    bool getString(std::string_view name, std::string& out, std::string& what) const;
    bool getBool(std::string_view name, bool& out, std::string& what) const;
    bool getNumber(std::string_view name, double& out, std::string& what) const;
    /// A message naming the first property not in `known`, or "" when all are known.
    std::string firstUnknown(const std::vector<std::string>& known) const;

private:
    std::vector<TiledProperty> list_;
};

}  // namespace deeplight

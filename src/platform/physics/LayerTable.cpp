/*
 * Keeps the layer names and a bit matrix of which layers collide, and loads both from JSON.
 * Loading fills a separate table, names first so that ignored pairs can use them, and replaces
 * this one only when all of it was read. A failed load therefore leaves the current table as it
 * was.
 */
#include "platform/physics/LayerTable.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"

namespace deeplight {

namespace {

/// Parses a layer reference: a layer name or an index written as a number.
bool layerRef(const LayerTable& table, const nlohmann::json& j, int& out, std::string& error) {
    // Only whole JSON numbers count as indices: 3 is accepted, while 3.0 falls through to the last
    // error.
    if (j.is_number_integer()) {
        out = j.get<int>();
        if (out >= 0 && out < LayerTable::kLayerCount) return true;
        error = "layer " + std::to_string(out) + " is outside 0-31";
        return false;
    }
    if (j.is_string()) {
        // An empty string ends up as an unknown layer, because indexOf() never matches unnamed
        // layers.
        out = table.indexOf(j.get<std::string>());
        if (out >= 0) return true;
        error = "unknown layer '" + j.get<std::string>() + "'";
        return false;
    }
    error = "a layer is a name or a number";
    return false;
}

bool readNames(LayerTable& table, const nlohmann::json& layers, std::string& error) {
    if (!layers.is_object()) {
        error = "\"layers\" must map layer numbers to names";
        return false;
    }
    for (const auto& [key, value] : layers.items()) {
        int index = -1;
        try {
            std::size_t used = 0;
            index = std::stoi(key, &used);
            // stoi stops at the first character it cannot use: "3x" gives 3 with 1 of 2 characters
            // used, so the key is refused.
            if (used != key.size()) index = -1;
        } catch (const std::exception&) {
            // Text without a number and values too large for an int both throw, and share the
            // range error below.
            index = -1;
        }
        if (index < 0 || index >= LayerTable::kLayerCount) {
            error = "layer key '" + key + "' is not a number from 0 to 31";
            return false;
        }
        if (!value.is_string()) {
            error = "the name of layer " + key + " must be a string";
            return false;
        }
        const std::string name = value.get<std::string>();
        // Several layers may have an empty name, but a real name must lead to one index, or
        // lookups by name would be ambiguous.
        if (const int other = table.indexOf(name); !name.empty() && other >= 0 && other != index) {
            error = "layer name '" + name + "' is used twice (" + std::to_string(other) + " and " + key + ")";
            return false;
        }
        table.setName(index, name);
    }
    return true;
}

bool readIgnored(LayerTable& table, const nlohmann::json& ignore, std::string& error) {
    if (!ignore.is_array()) {
        error = "\"ignore\" must be a list of layer pairs";
        return false;
    }
    for (std::size_t i = 0; i < ignore.size(); ++i) {
        const nlohmann::json& pair = ignore[i];
        int a = -1, b = -1;
        if (!pair.is_array() || pair.size() != 2) {
            error = "ignore item " + std::to_string(i) + ": expected a pair [layer, layer]";
            return false;
        }
        // The || stops at the first bad layer, so `error` holds that layer's message when the item
        // number is put in front.
        if (!layerRef(table, pair[0], a, error) || !layerRef(table, pair[1], b, error)) {
            error = "ignore item " + std::to_string(i) + ": " + error;
            return false;
        }
        table.setCollides(a, b, false);
    }
    return true;
}

}  // namespace

void LayerTable::reset() {
    for (auto& n : names_) n.clear();
    names_[0] = "Default";
    // Every layer collides with every other, and with itself, until a pair is switched off.
    matrix_.fill(kAllLayers);
    sourcePath_.clear();
}

int LayerTable::indexOf(std::string_view name) const {
    // Without this test an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (names_[i] == name) return i;
    }
    return -1;
}

const std::string& LayerTable::nameOf(int layer) const {
    // Static, so the reference returned for an index out of range stays valid after the call.
    static const std::string kNone;
    return layer >= 0 && layer < kLayerCount ? names_[layer] : kNone;
}

std::uint32_t LayerTable::maskOf(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        // Unknown names add no bit. Names found at layers 0 and 3 give 1 | 8 = 9.
        if (const int i = indexOf(n); i >= 0) mask |= 1u << i;
    }
    return mask;
}

void LayerTable::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) names_[layer] = std::move(name);
}

// Writes both rows to keep the matrix symmetric: switching off 2 and 5 clears bit 5 in row 2 and
// bit 2 in row 5. Indices out of range are ignored.
void LayerTable::setCollides(int layerA, int layerB, bool on) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
    if (on) {
        matrix_[layerA] |= 1u << layerB;
        matrix_[layerB] |= 1u << layerA;
    } else {
        matrix_[layerA] &= ~(1u << layerB);
        matrix_[layerB] &= ~(1u << layerA);
    }
}

bool LayerTable::loadFromText(std::string_view text, std::string& error) {
    nlohmann::json doc;
    if (std::string reason; !parseJson(text, doc, reason)) {
        error = "not a JSON object (" + reason + ")";
        return false;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    LayerTable next;
    next.names_[0].clear();  // the file names layer 0 itself, or leaves it unnamed
    // Both sections are optional; one that is present but malformed fails the whole load.
    if (auto it = doc.find("layers"); it != doc.end() && !readNames(next, *it, error)) return false;
    if (auto it = doc.find("ignore"); it != doc.end() && !readIgnored(next, *it, error)) return false;
    *this = std::move(next);
    return true;
}

bool LayerTable::loadFromFile(const std::string& path, std::string& error) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!loadFromText(text.str(), error)) {
        error = path + ": " + error;
        return false;
    }
    // Set after loading, since a successful loadFromText() replaces the whole table, this path
    // included.
    sourcePath_ = path;
    return true;
}

}  // namespace deeplight

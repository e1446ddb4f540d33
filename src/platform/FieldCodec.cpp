/*
 * Turns JSON values into floats, vectors, colours and layer masks for component fields. Each
 * reader returns true with the result in its out parameter, or false with a message in err.
 * Numbers for vectors and colour lists pass one shared check before they are narrowed to float.
 * The colour and mask readers change out only on success, while the vector reader may leave it
 * partly written.
 */
#include "platform/FieldCodec.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace deeplight {

namespace detail {
bool isFloatValue(const nlohmann::json& j) {
    if (!j.is_number()) return false;
    // The value is judged as a double because converting one beyond float's range is undefined:
    // 1e39 is refused, as the largest float is about 3.4e38.
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max());
}

bool readFloats(const nlohmann::json& j, float* out, int count, std::string& err) {
    if (j.is_array() && static_cast<int>(j.size()) == count) {
        for (int i = 0; i < count; ++i) {
            // A bad item ends in the error below, but earlier ones are already stored: [1, "a"]
            // sets out[0] to 1 and fails.
            if (!isFloatValue(j[i])) break;
            out[i] = j[i].get<float>();
            if (i == count - 1) return true;
        }
    } else if (j.is_object()) {
        // Tiled and hand-written files also use {"x": .., "y": ..}.
        static constexpr const char* kAxes[] = {"x", "y", "z"};
        bool ok = true;
        // count may be at most 3, the length of kAxes.
        for (int i = 0; i < count && ok; ++i) {
            auto it = j.find(kAxes[i]);
            ok = it != j.end() && isFloatValue(*it);
            if (ok) out[i] = it->get<float>();
        }
        if (ok) return true;
    }
    err = count == 2 ? "expected [x, y]" : "expected [x, y, z]";
    return false;
}
}  // namespace detail

namespace {
bool parseHexColor(const std::string& s, Color& out) {
    // "#rrggbb" or Tiled's "#aarrggbb".
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
    if (*end != '\0') return false;
    const bool hasAlpha = s.size() == 9;
    // In "#80ff0000" the top byte 0x80 gives alpha 128/255, about 0.5, and red is 1; the six-digit
    // form is opaque.
    out.a = hasAlpha ? ((v >> 24) & 0xff) / 255.0f : 1.0f;
    out.r = ((v >> 16) & 0xff) / 255.0f;
    out.g = ((v >> 8) & 0xff) / 255.0f;
    out.b = (v & 0xff) / 255.0f;
    return true;
}
}  // namespace

bool FieldCodec<Color>::read(const nlohmann::json& j, FieldReadContext&, Color& out, std::string& err) {
    if (j.is_string() && parseHexColor(j.get<std::string>(), out)) return true;
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a three-item list gives an opaque colour.
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ok = ok && detail::isFloatValue(j[i]);
            if (ok) c[i] = j[i].get<float>();
        }
        if (ok) {
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
    }
    err = "expected [r, g, b(, a)] in 0..1 or \"#rrggbb\"";
    return false;
}

bool FieldCodec<LayerMask>::read(const nlohmann::json& j, FieldReadContext& ctx, LayerMask& out, std::string& err) {
    // A number is taken as the bits themselves: 5 selects layers 0 and 2.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() <= 0xffffffffull) {
        out = LayerMask(std::uint32_t(j.get<std::uint64_t>()));
        return true;
    }
    const nlohmann::json names = j.is_string() ? nlohmann::json::array({j}) : j;
    if (!names.is_array()) {
        err = "expected a layer name or a list of them (\"ground\", [\"ground\", \"wall\"])";
        return false;
    }
    LayerMask mask;
    for (const nlohmann::json& name : names) {
        const int layer = name.is_string() ? ctx.layerNumber(name.get_ref<const std::string&>()) : -1;
        // The mask has 32 bits, so a larger shift would be undefined; -1 covers both unknown names
        // and items that are not strings.
        if (layer < 0 || layer > 31) {
            err = name.is_string() ? "unknown physics layer '" + name.get<std::string>() +
                                         "' (the names are in content/layers.json)"
                                   : "expected a layer name or a list of them (\"ground\", [\"ground\", \"wall\"])";
            return false;
        }
        // Layers 3 and 5 give 8 | 32 = 40; a repeated name changes nothing.
        mask.bits |= 1u << layer;
    }
    out = mask;
    return true;
}

}  // namespace deeplight

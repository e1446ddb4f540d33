/*
 * Reads single values out of Tiled JSON with checks of presence, kind and, for integers, range.
 * The readers share one contract: false comes with a message in `what` that names the key but not
 * the file, which the caller adds. A key that is present with the wrong kind of value, null
 * included, is an error and does not fall back.
 */
#include "platform/content/TiledJson.h"

#include <cmath>

#include "platform/FieldCodec.h"
#include "platform/content/ContentMessages.h"

namespace deeplight::tiled {

bool readInt(const nlohmann::json& owner, const char* key, long long lo, long long hi, long long& out,
             std::string& what, bool required, long long fallback) {
    auto it = owner.find(key);
    if (it == owner.end()) {
        // The fallback is stored even when a required key is missing, so only the return value
        // tells the two cases apart.
        out = fallback;
        if (required) what = "'" + std::string(key) + "' is missing";
        return !required;
    }
    // Tiled writes whole numbers as integers, but hand edits may add ".0".
    const double v = it->is_number() ? it->get<double>() : std::nan("");
    // Written as a negated range test so that NaN fails too. With lo = 0 and hi = 100, 16.0 is
    // accepted as 16, while 16.5 and 101 are refused. The test must come before the cast below,
    // since converting a double outside the target's range is undefined.
    if (!it->is_number() || !(v >= double(lo) && v <= double(hi)) || v != std::trunc(v)) {
        what = "'" + std::string(key) + "' expected an integer from " + std::to_string(lo) + " to " +
               std::to_string(hi) + ", got " + describeJsonValue(*it);
        return false;
    }
    out = static_cast<long long>(v);
    return true;
}

bool readNumber(const nlohmann::json& owner, const char* key, double& out, std::string& what, bool required,
                double fallback) {
    auto it = owner.find(key);
    if (it == owner.end()) {
        out = fallback;
        if (required) what = "'" + std::string(key) + "' is missing";
        return !required;
    }
    if (!detail::isFloatValue(*it)) {
        what = "'" + std::string(key) + "' expected a number, got " + describeJsonValue(*it);
        return false;
    }
    out = it->get<double>();
    return true;
}

bool readString(const nlohmann::json& owner, const char* key, std::string& out, std::string& what) {
    auto it = owner.find(key);
    if (it == owner.end()) {
        out.clear();
        return true;
    }
    if (!it->is_string()) {
        what = "'" + std::string(key) + "' expected a string, got " + describeJsonValue(*it);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool readBool(const nlohmann::json& owner, const char* key, bool& out, std::string& what, bool fallback) {
    auto it = owner.find(key);
    if (it == owner.end()) {
        out = fallback;
        return true;
    }
    if (!it->is_boolean()) {
        what = "'" + std::string(key) + "' expected true or false, got " + describeJsonValue(*it);
        return false;
    }
    out = it->get<bool>();
    return true;
}

bool isTrue(const nlohmann::json& owner, const char* key) {
    auto it = owner.find(key);
    return it != owner.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace deeplight::tiled

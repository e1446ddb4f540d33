#pragma once
// Checked reads of the numbers and strings of Tiled files: every value comes
// from outside and may be missing, of the wrong kind or absurdly large.
#include <string>

#include <nlohmann/json.hpp>

namespace deeplight::tiled {

/// An integer in [lo, hi]; absent gives `fallback` unless `required`.
bool readInt(const nlohmann::json& owner, const char* key, long long lo, long long hi, long long& out,
             std::string& what, bool required = false, long long fallback = 0);
/// A finite number; absent gives `fallback` unless `required`.
bool readNumber(const nlohmann::json& owner, const char* key, double& out, std::string& what, bool required = false,
                double fallback = 0.0);
/// A string; absent gives "".
bool readString(const nlohmann::json& owner, const char* key, std::string& out, std::string& what);
/// A bool; absent gives `fallback`.
bool readBool(const nlohmann::json& owner, const char* key, bool& out, std::string& what, bool fallback);
/// A flag that is there and true; anything else reads as false (Tiled's
/// "point" and "ellipse" flags are only written when set).
bool isTrue(const nlohmann::json& owner, const char* key);

}  // namespace deeplight::tiled

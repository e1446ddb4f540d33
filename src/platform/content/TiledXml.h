#pragma once
// Tiled's XML formats (.tmx maps, .tsx tilesets, .tx object templates) read
// into the same JSON document Tiled writes for .tmj, .tsj and .tj, so one
// model and one set of checks serve both: whatever format a designer saves
// in, the level loader sees the same map.
//
// What the XML says is carried over as written (attributes that Tiled leaves
// out stay out, so a template instance keeps only what it overrides); CSV
// and <tile gid> data become lists of ids, base64 data stays text with its
// encoding and compression beside it, as in JSON.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace deeplight::tiled {

/// Deepest nesting of group layers and class properties read from XML.
constexpr int kMaxXmlNesting = 64;

/// Parses a .tmx, .tsx or .tx document into its JSON form; false with
/// "FILE: ..." naming `shownFile` (a line number where the XML is malformed).
bool parseTiledXml(std::string_view text, const std::string& shownFile, nlohmann::json& out, std::string& error);

/// True for the extensions of Tiled's XML formats (".tmx", ".tsx", ".tx").
bool isTiledXmlFile(std::string_view extension);

}  // namespace deeplight::tiled

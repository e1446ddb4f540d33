#pragma once
// One way in for every Tiled file, whatever format it was saved in: .tmj,
// .tsj and .tj are JSON, .tmx, .tsx and .tx are XML read into the same JSON
// form. The loaders then check one model.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace deeplight::tiled {

/// Most cells an infinite map is laid out to (the loader's limit for any map).
constexpr long long kMaxLaidOutCells = 1 << 22;

/// Parses `text`, the contents of `file`, by the file's extension, laying
/// out an infinite map's chunks (layOutInfiniteMap); false with a message
/// naming `shownFile`.
bool parseDocument(std::string_view text, const std::filesystem::path& file, const std::string& shownFile,
                   nlohmann::json& out, std::string& error);

/// An infinite map stores its tile layers as chunks around the origin. Lays
/// them out as a finite map over the chunks' bounds: each tile layer gets the
/// whole grid as plain ids and an offset that keeps every tile where Tiled
/// shows it; objects keep their positions. At most `maxCells` cells; false
/// with a message. A finite map is left as it is.
bool layOutInfiniteMap(nlohmann::json& map, long long maxCells, std::string& what);

}  // namespace deeplight::tiled

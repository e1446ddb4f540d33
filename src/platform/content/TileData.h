#pragma once
// The tile ids of a tile layer or chunk as Tiled stores them: a list of ids
// (CSV in the editor), or base64 text of little-endian 32-bit ids, raw or
// compressed with zlib, gzip or zstd. Everything comes from outside: sizes
// are checked before anything is inflated, so a small file cannot claim a
// huge layer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace deeplight::tiled {

/// Standard base64 (line breaks and spaces ignored, as Tiled's XML indents
/// it); false on any other character.
bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out);

/// True for the compressions Tiled writes that are read; false with a message.
bool knownCompression(std::string_view compression, std::string& what);

/// Inflates `in` compressed by `compression` ("zlib", "gzip" or "zstd") into
/// exactly `expectedBytes` bytes; false with a message when the method is
/// unknown, the data is damaged or it inflates to another size.
bool decompress(const std::vector<std::uint8_t>& in, std::string_view compression, std::size_t expectedBytes,
                std::vector<std::uint8_t>& out, std::string& what);

/// The `cells` tile ids held by `owner` (a tile layer or a chunk of one):
/// its "data" as a list, or base64 text with the layer's `encoding` and
/// `compression`. False with a message.
bool decodeTileData(const nlohmann::json& owner, std::string_view encoding, std::string_view compression,
                    std::size_t cells, std::vector<std::uint32_t>& gids, std::string& what);

}  // namespace deeplight::tiled

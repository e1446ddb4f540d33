/*
 * Turns the stored data of a tile layer into one 32-bit id per cell. A JSON list is checked and
 * copied directly; text goes through base64 decoding, then decompression if the layer names one,
 * then assembly of four bytes into each id. The expected size follows from the cell count and is
 * enforced on each of these paths. On failure the output may be partly filled, so callers must go
 * by the result.
 */
#include "platform/content/TileData.h"

#include <nlohmann/json.hpp>
#include <zlib.h>
#include <zstd.h>

#include "platform/content/ContentMessages.h"

namespace deeplight::tiled {

namespace {

using Json = nlohmann::json;

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

/// zlib and gzip streams both: inflate's automatic header detection.
bool inflateZlibOrGzip(const std::vector<std::uint8_t>& in, std::size_t expected, std::vector<std::uint8_t>& out) {
    z_stream stream{};
    // 15 is zlib's largest window, so streams written with a smaller one are read too.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
    out.resize(expected + 1);  // one byte more shows a stream that inflates past the layer
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = uInt(in.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    // Z_FINISH asks for the whole stream in one call; a stream that is cut short or does not fit
    // the buffer does not give Z_STREAM_END.
    const int result = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    out.resize(produced);
    // Both tests are needed: with 16 bytes expected, a 17-byte stream still ends properly in the
    // 17-byte buffer, and only its size gives it away.
    return result == Z_STREAM_END && produced == expected;
}

bool inflateZstd(const std::vector<std::uint8_t>& in, std::size_t expected, std::vector<std::uint8_t>& out) {
    // The spare byte serves as in the zlib case: one byte too many fails the size comparison, and
    // anything longer makes ZSTD_decompress report an error.
    out.resize(expected + 1);
    const std::size_t produced = ZSTD_decompress(out.data(), out.size(), in.data(), in.size());
    if (ZSTD_isError(produced)) return false;
    out.resize(produced);
    return produced == expected;
}

}  // namespace

bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=' || c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
        const int v = base64Value(c);
        if (v < 0) return false;
        // Each character adds six bits at the bottom. For "TW" (19, 22) the buffer is 1238 with 12
        // bits; shifting right by 4 gives 77, the byte 'M', and 4 bits wait for the next
        // character. Older bits above them are masked off or fall off the top.
        buffer = (buffer << 6) | std::uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(std::uint8_t((buffer >> bits) & 0xff));
        }
    }
    // Fewer than eight bits can be left over here, and they are dropped.
    return true;
}

bool knownCompression(std::string_view compression, std::string& what) {
    if (compression == "zlib" || compression == "gzip" || compression == "zstd") return true;
    what = "tile data compressed with '" + std::string(compression) +
           "' is not read (zlib, gzip and zstd are; or choose CSV or uncompressed Base64)";
    return false;
}

bool decompress(const std::vector<std::uint8_t>& in, std::string_view compression, std::size_t expectedBytes,
                std::vector<std::uint8_t>& out, std::string& what) {
    if (!knownCompression(compression, what)) return false;
    const bool ok = compression == "zstd" ? inflateZstd(in, expectedBytes, out)
                                          : inflateZlibOrGzip(in, expectedBytes, out);
    if (!ok) what = "the tile layer's " + std::string(compression) + " data is damaged or has the wrong length";
    return ok;
}

bool decodeTileData(const Json& owner, std::string_view encoding, std::string_view compression, std::size_t cells,
                    std::vector<std::uint32_t>& gids, std::string& what) {
    auto data = owner.find("data");
    if (data == owner.end()) {
        what = "the tile layer has no 'data'";
        return false;
    }
    if (data->is_array()) {
        // Compared before gids is resized, so the list must really hold as many tiles as the layer
        // claims.
        if (data->size() != cells) {
            what = "the tile layer has " + std::to_string(data->size()) + " tiles for " + std::to_string(cells) +
                   " cells";
            return false;
        }
        gids.resize(cells);
        for (std::size_t i = 0; i < cells; ++i) {
            const Json& v = (*data)[i];
            // Negative numbers and fractions are not unsigned in the parsed JSON. The range is
            // tested at 64 bits, since 4294967296 would become 0 when narrowed.
            if (!v.is_number_unsigned() || v.get<std::uint64_t>() > 0xffffffffull) {
                what = "tile " + std::to_string(i) + " expected a tile id, got " + describeJsonValue(v);
                return false;
            }
            gids[i] = std::uint32_t(v.get<std::uint64_t>());
        }
        return true;
    }
    if (!data->is_string() || encoding != "base64") {
        what = "the tile layer's 'data' must be a list of tile ids or base64 text";
        return false;
    }
    // Refused before decoding, so that the message names the compression and not damaged data.
    if (!compression.empty() && !knownCompression(compression, what)) return false;
    std::vector<std::uint8_t> bytes;
    if (!decodeBase64(data->get_ref<const std::string&>(), bytes)) {
        what = "the tile layer's base64 data is damaged";
        return false;
    }
    if (!compression.empty()) {
        std::vector<std::uint8_t> inflated;
        // Four bytes per id: a layer of 10 by 10 cells must inflate to exactly 400 bytes.
        if (!decompress(bytes, compression, cells * 4, inflated, what)) return false;
        bytes.swap(inflated);
    }
    // Decompressed data already has this size; for raw data this is the check that keeps the
    // indexing below within bounds.
    if (bytes.size() != cells * 4) {
        what = "the tile layer's base64 data is damaged or has the wrong length";
        return false;
    }
    gids.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        // Shifts give the same id on a host of either byte order: bytes 05 00 00 80 become
        // 0x80000005. Each byte is widened first, so that the top one is not shifted into the sign
        // of an int.
        gids[i] = std::uint32_t(bytes[4 * i]) | std::uint32_t(bytes[4 * i + 1]) << 8 |
                  std::uint32_t(bytes[4 * i + 2]) << 16 | std::uint32_t(bytes[4 * i + 3]) << 24;
    }
    return true;
}

}  // namespace deeplight::tiled

#pragma once
// The size a PNG file claims, read from its header before anything is decoded,
// so a tiny file that claims a huge picture is refused at once.
#include <optional>
#include <string>

namespace deeplight {

struct PngSize {
    long width = 0;   ///< pixels, as the header says
    long height = 0;  ///< pixels, as the header says
};

/// Widest or tallest picture the game loads; the largest shipped one is far below.
constexpr long kMaxPictureSidePx = 8192;

/// The width and height in the header of the PNG file `file`; nothing, with
/// `error` ("not a PNG picture", "cannot be read"), when it has no such header.
std::optional<PngSize> readPngSize(const std::string& file, std::string& error);

/// "" when a picture of this size may be loaded, else why not.
std::string pictureSizeProblem(const PngSize& size);

}  // namespace deeplight

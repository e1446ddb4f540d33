/*
 * Checks the first 24 bytes of a file and takes the picture's size from them, leaving the pixel
 * data unread. A separate test compares that size with the game's limit.
 */
#include "app/sdl/PngHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace deeplight {
namespace {

// Signature, then the first chunk, which must be IHDR: length, type, width, height.
constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Eight signature bytes and a four-byte chunk length come before the type; the width follows the
// four type bytes.
constexpr std::size_t kTypeAt = 12;
constexpr std::size_t kWidthAt = 16;
constexpr std::size_t kHeightAt = 20;
constexpr std::size_t kHeaderBytes = 24;

// Widening before the shift avoids signed overflow for a high first byte. Bytes 00 00 07 80 give 7
// * 256 + 128 = 1920.
std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

}  // namespace

std::optional<PngSize> readPngSize(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, kHeaderBytes> head{};
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // The count is tested first, so a short file is refused.
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        std::memcmp(head.data(), kSignature.data(), kSignature.size()) != 0 ||
        std::memcmp(head.data() + kTypeAt, "IHDR", 4) != 0) {
        error = "not a PNG picture";
        return std::nullopt;
    }
    return PngSize{static_cast<long>(bigEndian(head.data() + kWidthAt)),
                   static_cast<long>(bigEndian(head.data() + kHeightAt))};
}

std::string pictureSizeProblem(const PngSize& size) {
    // Exactly 8192 on a side still passes.
    if (size.width <= kMaxPictureSidePx && size.height <= kMaxPictureSidePx) return {};
    return "the picture claims " + std::to_string(size.width) + "x" + std::to_string(size.height) +
           " pixels, more than the " + std::to_string(kMaxPictureSidePx) + " a side the game loads";
}

}  // namespace deeplight

#pragma once
// An image of the UI: a sprite tinted by a colour, optionally filled only
// in part (a bar, a radial timer), fitted to its layout box.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ComponentDecl.h"
#include "platform/render/EnumNames.h"
#include "platform/ui/Rect2D.h"

namespace deeplight {

/// How a part-filled image shows its fill amount.
enum class FillMethod : std::uint8_t {
    None,        ///< the whole image, the fill amount is ignored
    Horizontal,  ///< from the left edge (from the right when reversed)
    Vertical,    ///< from the bottom edge (from the top when reversed)
    Radial,      ///< a sweep from twelve o'clock, clockwise (anticlockwise when reversed)
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array<std::string_view, 4> kNames = {"None", "Horizontal", "Vertical", "Radial"};
};

/// Triangles to draw an image with: positions in the box's units (y up) and
/// texture coordinates with (0, 0) at the picture's top-left corner.
struct ImageGeometry {
    std::vector<Vec2> positions;  ///< three per triangle
    std::vector<Vec2> uvs;        ///< one per position
    void clear() {
        positions.clear();
        uvs.clear();
    }
};

class UIImage : public Component {
public:
    SpriteId sprite;                         ///< the picture; none draws a plain rectangle of the colour
    Color color{1.0f, 1.0f, 1.0f, 1.0f};     ///< tint and opacity
    FillMethod fillMethod = FillMethod::None;
    bool fillReversed = false;               ///< fill from the other end, or anticlockwise
    bool preserveAspect = false;             ///< fit the picture's proportions inside the box instead of stretching it
    /// Nine-slice border, picture pixels: with the whole image shown (no fill),
    /// corners this big keep their size (a picture pixel per reference pixel,
    /// at most half the box), the edges between stretch along, the middle both
    /// ways, so one framed picture suits buttons of every size. 0: stretched whole.
    float sliceBorderPx = 0.0f;

    /// 0 empty .. 1 full; any value set or read from a file is clamped to [0, 1].
    float fillAmount() const;
    void setFillAmount(float amount);

    /// The box the picture covers: the layout box, or with preserveAspect the
    /// largest box of the picture's proportions centred in it.
    Rect2D pictureRect(const Rect2D& box, Vec2 spritePixels) const;
    /// Triangles that draw the visible part of the image in `box`.
    void buildGeometry(const Rect2D& box, Vec2 spritePixels, ImageGeometry& out) const;

    static void describe(TypeBuilder<UIImage>& t);

private:
    void addRadial(const Rect2D& rect, float amount, ImageGeometry& out) const;
    void addSliced(const Rect2D& rect, Vec2 spritePixels, ImageGeometry& out) const;
    float fillAmount_ = 1.0f;
};

}  // namespace deeplight

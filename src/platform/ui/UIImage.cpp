#include "platform/ui/UIImage.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiFieldCodecs.h"

#include <algorithm>
#include <cmath>

namespace deeplight {

namespace {

// Corners of the box seen from its centre, as angles from twelve o'clock.
constexpr float kFirstCornerRad = kPi / 4.0f;
constexpr float kQuarterTurnRad = kPi / 2.0f;
constexpr float kFullTurnRad = 2.0f * kPi;

Vec2 pointAt(const Rect2D& r, Vec2 fraction) { return r.min + fraction * r.size; }
Vec2 uvAt(Vec2 fraction) { return {fraction.x, 1.0f - fraction.y}; }

void addTriangle(const Rect2D& r, Vec2 a, Vec2 b, Vec2 c, ImageGeometry& out) {
    for (Vec2 f : {a, b, c}) {
        out.positions.push_back(pointAt(r, f));
        out.uvs.push_back(uvAt(f));
    }
}

// The part of the box between two fractions of it (x, y up).
void addQuad(const Rect2D& r, Vec2 lo, Vec2 hi, ImageGeometry& out) {
    addTriangle(r, lo, {hi.x, lo.y}, hi, out);
    addTriangle(r, lo, hi, {lo.x, hi.y}, out);
}

// The part of the box between two corners in box units, showing the picture between two corners in its fractions.
void addMappedQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, ImageGeometry& out) {
    const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    const Vec2 uvs[4] = {uvLo, {uvHi.x, uvLo.y}, uvHi, {uvLo.x, uvHi.y}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        out.positions.push_back(corners[i]);
        out.uvs.push_back(uvAt(uvs[i]));
    }
}

// Where a ray from the centre at this angle leaves the box, as a fraction of it.
Vec2 edgeAt(float angleRad, float turn) {
    const Vec2 dir{turn * std::sin(angleRad), std::cos(angleRad)};
    const float reach = std::max(std::fabs(dir.x), std::fabs(dir.y));
    return Vec2(0.5f) + 0.5f * dir / reach;
}

}  // namespace

float UIImage::fillAmount() const { return std::isfinite(fillAmount_) ? std::clamp(fillAmount_, 0.0f, 1.0f) : 0.0f; }

void UIImage::setFillAmount(float amount) {
    fillAmount_ = amount;
    fillAmount_ = fillAmount();
}

Rect2D UIImage::pictureRect(const Rect2D& box, Vec2 spritePixels) const {
    if (!preserveAspect || spritePixels.x <= 0.0f || spritePixels.y <= 0.0f) return box;
    const float scale = std::min(box.size.x / spritePixels.x, box.size.y / spritePixels.y);
    const Vec2 size = spritePixels * scale;
    return Rect2D{box.center() - size * 0.5f, size};
}

void UIImage::buildGeometry(const Rect2D& box, Vec2 spritePixels, ImageGeometry& out) const {
    out.clear();
    const Rect2D r = pictureRect(box, spritePixels);
    const float a = fillAmount();
    switch (fillMethod) {
    case FillMethod::None:
        if (sliceBorderPx > 0.0f && spritePixels.x > 0.0f && spritePixels.y > 0.0f)
            addSliced(r, spritePixels, out);
        else
            addQuad(r, {0.0f, 0.0f}, {1.0f, 1.0f}, out);
        break;
    case FillMethod::Horizontal:
        if (a > 0.0f) addQuad(r, {fillReversed ? 1.0f - a : 0.0f, 0.0f}, {fillReversed ? 1.0f : a, 1.0f}, out);
        break;
    case FillMethod::Vertical:
        if (a > 0.0f) addQuad(r, {0.0f, fillReversed ? 1.0f - a : 0.0f}, {1.0f, fillReversed ? 1.0f : a}, out);
        break;
    case FillMethod::Radial:
        if (a > 0.0f) addRadial(r, a, out);
        break;
    }
}

void UIImage::addRadial(const Rect2D& r, float amount, ImageGeometry& out) const {
    // A fan from the centre through every box corner the sweep passes.
    const float turn = fillReversed ? -1.0f : 1.0f;
    const float sweep = amount * kFullTurnRad;
    const Vec2 centre{0.5f, 0.5f};
    float from = 0.0f;
    for (float corner = kFirstCornerRad; from < sweep; corner += kQuarterTurnRad) {
        const float to = std::min(corner, sweep);
        addTriangle(r, centre, edgeAt(from, turn), edgeAt(to, turn), out);
        from = to;
    }
}

void UIImage::addSliced(const Rect2D& r, Vec2 spritePixels, ImageGeometry& out) const {
    // Three columns and rows; a border wider than half the box or the picture shrinks to fit.
    const Vec2 border{std::min({sliceBorderPx, r.size.x * 0.5f, spritePixels.x * 0.5f}),
                      std::min({sliceBorderPx, r.size.y * 0.5f, spritePixels.y * 0.5f})};
    const float xs[4] = {r.min.x, r.min.x + border.x, r.max().x - border.x, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + border.y, r.max().y - border.y, r.max().y};
    const Vec2 f = border / spritePixels;
    const float us[4] = {0.0f, f.x, 1.0f - f.x, 1.0f};
    const float vs[4] = {0.0f, f.y, 1.0f - f.y, 1.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (xs[col + 1] > xs[col] && ys[row + 1] > ys[row])
                addMappedQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                              {us[col + 1], vs[row + 1]}, out);
}

void UIImage::describe(TypeBuilder<UIImage>& t) {
    t.field("sprite", &UIImage::sprite)
        .field("color", &UIImage::color)
        .field("fillMethod", &UIImage::fillMethod)
        .field("fillReversed", &UIImage::fillReversed)
        .field("fillAmount", &UIImage::fillAmount_)
        .field("preserveAspect", &UIImage::preserveAspect)
        .field("sliceBorderPx", &UIImage::sliceBorderPx)
        .operation("SetFillAmount", &UIImage::setFillAmount);
}

}  // namespace deeplight

#pragma once
// The holder of the light bar's image: the bar registers its UI image
// class-wide, and anyone sets or reads its fill and colour through it.
#include "platform/ComponentDecl.h"
#include "platform/Math.h"

namespace deeplight {

class UIImage;

class swiatloBar : public Component {
public:
    /// The bar's fill image, of the bar that woke last; none once it is gone.
    static Ref<UIImage> HealthBarImage;

    /// Sets the fill, clamped to 0 … 1; nothing without a bar.
    static void SetHealthBarValue(float value);
    /// The fill, 0 … 1; 0 without a bar.
    static float GetHealthBarValue();
    /// Tints the bar; nothing without a bar.
    static void SetHealthBarColor(Color healthColor);

    /// Registers its own image. Done on waking rather than at start, so that
    /// the level manager's start, whichever starts first, finds this bar and
    /// not the last level's (gone) one.
    void awake() override;
    static void describe(TypeBuilder<swiatloBar>& t);
};

}  // namespace deeplight

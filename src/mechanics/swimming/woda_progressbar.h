#pragma once
// The air bar's fill image. The bar registers its image class-wide (one bar
// per scene) and the swimming zones set and read its fill through it.
#include "platform/ComponentDecl.h"
#include "platform/Math.h"

namespace deeplight {

class UIImage;

class woda_progressbar : public Component {
public:
    /// The bar's fill image, of the bar that woke last; none once it is gone.
    static Ref<UIImage> HealthBarImage;
    /// Sets the fill (0 empty, 1 full; the image clamps it); nothing without a bar.
    static void SetHealthBarValue(float value);
    /// The fill, 0 … 1; 0 without a bar.
    static float GetHealthBarValue();
    /// Tints the bar; nothing without a bar.
    static void SetHealthBarColor(Color healthColor);
    /// Registers its image on waking rather than at start, so that a zone
    /// starting first already finds this scene's bar.
    void awake() override;
    static void describe(TypeBuilder<woda_progressbar>& t);
};

}  // namespace deeplight

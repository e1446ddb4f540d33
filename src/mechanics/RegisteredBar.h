#pragma once
// A bar of the HUD that registers its fill image class-wide when it wakes
// (one bar of its kind a scene): the air bar and the light bar. Whoever fills
// the bar reaches it through its class, and finds nothing once it is gone.
#include "platform/ComponentDecl.h"
#include "platform/Math.h"

namespace deeplight {

class UIImage;

/// The fill of `image`'s bar; they do nothing (read 0) without one.
void setBarFill(const Ref<UIImage>& image, float value);
float barFill(const Ref<UIImage>& image);
void setBarColor(const Ref<UIImage>& image, Color color);
/// The UI image on `object`, none without one.
Ref<UIImage> barImageOf(SceneObject& object);

/// `Bar` is the bar's own class (each kind keeps its own registration).
template <class Bar>
class RegisteredBar : public Component {
public:
    /// The bar's fill image, of the bar that woke last; none once it is gone.
    static inline Ref<UIImage> HealthBarImage;

    /// Sets the fill (0 empty, 1 full; the image clamps it); nothing without a bar.
    static void SetHealthBarValue(float value) { setBarFill(HealthBarImage, value); }
    /// The fill, 0 … 1; 0 without a bar.
    static float GetHealthBarValue() { return barFill(HealthBarImage); }
    /// Tints the bar; nothing without a bar.
    static void SetHealthBarColor(Color healthColor) { setBarColor(HealthBarImage, healthColor); }

    /// Registers its image on waking rather than at start, so that whoever
    /// starts first (a swimming zone, the level manager) finds this scene's
    /// bar and not the last scene's, gone.
    void awake() override { HealthBarImage = barImageOf(object()); }
};

}  // namespace deeplight

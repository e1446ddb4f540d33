/*
 * Does the image work of the bar template out of line, so the header needs only a forward
 * declaration of the image type; each call resolves the reference afresh.
 */
#include "mechanics/RegisteredBar.h"

#include "platform/SceneObject.h"
#include "platform/ui/UIImage.h"

namespace deeplight {

void setBarFill(const Ref<UIImage>& image, float value) {
    if (UIImage* i = image.get()) i->setFillAmount(value);
}

float barFill(const Ref<UIImage>& image) {
    const UIImage* i = image.get();
    return i ? i->fillAmount() : 0.0f;
}

void setBarColor(const Ref<UIImage>& image, Color color) {
    if (UIImage* i = image.get()) i->color = color;
}

Ref<UIImage> barImageOf(SceneObject& object) { return object.getComponent<UIImage>(); }

}  // namespace deeplight

#include "mechanics/fittings/swiatloBar.h"
#include "platform/ComponentRegistry.h"

#include "platform/ui/UIImage.h"

namespace deeplight {

Ref<UIImage> swiatloBar::HealthBarImage;

void swiatloBar::SetHealthBarValue(float value) {
    if (UIImage* image = HealthBarImage.get()) image->setFillAmount(value);
}

float swiatloBar::GetHealthBarValue() {
    const UIImage* image = HealthBarImage.get();
    return image ? image->fillAmount() : 0.0f;
}

void swiatloBar::SetHealthBarColor(Color healthColor) {
    if (UIImage* image = HealthBarImage.get()) image->color = healthColor;
}

void swiatloBar::awake() { HealthBarImage = object().getComponent<UIImage>(); }

void swiatloBar::describe(TypeBuilder<swiatloBar>&) {}

}  // namespace deeplight

#include "mechanics/swimming/woda_progressbar.h"
#include "platform/ComponentRegistry.h"

#include "platform/ui/UIImage.h"

namespace deeplight {

Ref<UIImage> woda_progressbar::HealthBarImage;

void woda_progressbar::SetHealthBarValue(float value) {
    if (UIImage* image = HealthBarImage.get()) image->setFillAmount(value);
}

float woda_progressbar::GetHealthBarValue() {
    const UIImage* image = HealthBarImage.get();
    return image ? image->fillAmount() : 0.0f;
}

void woda_progressbar::SetHealthBarColor(Color healthColor) {
    if (UIImage* image = HealthBarImage.get()) image->color = healthColor;
}

void woda_progressbar::awake() { HealthBarImage = object().getComponent<UIImage>(); }

void woda_progressbar::describe(TypeBuilder<woda_progressbar>&) {}

}  // namespace deeplight

#pragma once
// Water for the alternate heroine (`HeroController`), whose swimming is a
// flag of her own that the swimming zone does not drive: while she is in
// the area she swims (her `water` flag, a slow fall), and leaving gives her
// land movement and her own gravity back.
#include "platform/ComponentDecl.h"

namespace deeplight {

class HeroWaterArea : public Component {
public:
    float gravityScale = 0.1f;  ///< her gravity scale in the water

    void onTriggerEnter(const Contact& contact) override;
    void onTriggerExit(const Contact& contact) override;
    static void describe(TypeBuilder<HeroWaterArea>& t);

private:
    float landGravityScale_ = 1.0f;
};

}  // namespace deeplight

#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Lowers the target's opacity from 255 to 0.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);
    void update(float progress) override;
};

} // namespace pk

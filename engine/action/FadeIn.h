#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Raises the target's opacity from 0 to 255.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);
    void update(float progress) override;
};

} // namespace pk

#pragma once

#include "engine/action/ActionInstant.h"

namespace pk {

// Sets the target's horizontal flip.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    void update(float progress) override;

protected:
    bool m_flip = false;
};

} // namespace pk

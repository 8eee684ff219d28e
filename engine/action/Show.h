#pragma once

#include "engine/action/ActionInstant.h"

namespace pk {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float progress) override;
};

} // namespace pk

#pragma once

#include "engine/action/ActionInstant.h"

namespace pk {

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float progress) override;
};

} // namespace pk

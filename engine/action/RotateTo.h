#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float m_end = 0;
    float m_start = 0;
    float m_delta = 0;
};

} // namespace pk

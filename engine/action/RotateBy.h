#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Turns the target by an angle (degrees, clockwise positive).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float m_delta = 0;
    float m_start = 0;
};

} // namespace pk

#pragma once

#include "engine/action/Action.h"

namespace pk {

// An action with a known length (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    FiniteTimeAction() = default;

    float m_duration = 0;
};

} // namespace pk

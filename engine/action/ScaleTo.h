/*
 * Declares a scaling action with absolute end values; the start values are read from the target
 * when it starts, so create() needs only the end.
 */
#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Scales the target to the given factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
};

} // namespace pk

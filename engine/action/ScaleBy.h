#pragma once

#include "engine/action/ActionInterval.h"

namespace pk {

// Multiplies the target's scale by the given factors.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float m_factorX = 1, m_factorY = 1;
    float m_startX = 1, m_startY = 1;
};

} // namespace pk

#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace pk {

// Moves the target in a straight line to a position in its parent's space.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Point m_end;
    Point m_start;
};

} // namespace pk

#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace pk {

// Moves the target by an offset from wherever it is when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Point m_delta;
    Point m_start;
};

} // namespace pk

#pragma once

#include "engine/action/ActionInstant.h"
#include "engine/base/Geometry.h"

namespace pk {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float progress) override;

protected:
    Point m_position;
};

} // namespace pk

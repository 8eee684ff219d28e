#pragma once

#include "engine/scene/Node.h"

namespace pk {

// The root of what the director shows: the size of the design area, at the origin, with its
// anchor ignored for positioning.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace pk

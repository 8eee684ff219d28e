#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace pk {

class Node;

// What a finger can press on the running screen, named by the tag paths scripts use: menu items
// (enabled, in an enabled menu), edit boxes and small tagged pictures (the characters a screen
// hears touches on), each shown and on screen, in drawing order.
class NodeHit {
public:
    struct Target {
        Node* node = nullptr;
        std::string path;
        // Menu items and edit boxes; a tagged picture only may be pressable.
        bool control = false;
    };

    // Every target of the running scene (the incoming one during a transition).
    static std::vector<Target> targets();
    // The topmost target under `designPoint` (controls before pictures), or none (path "").
    static Target at(Point designPoint);
    // The shortest tag path that finds `node` again from the running scene, or "" when none does.
    static std::string pathOf(const Node* node);
    static Rect worldBox(const Node* node);
};

} // namespace pk

#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace pk {

class Node;

// A node named by a path of tags, "63/50": each tag is looked up depth-first below the node the
// previous one found, starting at the running scene, because screens reuse tags between a menu and
// its item. Scripts and screen tests find, check and press nodes through it.
class TagPath {
public:
    // "63/50" -> {63, 50}; false for an empty path, an empty part or a part that is not an int.
    static bool parse(const std::string& text, TagPath& out);

    const std::vector<int>& tags() const { return m_tags; }
    std::string text() const;

    // Below `root`, or below the running scene (the incoming one during a transition) when null.
    Node* find(const Node* root = nullptr) const;

    // The node and every parent are visible.
    static bool isShown(const Node* node);
    // A menu item that is enabled inside an enabled menu; a node without an enabled state
    // (anything but a menu item, a menu or an edit box) counts as enabled.
    static bool isEnabled(const Node* node);
    // The text a label, character-map label or edit box shows; false for other nodes.
    static bool textOf(const Node* node, std::string& out);
    // Where a finger presses the node: the centre of its box, in design points.
    static Point pressPoint(const Node* node);

    // Finds the node and checks that a finger can press it; "" when it can, else why not
    // ("no node 63/50", "node 63/50 is hidden", "node 63/50 is disabled").
    std::string pressable(Point& at) const;

    // The class name of the running screen: the first layer of the running scene that is not one
    // of the engine's own, else the scene's own class ("" with no scene).
    static std::string runningScreen();
    // `typeid` name without namespaces: "app::DemoLayer" -> "DemoLayer".
    static std::string className(const Node& node);

private:
    std::vector<int> m_tags;
};

} // namespace pk

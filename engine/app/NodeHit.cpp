/*
 * Finds what can be pressed on the running scene and gives each such node a tag path that leads
 * back to it. TagPath itself is the judge: pathOf keeps a candidate only when TagPath::find
 * returns the very same node, and collect drops nodes for which no candidate does. targets walks
 * the tree afresh on each call, and at searches that list from its end. The node pointers in a
 * Target are plain ones, so use them before the tree changes.
 */
#include "engine/app/NodeHit.h"

#include "engine/app/TagPath.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>

namespace pk {

namespace {

// Pictures larger than this share of the design area are backdrops, not something to press.
constexpr float kMaxPictureShare = 0.25f;

// Returns null when no scene is running; targets tests for that.
const Node* runningRoot() {
    Scene* scene = Director::sharedDirector()->getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(scene); transition && transition->getInScene()) {
        return transition->getInScene();
    }
    return scene;
}

// Adds a node before its descendants, and siblings by rising z order, so later entries lie on top.
// An invisible node hides its whole subtree, and the root itself is not added.
void collect(Node* node, std::vector<NodeHit::Target>& out, const Rect& screen) {
    if (!node->isVisible()) {
        return;
    }
    std::vector<Node*> children = node->getChildren();
    // Sorts a copy, and stably: siblings of equal z keep their order in the child list.
    std::stable_sort(children.begin(), children.end(),
                     [](const Node* a, const Node* b) { return a->getZOrder() < b->getZOrder(); });
    for (Node* child : children) {
        bool tagged = child->getTag() != kNodeTagInvalid;
        bool control = dynamic_cast<MenuItem*>(child) || dynamic_cast<EditBox*>(child);
        bool picture = !control && tagged && dynamic_cast<Sprite*>(child);
        if ((control || picture) && tagged && TagPath::isEnabled(child)) {
            Rect box = NodeHit::worldBox(child);
            bool onScreen = box.size.width > 0 && box.size.height > 0 && box.intersectsRect(screen);
            // On a 960 by 640 design the limit is 153600, so a 480 by 320 picture still passes.
            bool small =
                box.size.width * box.size.height <= kMaxPictureShare * screen.size.width * screen.size.height;
            if (onScreen && (control || small)) {
                std::string path = NodeHit::pathOf(child);
                if (!path.empty()) {
                    out.push_back({child, path, control});
                }
            }
        }
        collect(child, out, screen);
    }
}

} // namespace

Rect NodeHit::worldBox(const Node* node) {
    const Size& size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

// With tags 63, 50 and 7 from the top down it tries 63/50/7, then 50/7, then 7. Untagged ancestors
// are left out, and so is the root, which has no parent.
std::string NodeHit::pathOf(const Node* node) {
    std::vector<int> chain;
    for (const Node* at = node; at && at->getParent(); at = at->getParent()) {
        if (at->getTag() != kNodeTagInvalid) {
            chain.insert(chain.begin(), at->getTag());
        }
    }
    if (chain.empty() || node->getTag() == kNodeTagInvalid) {
        return "";
    }
    // The whole chain of tagged parents first: it still finds the node when the screen has grown
    // other nodes with the same tag by the time a replay looks; then shorter ones.
    for (std::size_t length = chain.size(); length >= 1; --length) {
        std::string text;
        for (std::size_t i = chain.size() - length; i < chain.size(); ++i) {
            if (!text.empty()) {
                text += '/';
            }
            text += std::to_string(chain[i]);
        }
        TagPath path;
        if (TagPath::parse(text, path) && path.find() == node) {
            return text;
        }
    }
    return "";
}

std::vector<NodeHit::Target> NodeHit::targets() {
    std::vector<Target> out;
    const Node* root = runningRoot();
    if (!root) {
        return out;
    }
    Size design = Director::sharedDirector()->getDesignResolutionSize();
    Rect screen(0, 0, design.width, design.height);
    collect(const_cast<Node*>(root), out, screen);
    return out;
}

NodeHit::Target NodeHit::at(Point designPoint) {
    std::vector<Target> all = targets();
    // Drawing order: the last one under the point is on top.
    for (bool controls : {true, false}) {
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            // A button wins over a picture drawn above it, since pictures get their turn only in
            // the second pass.
            if (it->control == controls && worldBox(it->node).containsPoint(designPoint) &&
                TagPath::isShown(it->node)) {
                return *it;
            }
        }
    }
    return {};
}

} // namespace pk

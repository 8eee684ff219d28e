/*
 * Finds nodes of the running scene by a chain of tags and tells whether and where a finger can
 * press them. A path is parsed from text, then find walks it from the current scene, each tag
 * searched below the node found before. pressable joins the parts: find, visibility, enabled
 * state, then the point to press. The class name helpers read the runtime type of a node to tell
 * which screen is up.
 */
#include "engine/app/TagPath.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace pk {

namespace {

// A transition is itself the running scene while it plays, so its incoming scene is returned
// instead. Without an incoming scene the transition stands, and with no running scene the result
// is null.
const Scene* currentScene() {
    Scene* scene = Director::sharedDirector()->getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(scene); transition && transition->getInScene()) {
        return transition->getInScene();
    }
    return scene;
}

} // namespace

// The result is written only after the whole text has parsed, so a failed parse leaves out
// unchanged.
bool TagPath::parse(const std::string& text, TagPath& out) {
    std::vector<int> tags;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = text.find('/', start);
        std::size_t end = slash == std::string::npos ? text.size() : slash;
        int tag = 0;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        auto [stop, error] = std::from_chars(first, last, tag);
        // Refuses an empty part, a number too large for int and leftover characters: in "63/50x"
        // parsing stops at the x, short of the end.
        if (first == last || error != std::errc() || stop != last) {
            return false;
        }
        tags.push_back(tag);
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    out.m_tags = std::move(tags);
    return true;
}

std::string TagPath::text() const {
    std::string out;
    for (int tag : m_tags) {
        if (!out.empty()) {
            out += '/';
        }
        out += std::to_string(tag);
    }
    return out;
}

Node* TagPath::find(const Node* root) const {
    const Node* at = root ? root : currentScene();
    if (!at || m_tags.empty()) {
        return nullptr;
    }
    Node* found = nullptr;
    for (int tag : m_tags) {
        // The search commits to the node found for each tag. It does not go back to try another
        // node with tag 63 when this one has no 50 below it.
        found = at->findDescendantByTag(tag);
        if (!found) {
            return nullptr;
        }
        at = found;
    }
    return found;
}

// A null node counts as shown because the loop never runs, so callers test for null first.
bool TagPath::isShown(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool TagPath::isEnabled(const Node* node) {
    if (auto* item = dynamic_cast<const MenuItem*>(node)) {
        // An item whose direct parent is not a menu is judged by its own state alone.
        auto* menu = dynamic_cast<const Menu*>(item->getParent());
        return item->isEnabled() && (!menu || menu->isEnabled());
    }
    if (auto* menu = dynamic_cast<const Menu*>(node)) {
        return menu->isEnabled();
    }
    return node != nullptr;
}

// When the result is false, out keeps its old value.
bool TagPath::textOf(const Node* node, std::string& out) {
    if (auto* label = dynamic_cast<const Label*>(node)) {
        out = label->getString();
        return true;
    }
    if (auto* atlas = dynamic_cast<const LabelAtlas*>(node)) {
        out = atlas->getString();
        return true;
    }
    if (auto* box = dynamic_cast<const EditBox*>(node)) {
        out = box->getText();
        return true;
    }
    return false;
}

// The node must not be null. Its box is mapped to world space first, so the transforms of its
// parents count.
Point TagPath::pressPoint(const Node* node) {
    const Size& size = node->getContentSize();
    Rect box = node->nodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
    return {box.midX(), box.midY()};
}

std::string TagPath::pressable(Point& at) const {
    Node* node = find();
    if (!node) {
        return "no node " + text();
    }
    if (!isShown(node)) {
        return "node " + text() + " is hidden";
    }
    if (!isEnabled(node)) {
        return "node " + text() + " is disabled";
    }
    at = pressPoint(node);
    return "";
}

namespace {

// The demangled name is allocated with malloc, hence the free deleter. If demangling fails, the
// raw type name is returned.
std::string fullClassName(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

} // namespace

std::string TagPath::className(const Node& node) {
    std::string name = fullClassName(node);
    if (std::size_t colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

std::string TagPath::runningScreen() {
    const Scene* scene = currentScene();
    if (!scene) {
        return "";
    }
    for (const Node* child : scene->getChildren()) {
        // Engine layers (a colour backdrop, a menu) are parts of a screen, not the screen.
        std::string name = fullClassName(*child);
        // The search starts after "pk::", so "pk::Menu" is the engine's own, while a class in a
        // namespace nested in pk is not.
        bool engineOwn = name.starts_with("pk::") && name.find("::", 4) == std::string::npos;
        if (dynamic_cast<const Layer*>(child) && !engineOwn) {
            return className(*child);
        }
    }
    return className(*scene);
}

} // namespace pk

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pk {

class Action;
class Node;

// Steps every running action once per frame, in the order the actions were added. Actions are
// retained while they run; targets are not (a node removes its actions on cleanup and on
// destruction) but are kept alive while one of their actions steps. An action added while the
// manager is stepping takes its first step in the next frame.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` now; a paused action waits for resumeTarget.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);
    std::size_t size() const;

private:
    struct Entry;
    void drop(Entry& entry);
    void collect();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::unique_ptr<Entry>> m_pending;
    bool m_updating = false;
    bool m_dirty = false;
};

} // namespace pk

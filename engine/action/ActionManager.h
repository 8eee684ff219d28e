#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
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
    void compact();

    // Every entry in the order added (dead ones linger until compacted); the step runs this list.
    std::vector<std::unique_ptr<Entry>> m_entries;
    // Added during a step: joins m_entries once the step is over.
    std::vector<std::unique_ptr<Entry>> m_pending;
    // Live entries of each target in the order added, and the entry of each running action, so
    // that work on one target costs in proportion to its own actions.
    std::unordered_map<const Node*, std::vector<Entry*>> m_byTarget;
    std::unordered_map<const Action*, Entry*> m_byAction;
    // Dropped since the last collect, waiting for their actions to be released.
    std::vector<Entry*> m_dropped;
    std::vector<Action*> m_released;
    std::size_t m_dead = 0;
    std::uint64_t m_nextSequence = 0;
    bool m_updating = false;
};

} // namespace pk

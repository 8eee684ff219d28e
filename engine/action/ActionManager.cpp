#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace pk {

namespace {

// Dead entries are swept out of the step list once they outnumber the live ones (and a few),
// so a screen tearing down thousands of actions pays once, not once per action.
constexpr std::size_t kCompactSlack = 64;

} // namespace

struct ActionManager::Entry {
    Action* action = nullptr;
    Node* target = nullptr;
    std::uint64_t sequence = 0;
    bool paused = false;
    bool alive = true;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // Taken before the restart below: when the manager held the only reference (the action came
    // from getActionByTag), removing the old run would destroy it.
    action->retain();
    // An action object runs on one target at a time: running it again restarts it.
    removeAction(action);
    auto entry = std::make_unique<Entry>();
    entry->action = action;
    entry->target = target;
    entry->paused = paused;
    entry->sequence = m_nextSequence++;
    m_byTarget[target].push_back(entry.get());
    m_byAction[action] = entry.get();
    (m_updating ? m_pending : m_entries).push_back(std::move(entry));
    action->startWithTarget(target);
}

void ActionManager::drop(Entry& entry) {
    if (!entry.alive) {
        return;
    }
    entry.alive = false;
    ++m_dead;
    m_dropped.push_back(&entry);
    if (auto it = m_byTarget.find(entry.target); it != m_byTarget.end()) {
        auto& list = it->second;
        list.erase(std::find(list.begin(), list.end(), &entry));
        if (list.empty()) {
            m_byTarget.erase(it);
        }
    }
    if (auto it = m_byAction.find(entry.action); it != m_byAction.end() && it->second == &entry) {
        m_byAction.erase(it);
    }
    if (entry.action->getTarget()) {
        entry.action->stop();
    }
}

void ActionManager::removeAction(Action* action) {
    if (auto it = m_byAction.find(action); it != m_byAction.end()) {
        drop(*it->second);
    }
    collect();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) {
        return;
    }
    for (Entry* e : it->second) {
        if (e->action->getTag() == tag) {
            drop(*e);
            collect();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) {
        return;
    }
    // Taken out whole: stopping an action may reach back into this manager.
    std::vector<Entry*> entries = std::move(it->second);
    m_byTarget.erase(it);
    for (Entry* e : entries) {
        drop(*e);
    }
    collect();
}

void ActionManager::removeAllActions() {
    for (auto* list : {&m_entries, &m_pending}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            drop(*(*list)[i]);
        }
    }
    collect();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end()) {
        return nullptr;
    }
    for (const Entry* e : it->second) {
        if (e->action->getTag() == tag) {
            return e->action;
        }
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? 0 : unsigned(it->second.size());
}

void ActionManager::pauseTarget(const Node* target) {
    if (auto it = m_byTarget.find(target); it != m_byTarget.end()) {
        for (Entry* e : it->second) {
            e->paused = true;
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    if (auto it = m_byTarget.find(target); it != m_byTarget.end()) {
        for (Entry* e : it->second) {
            e->paused = false;
        }
    }
}

void ActionManager::update(float dt) {
    m_updating = true;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = *m_entries[i];
        if (!e.alive || e.paused) {
            continue;
        }
        RefPtr<Node> keepTarget(e.target);
        RefPtr<Action> keepAction(e.action);
        e.action->step(dt);
        if (e.alive && e.action->isDone()) {
            drop(e);
        }
    }
    m_updating = false;
    collect();
}

void ActionManager::collect() {
    if (m_updating) {
        return;
    }
    // Release after the lists are settled, oldest first: a dying action may release a node
    // whose destructor comes back here.
    std::vector<Entry*> dropped;
    dropped.swap(m_dropped);
    std::sort(dropped.begin(), dropped.end(),
              [](const Entry* a, const Entry* b) { return a->sequence < b->sequence; });
    // The entries may be swept below; only their actions are needed.
    std::vector<Action*> released;
    released.swap(m_released);
    for (const Entry* e : dropped) {
        released.push_back(e->action);
    }
    for (auto& e : m_pending) {
        if (e->alive) {
            m_entries.push_back(std::move(e));
        } else {
            --m_dead;
        }
    }
    m_pending.clear();
    if (m_dead > kCompactSlack && m_dead * 2 > m_entries.size()) {
        compact();
    }
    for (Action* action : released) {
        action->release();
    }
    // Hand the buffers back for the next round: stopping one action should not allocate.
    if (m_dropped.empty() && m_released.empty()) {
        dropped.clear();
        released.clear();
        m_dropped.swap(dropped);
        m_released.swap(released);
    }
}

void ActionManager::compact() {
    std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return !e->alive; });
    m_dead = 0;
}

std::size_t ActionManager::size() const {
    return m_byAction.size();
}

} // namespace pk

#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace pk {

struct ActionManager::Entry {
    Action* action = nullptr;
    Node* target = nullptr;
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
    (m_updating ? m_pending : m_entries).push_back(std::move(entry));
    action->startWithTarget(target);
}

void ActionManager::drop(Entry& entry) {
    if (!entry.alive) {
        return;
    }
    entry.alive = false;
    m_dirty = true;
    if (entry.action->getTarget()) {
        entry.action->stop();
    }
}

void ActionManager::removeAction(Action* action) {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            if (e->alive && e->action == action) {
                drop(*e);
            }
        }
    }
    collect();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            if (e->alive && e->target == target && e->action->getTag() == tag) {
                drop(*e);
                collect();
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            if (e->alive && e->target == target) {
                drop(*e);
            }
        }
    }
    collect();
}

void ActionManager::removeAllActions() {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            drop(*e);
        }
    }
    collect();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto* list : {&m_entries, &m_pending}) {
        for (const auto& e : *list) {
            if (e->alive && e->target == target && e->action->getTag() == tag) {
                return e->action;
            }
        }
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    unsigned n = 0;
    for (const auto* list : {&m_entries, &m_pending}) {
        for (const auto& e : *list) {
            n += e->alive && e->target == target;
        }
    }
    return n;
}

void ActionManager::pauseTarget(const Node* target) {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            if (e->target == target) {
                e->paused = true;
            }
        }
    }
}

void ActionManager::resumeTarget(const Node* target) {
    for (auto* list : {&m_entries, &m_pending}) {
        for (auto& e : *list) {
            if (e->target == target) {
                e->paused = false;
            }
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
    if (m_dirty) {
        // Release after the lists are settled: a dying action may release a node whose
        // destructor comes back here.
        std::vector<Action*> released;
        auto dead = [&](const std::unique_ptr<Entry>& e) {
            if (e->alive) {
                return false;
            }
            released.push_back(e->action);
            return true;
        };
        std::erase_if(m_entries, dead);
        std::erase_if(m_pending, dead);
        m_dirty = false;
        for (auto& e : m_pending) {
            m_entries.push_back(std::move(e));
        }
        m_pending.clear();
        for (Action* action : released) {
            action->release();
        }
        return;
    }
    for (auto& e : m_pending) {
        m_entries.push_back(std::move(e));
    }
    m_pending.clear();
}

std::size_t ActionManager::size() const {
    std::size_t n = 0;
    for (const auto* list : {&m_entries, &m_pending}) {
        n += std::count_if(list->begin(), list->end(), [](const auto& e) { return e->alive; });
    }
    return n;
}

} // namespace pk

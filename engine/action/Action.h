#pragma once

#include "engine/base/Ref.h"

namespace pk {

class Node;

inline constexpr int kActionTagInvalid = -1;

// Something a node does over time, run by the director's action manager. An action object runs
// on one target at a time.
//
// To write a new action, derive from ActionInterval (timed) or ActionInstant and override
// startWithTarget (capture the start state, calling the base first) and update(progress).
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    // Ends the action where it stands; the target is forgotten.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Advances the action by dt seconds. Returns the part of dt the action did not need because
    // it ended within this step (0 while it still runs), so a container can pass it on.
    virtual float step(float dt);
    // Applies the state at `progress` (0 at the start, 1 at the end).
    virtual void update(float progress);

    Node* getTarget() const { return m_target; }
    // The node the action was last started on; kept after stop().
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kActionTagInvalid;
};

} // namespace pk

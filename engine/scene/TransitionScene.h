#pragma once

#include "engine/scene/Scene.h"

namespace pk {

// A scene that leads from the running scene to a new one over a duration. Give it to
// Director::replaceScene. When it starts, the incoming scene enters (onEnter) and touches are
// off; both scenes keep running while it plays. When its time is up, finish() hands over: the
// outgoing scene exits and is cleaned up, the incoming one becomes the running scene and gets
// onEnterTransitionDidFinish, and touches come back.
//
// Subclasses draw it: override drawTransition (the default shows the outgoing scene for the
// first half and the incoming one for the second).
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);
    bool initWithDuration(float duration, Scene* incoming);
    ~TransitionScene() override;

    Scene* getInScene() const { return m_inScene; }
    Scene* getOutScene() const { return m_outScene; }
    float getDuration() const { return m_duration; }
    // 0 at the start, 1 at the end.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void draw(Canvas& canvas, const RenderState& state) override;
    virtual void drawTransition(Canvas& canvas, const RenderState& state, float progress);
    // Ends the transition now (called when its time is up).
    virtual void finish();
    bool isFinished() const { return m_finished; }

protected:
    TransitionScene() = default;

private:
    friend class Director;
    void setOutScene(Scene* scene);

    Scene* m_inScene = nullptr;
    Scene* m_outScene = nullptr;
    float m_duration = 0;
    double m_elapsed = 0;
    bool m_finished = false;
};

} // namespace pk

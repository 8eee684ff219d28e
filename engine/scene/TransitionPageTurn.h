#pragma once

#include "engine/scene/TransitionScene.h"

#include <memory>

namespace pk {

// Turns the outgoing scene over like a book page, from the right edge to the left, uncovering
// the incoming scene; backwards lays the incoming scene down from the left over the outgoing
// one. The page is flat, folded along a vertical line, with its back shown pale and shadows at
// the fold.
class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* scene, bool backwards = false);
    bool initWithDuration(float duration, Scene* scene, bool backwards);
    bool isBackwards() const { return m_backwards; }

    void drawTransition(Canvas& canvas, const RenderState& state, float progress) override;
    // Where the fold stands at a progress, in design points from the left.
    float foldAt(float progress) const;

    ~TransitionPageTurn() override;

protected:
    TransitionPageTurn();

private:
    bool m_backwards = false;
    // The page's picture, drawn once a frame and shown flat and mirrored.
    std::unique_ptr<Canvas> m_page;
};

} // namespace pk

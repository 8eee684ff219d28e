/*
 * Turns clock readings into capped frame steps and hands each one to the shared director's main
 * loop.
 */
#include "engine/app/FrameLoop.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace pk {

FrameLoop::FrameLoop(double maxStepSeconds) : m_maxStep(std::max(0.0, maxStepSeconds)) {}

float FrameLoop::tick(double now) {
    Director* director = Director::sharedDirector();
    bool animating = director->isAnimating();
    if (animating && !m_wasAnimating) {
        m_hasLast = false;
    }
    m_wasAnimating = animating;
    // With a cap of 0.25, readings of 10.0 then 12.0 give 0.25; a clock running backwards gives 0.
    double dt = m_hasLast ? std::clamp(now - m_last, 0.0, m_maxStep) : 0.0;
    m_last = now;
    m_hasLast = true;
    director->mainLoop(static_cast<float>(dt));
    return static_cast<float>(dt);
}

} // namespace pk

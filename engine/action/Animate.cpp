/*
 * Turns the progress of an interval action into a frame index and shows that frame on a sprite.
 * create fixes the length from the animation, startWithTarget clears the state of the last run and
 * may save the sprite's frame, update picks a frame, and stop puts the saved one back.
 */
#include "engine/action/Animate.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace pk {

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    action->m_animation = animation;
    // Zero loops count as one, here and in update, so length and frame choice agree.
    float duration = animation ? animation->getDuration() * float(std::max(1u, animation->getLoops())) : 0;
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Matches no index, so the first update sets a frame.
    m_shown = -1;
    m_originalFrame.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target);
        sprite && m_animation && m_animation->getRestoreOriginalFrame()) {
        m_originalFrame = sprite->displayFrame();
    }
}

void Animate::stop() {
    // Restores before the base stop, while m_target is still at hand.
    if (auto* sprite = dynamic_cast<Sprite*>(m_target); sprite && m_originalFrame) {
        sprite->setDisplayFrame(m_originalFrame.get());
    }
    m_originalFrame.reset();
    ActionInterval::stop();
}

void Animate::update(float progress) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || !m_animation || m_animation->getFrames().empty()) {
        return;
    }
    const auto& frames = m_animation->getFrames();
    int count = int(frames.size());
    // At progress 1 the last frame stays: the fraction of a whole pass is 0 and would pick the
    // first.
    int index = count - 1;
    if (progress < 1) {
        // With 4 frames and 2 loops, progress 0.625 gives pass 1.25, position 1.0001 and index 1.
        double pass = double(std::max(0.0f, progress)) * std::max(1u, m_animation->getLoops());
        // A hair of slack so that a frame boundary reached by summed frame times counts as reached.
        double position = (pass - std::floor(pass)) * count + 1e-4;
        index = std::min(count - 1, int(position));
    }
    if (index != m_shown) {
        m_shown = index;
        sprite->setDisplayFrame(frames[std::size_t(index)].get());
    }
}

} // namespace pk

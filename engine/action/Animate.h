#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/action/Animation.h"
#include "engine/base/RefPtr.h"

namespace pk {

// Plays an animation on a sprite over the animation's duration times its loops. Frame i of a
// pass shows from i x delay to (i + 1) x delay; the end shows the last frame, or, when the
// animation restores, the sprite's earlier frame once the action stops. Targets other than
// sprites are left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return m_animation.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

protected:
    Animate() = default;

private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    int m_shown = -1;
};

} // namespace pk

/*
 * Checks which sprite frame an animation shows at a given time, and what remains when it ends or
 * is stopped. The fixture cuts one texture into four frames and starts the sprite on a fifth that
 * covers the whole sheet. After each tick the tests ask for the index of the frame on show, so a
 * restored sprite can be told from one left on an animation frame.
 */
#include "engine/action/Animate.h"

#include "engine/action/RepeatForever.h"
#include "engine/scene/Sprite.h"
#include "support/ActionStage.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

class AnimateTest : public test::ActionStage {
protected:
    void SetUp() override {
        ActionStage::SetUp();
        Image sheet = Image::create(40, 10);
        m_texture = Texture2D::createWithImage(sheet);
        for (int i = 0; i < 4; ++i) {
            m_frames.push_back(SpriteFrame::create(m_texture.get(), Rect(float(i * 10), 0, 10, 10)));
        }
        // The full 40 x 10 sheet matches none of the four 10 x 10 frames, so shown() gives -1
        // while it is displayed.
        m_start = SpriteFrame::create(m_texture.get(), Rect(0, 0, 40, 10));
        m_sprite = Sprite::createWithSpriteFrame(m_start.get());
        root()->addChild(m_sprite.get());
    }
    void TearDown() override {
        m_sprite.reset();
        m_frames.clear();
        m_start.reset();
        m_texture.reset();
        ActionStage::TearDown();
    }
    // The pointers are borrowed and stay valid only as long as m_frames holds the frames.
    std::vector<SpriteFrame*> frames() const {
        std::vector<SpriteFrame*> out;
        for (const auto& f : m_frames) {
            out.push_back(f.get());
        }
        return out;
    }
    // Index of the shown frame among the four, -1 for another one.
    int shown() const {
        for (std::size_t i = 0; i < m_frames.size(); ++i) {
            if (m_sprite->isFrameDisplayed(m_frames[i].get())) {
                return int(i);
            }
        }
        return -1;
    }

    RefPtr<Texture2D> m_texture;
    std::vector<RefPtr<SpriteFrame>> m_frames;
    RefPtr<SpriteFrame> m_start;
    RefPtr<Sprite> m_sprite;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndEndsOnTheLast) {
    Animate* animate = Animate::create(Animation::createWithSpriteFrames(frames(), 0.1f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    m_sprite->runAction(animate);
    // One frame per 1/60 s step; frame boundaries every 6 steps.
    const int expected[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2};
    // The tick comes before the check, so index 5 is the state after 6 steps, 0.1 s, where the
    // second frame begins; index 11 is 0.2 s.
    for (int step = 0; step < 12; ++step) {
        tick(1.0f / 60);
        EXPECT_EQ(shown(), step == 0 ? 0 : expected[step]) << "step " << step;
    }
    tick(1.0f);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(m_sprite->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsRepeatThePassAndRestoreBringsBackTheFirstFrame) {
    RefPtr<Animation> animation = Animation::createWithSpriteFrames(frames(), 0.25f, 2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation.get());
    // 4 frames x 0.25 s x 2 loops.
    EXPECT_FLOAT_EQ(animate->getDuration(), 2.0f);
    m_sprite->runAction(animate);
    struct Probe {
        float dt;
        int frame;
    };
    // At 0.1, 0.4, 0.9, 1.0 (the second pass starts) and 1.5 s.
    for (Probe p : {Probe{0.1f, 0}, Probe{0.3f, 1}, Probe{0.5f, 3}, Probe{0.1f, 0}, Probe{0.5f, 2}}) {
        // Each dt is the time since the previous probe. The last one lands at 1.5 s, which is 0.5
        // s into the second pass and so frame 2.
        tick(p.dt);
        EXPECT_EQ(shown(), p.frame);
    }
    tick(1.0f);
    EXPECT_EQ(shown(), -1);
    EXPECT_TRUE(m_sprite->isFrameDisplayed(m_start.get()));

    // Stopping early restores too.
    m_sprite->runAction(Animate::create(animation.get()));
    // 0.3 s is past the first 0.25 s frame, so the sprite has visibly left its start frame before
    // the stop.
    tick(0.3f);
    EXPECT_EQ(shown(), 1);
    m_sprite->stopAllActions();
    EXPECT_TRUE(m_sprite->isFrameDisplayed(m_start.get()));
}

TEST_F(AnimateTest, RepeatsForeverAndIgnoresNonSprites) {
    m_sprite->runAction(
        RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames(), 0.1f))));
    tick(0.45f);
    // 0.45 s is 0.05 s into the second pass of 0.4 s; 0.2 s later it is 0.25 s in, on frame 2.
    EXPECT_EQ(shown(), 0);
    tick(0.2f);
    EXPECT_EQ(shown(), 2);

    Node* plain = addNode();
    plain->runAction(Animate::create(Animation::createWithSpriteFrames(frames(), 0.1f)));
    // The plain node has no frame to show, but the action must still run out its 0.4 s and be
    // removed.
    tick(0.5f);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
    // An empty animation does nothing and ends at once.
    m_sprite->stopAllActions();
    m_sprite->runAction(Animate::create(Animation::create()));
    tick(0.1f);
    EXPECT_EQ(m_sprite->numberOfRunningActions(), 0u);
}

} // namespace
} // namespace pk

#include "game/jump/JumpGameGrumbo.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace {

class JumpGameGrumboTest : public pk::test::SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        // The pictures must exist before create() loads the standing one.
        for (const char* name :
             {"game_grumbo1.png", "game_grumbo2.png", "game_grumbo_manto1.png", "game_grumbo_manto2.png"})
            writePicture(name, solid(110, 130, {200, 160, 120, 255}));
        pk::Scene* scene = pk::Scene::create();
        m_grumbo = JumpGameGrumbo::create(JumpGameGrumbo::kStandPicture);
        scene->addChild(m_grumbo);
        director().runWithScene(scene);
        run(1, 0);
    }
    bool shows(const char* picture) const {
        // Compares texture pointers, so it relies on the cache giving back the same texture for
        // the same name.
        return m_grumbo->getTexture() == pk::TextureCache::sharedTextureCache()->addImage(picture);
    }
    JumpGameGrumbo* m_grumbo = nullptr;
};

TEST_F(JumpGameGrumboTest, TheSomersaultRunsOnceAndCountsAsJumpingUntilItEnds) {
    m_grumbo->setRotation(45);
    m_grumbo->jumpBaseAnimation();
    EXPECT_TRUE(m_grumbo->isJumping());
    run(12);
    EXPECT_TRUE(shows(JumpGameGrumbo::kCrouchPicture));
    EXPECT_TRUE(m_grumbo->isJumping());
    run(48);
    EXPECT_FALSE(m_grumbo->isJumping());
    // Starting from 45 the somersault still ends at 360, not 405, so a leftover tilt does not add
    // up.
    EXPECT_NEAR(m_grumbo->getRotation(), 360, 0.01);
}

TEST_F(JumpGameGrumboTest, ABounceCuttingASomersaultShortClearsJumping) {
    m_grumbo->jumpBaseAnimation();
    run(10);
    // Stopping leaves the somersault unfinished, so the bounce itself has to clear the flag and
    // set the rotation back to 0.
    m_grumbo->stopAnimations();
    m_grumbo->jumpAnimation();
    EXPECT_FALSE(m_grumbo->isJumping());
    EXPECT_EQ(m_grumbo->getRotation(), 0);
}

TEST_F(JumpGameGrumboTest, TheCapeFlapsUntilStopped) {
    m_grumbo->mantAnimation();
    run(13);
    EXPECT_TRUE(shows(JumpGameGrumbo::kCapePicture1) || shows(JumpGameGrumbo::kCapePicture2));
    // Either cape picture may be up at a given step, so both are collected over 60 steps instead
    // of being expected at fixed moments.
    bool sawBoth[2] = {false, false};
    for (int i = 0; i < 60; ++i) {
        run(1);
        sawBoth[0] |= shows(JumpGameGrumbo::kCapePicture1);
        sawBoth[1] |= shows(JumpGameGrumbo::kCapePicture2);
    }
    EXPECT_TRUE(sawBoth[0] && sawBoth[1]);
    m_grumbo->stopAnimations();
    EXPECT_EQ(m_grumbo->numberOfRunningActions(), 0u);
}

} // namespace

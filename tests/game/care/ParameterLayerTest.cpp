/*
 * Checks the room's status panel against the stored user: its label colours by level and its trust
 * and EXP gauges. Entering the room builds the panel from the record; after a later change the
 * panel has to be told to update, and its covers then move to the new values over time.
 */
#include "game/care/ParameterLayer.h"

#include "game/care/CareShowHarness.h"
#include "game/care/MainLayer.h"

#include <gtest/gtest.h>

namespace {

class ParameterLayerTest : public pk::test::CareShowHarness {
protected:
    ParameterLayer* panel() { return dynamic_cast<ParameterLayer*>(room()->getParamLayer()); }
};

TEST_F(ParameterLayerTest, TheLabelsTurnBlackWithTheSecondRoom) {
    for (int level : {39, 40}) {
        SCOPED_TRACE(level);
        enterRoom([&](UserModel& u) {
            u.setTutorial(1000);
            u.setExp(expOf(level));
        });
        ASSERT_NE(panel(), nullptr);
        EXPECT_EQ(textOf("811"), "lv" + std::to_string(level));
        // Level 40 is the first with black labels, the same level at which RoomRules::background
        // changes the picture.
        const pk::Color3B colour = level < 40 ? pk::Color3B::white() : pk::Color3B::black();
        for (const char* label : {"805", "810", "811"}) {
            EXPECT_EQ(find(label)->getColor(), colour) << label;
        }
    }
}

TEST_F(ParameterLayerTest, TheGaugesFollowTheStoredRecord) {
    enterRoom([](UserModel& u) {
        u.setTutorial(1000);
        u.setExp(expOf(5));
        u.setTrust(0);
    });
    ParameterLayer* gauges = panel();
    EXPECT_EQ(gauges->getLevelAtCreation(), 5);
    EXPECT_EQ(gauges->getRemainingExp(), topExpOf(5) - expOf(5));
    EXPECT_EQ(gauges->getSpan(), topExpOf(6) - topExpOf(5));
    EXPECT_FLOAT_EQ(gauges->getTrustCover()->getScaleX(), 1);

    std::unique_ptr<UserModel> user = loadUser();
    user->setTrust(40);
    user->setExp(expOf(5) + 10);
    // The save must come before getUpdeteExp, because the gauges follow the stored record and not
    // this loaded copy.
    saveUser(*user);
    gauges->getUpdeteExp();
    // The cover hides the unfilled part: trust 40 leaves 1 - 40/100 = 0.6.
    runFor(1.05);
    EXPECT_FLOAT_EQ(gauges->getTrustCover()->getScaleX(), 0.6f) << "trust in 1 s";
    runFor(4);
    EXPECT_FLOAT_EQ(gauges->getExpCover()->getScaleX(), gauges->getExpFraction()) << "EXP in 5 s";
    EXPECT_LT(gauges->getExpFraction(), 1);
}

} // namespace

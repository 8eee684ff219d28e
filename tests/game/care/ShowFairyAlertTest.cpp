/*
 * Checks the rule that lets a fairy come and the alert that announces it. Both depend on the
 * number of friend forms owned: a refusal leaves the fairy unmet and the alert empty, while a
 * success stores a row and shows a text that goes away by itself.
 */
#include "game/care/ShowFairyAlert.h"

#include "support/JumpScreenHarness.h"

#include <gtest/gtest.h>

namespace {

class ShowFairyAlertTest : public pk::test::JumpScreenHarness {};

TEST_F(ShowFairyAlertTest, AFairyComesOnlyWithEnoughFriendForms) {
    // Fairy 20 asks for five forms, fairy 1 for none.
    ownFriendForms(4);
    EXPECT_FALSE(ShowFairyAlert::addFairy(20, true));
    EXPECT_FALSE(fairyMet(20));
    EXPECT_TRUE(ShowFairyAlert::addFairy(1, false));
    // The second argument of addFairy ends up as the row's achieve flag: false here, true for
    // fairy 20 below.
    EXPECT_FALSE(UserFairyModel::findByFairyID(1)->getAchieve());
    EXPECT_FALSE(ShowFairyAlert::addFairy(999, true));

    ownFriendForms(5);
    EXPECT_TRUE(ShowFairyAlert::addFairy(20, true));
    EXPECT_TRUE(UserFairyModel::findByFairyID(20)->getAchieve());
    // One that is already met may come again: still one row.
    EXPECT_TRUE(ShowFairyAlert::addFairy(20, false));
    EXPECT_EQ(UserFairyModel::findAll("fairyID=20").size(), 1u);
}

TEST_F(ShowFairyAlertTest, TheAlertShowsOnlyWhenTheFairyCameAndGoesAway) {
    show(pk::Scene::create());
    pk::Scene* scene = pk::Director::sharedDirector()->getRunningScene();
    ShowFairyAlert* refused = ShowFairyAlert::create();
    scene->addChild(refused, 0, 1);
    EXPECT_FALSE(refused->addFairyAndShowAlert(20, true));
    EXPECT_EQ(find("1/1"), nullptr);

    ShowFairyAlert* alert = ShowFairyAlert::create();
    scene->addChild(alert, 0, 2);
    ASSERT_TRUE(alert->addFairyAndShowAlert(1, true));
    EXPECT_EQ(textOf("2/1/2"), ShowFairyAlert::kText);
    // Stops 0.1 s before the end; the next 0.2 s carry it 0.1 s past, when the node has left the
    // scene.
    runFor(ShowFairyAlert::kAlertSeconds - 0.1);
    EXPECT_NE(find("2"), nullptr);
    runFor(0.2);
    EXPECT_EQ(find("2"), nullptr);
}

} // namespace

/*
 * Checks the hint text chosen for a level, then that a Facebook share in the running room shows
 * that text in a dialog.
 */
#include "game/care/FairyHint.h"

#include "game/care/FeedingHarness.h"

#include <gtest/gtest.h>

namespace {

// Level 9, right after 8, already gets the general text, so 8 is matched exactly and does not open
// a range.
TEST(FairyHintTest, TheHintFollowsTheLevel) {
    const struct {
        int level;
        const char* text;
    } cases[] = {
        {8, "连续点击大叔试试！"},
        {33, "在Tweeter上发布大叔跳跃游戏的分数！"},
        {74, "按下土地的按钮不放！"},
        {9, "按下其他页面的图鉴按钮不放！也许妖精就会跑出来玩呢？"},
        {0, "按下其他页面的图鉴按钮不放！也许妖精就会跑出来玩呢？"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(FairyHint::textForLevel(c.level), c.text) << "level " << c.level;
    }
}

class FairyHintShareTest : public pk::test::FeedingHarness {
protected:
    // Returns null when no pending dialog has both the hint's tag and its title.
    const host::DesktopHost::Dialog* hint() {
        for (const auto& open : host().pendingDialogs()) {
            if (open.tag == FairyHint::kDialogTag && open.title == FairyHint::kTitle) {
                return &open;
            }
        }
        return nullptr;
    }
};

TEST_F(FairyHintShareTest, AFacebookShareIsRewardedWithTheHintForTheLevel) {
    startRoom([](UserModel& u) {
        u.setTutorial(1000);
        u.setExp(160); // level 8
    });
    // The Twitter share goes first, so the hint found later can only come from the Facebook one.
    room()->onTWSendComplete();
    EXPECT_EQ(hint(), nullptr) << "a plain Twitter share gives no hint";
    room()->onFBSendComplete();
    ASSERT_NE(hint(), nullptr);
    EXPECT_EQ(hint()->message, "连续点击大叔试试！");
    EXPECT_EQ(hint()->buttons, std::vector<std::string>{"OK"});
}

} // namespace

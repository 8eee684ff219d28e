#include "game/care/FairyHint.h"

#include <gtest/gtest.h>

namespace {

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

} // namespace

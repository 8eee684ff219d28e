/*
 * Writes small sprite sheets and pictures to the fixture's resources, has the animation builders
 * load them, and checks which frames come out and in what order. The sprite frame cache is shared
 * state: builders fill it, one action builder also drops a sheet from it, and the helper that
 * reads frame numbers back relies on it. Files therefore have to be written before a builder is
 * called.
 */
#include "game/care/AnimationUtils.h"

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/SceneResources.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A sheet NAME.plist / NAME.png whose frames are named NAME_%02d_1.png, numbered first..last.
std::string sheetList(const std::string& name, int first, int last) {
    std::string frames;
    for (int i = first; i <= last; ++i) {
        char key[96];
        std::snprintf(key, sizeof key, "%s_%02d_1.png", name.c_str(), i);
        // Frames lie side by side in cells 10 pixels wide, counted from the first number: with
        // first = 1, frame 3 starts at x = 20.
        const int x = (i - first) * 10;
        frames += "<key>" + std::string(key) + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
                  ",0},{10,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                  "<key>sourceSize</key><string>{10,10}</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
           "version=\"1.0\"><dict><key>frames</key><dict>" +
           frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>\n";
}

class AnimationUtilsTest : public pk::test::SceneResources {
protected:
    void writeSheet(const std::string& name, int first, int last) {
        write(name + ".plist", sheetList(name, first, last));
        // The picture is exactly as wide as the row of cells in the list, so frames 1 to 6 need 60
        // x 10 pixels and no rectangle reaches outside it.
        writePicture(name + ".png", solid((last - first + 1) * 10, 10, pk::test::kRed));
    }
    // The frame numbers an animation shows, read back through the cache's names.
    static std::vector<int> numbers(const pk::Animation* animation, const std::string& format,
                                    int upTo = 20) {
        std::vector<int> out;
        pk::SpriteFrameCache* cache = pk::SpriteFrameCache::sharedSpriteFrameCache();
        // Walks the animation in playing order and looks for the name whose cached frame is the
        // same object, so reversed and repeated frames show up as such. A frame that matches no
        // name from 0 to upTo adds nothing to the result.
        for (const pk::RefPtr<pk::SpriteFrame>& frame : animation->getFrames()) {
            for (int n = 0; n <= upTo; ++n) {
                const std::string name = AnimationUtils::frameName(format, n);
                // Asks whether the name exists before fetching it, because many of the numbers
                // tried have no frame.
                if (cache->hasSpriteFrame(name) && cache->spriteFrameByName(name) == frame.get()) {
                    out.push_back(n);
                }
            }
        }
        return out;
    }
};

TEST_F(AnimationUtilsTest, BuildersShowTheirFrameRangesAtATenthOfASecond) {
    writeSheet("gr_walk_hg0", 1, 6);
    const std::string format = "gr_walk_hg0_%02d_1.png";
    // The last frame number comes before the first one in the arguments: 4, 2 means frames 2 to 4.
    // Playback runs forward and then back with the turning frame shown twice, 1 2 3 3 2 1. The
    // array form takes only as many entries as its count says, so {5, 1, 5, 6} with 3 gives 5, 1,
    // 5, repeats included.
    const struct {
        const char* name;
        pk::Animation* animation;
        std::vector<int> frames;
    } cases[] = {
        {"range", AnimationUtils::GetTexturePackerAnimation("gr_walk_hg0", format, 4, 2), {2, 3, 4}},
        {"rest of sheet",
         AnimationUtils::GetTexturePackerAnimation("gr_walk_hg0", format, -1, 2),
         {2, 3, 4, 5, 6, 7}},
        {"from 0", AnimationUtils::GetTexturePackerAnimation("gr_walk_hg0", format, 2), {1, 2}},
        {"reverse",
         AnimationUtils::GetTexturePackerAnimationReverse("gr_walk_hg0", format, 4, 1),
         {4, 3, 2, 1}},
        {"playback",
         AnimationUtils::GetTexturePackerAnimationPlayback("gr_walk_hg0", format, 3, 1),
         {1, 2, 3, 3, 2, 1}},
        {"array",
         AnimationUtils::GetTexturePackerAnimationArray("gr_walk_hg0", format, {5, 1, 5, 6}, 3),
         {5, 1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Frame 0 and 7 do not exist in the sheet: they are left out, not fatal.
        std::vector<int> expected;
        // For "rest of sheet" this cuts the listed 2 to 7 down to 2 to 6.
        for (int n : c.frames) {
            if (n >= 1 && n <= 6) {
                expected.push_back(n);
            }
        }
        EXPECT_EQ(numbers(c.animation, format), expected);
        EXPECT_FLOAT_EQ(c.animation->getDelayPerUnit(), AnimationUtils::kDelay);
    }
}

TEST_F(AnimationUtilsTest, ActionsRepeatForeverAndTheOtherSheetIsDropped) {
    writeSheet("gr_bow_hg0", 1, 3);
    writeSheet("gr_sit_hg0", 1, 3);
    // Puts the first sheet in the cache beforehand, so that its absence at the end shows it was
    // removed and not merely never loaded.
    AnimationUtils::loadSheet("gr_bow_hg0");
    // The first name is the sheet to drop, the second the one to draw from.
    pk::RepeatForever* action =
        AnimationUtils::GetTexturePackerAction("gr_bow_hg0", "gr_sit_hg0", "gr_sit_hg0_%02d_1.png", 3, 1);
    ASSERT_NE(action, nullptr);
    // The cast gives null for another kind of action, and the assertion then leaves the test
    // before the pointer is used.
    auto* animate = dynamic_cast<pk::Animate*>(action->getInnerAction());
    ASSERT_NE(animate, nullptr);
    EXPECT_EQ(animate->getAnimation()->getFrames().size(), 3u);
    EXPECT_FALSE(pk::SpriteFrameCache::sharedSpriteFrameCache()->hasSpriteFrame("gr_bow_hg0_01_1.png"));
}

TEST_F(AnimationUtilsTest, PicturesFromTheirOwnFiles) {
    writePicture("kirakira_1.png", solid(8, 8, pk::test::kRed));
    writePicture("kirakira_2.png", solid(8, 8, pk::test::kRed));
    // No list file is written here: each number from 1 to 2 names a picture of its own.
    pk::Animation* animation = AnimationUtils::GetAnimation("kirakira_%d.png", 2, 1);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_EQ(AnimationUtils::framesInSheet("no_such_sheet"), 0);
}

TEST_F(AnimationUtilsTest, FrameNamesFillOnlyIntegerConversions) {
    EXPECT_EQ(AnimationUtils::frameName("gr_walk_hg3_%02d_1.png", 7), "gr_walk_hg3_07_1.png");
    EXPECT_EQ(AnimationUtils::frameName("food_eat%02i_%02d_1.png", 3, 12), "food_eat03_12_1.png");
    EXPECT_EQ(AnimationUtils::frameName("kirakira_%d.png", 2), "kirakira_2.png");
    // Numbers go to integer conversions from left to right. "%s" is copied as it stands and uses
    // up no number, "%%" becomes one percent sign, and the third "%d" stays because only two
    // numbers were given.
    EXPECT_EQ(AnimationUtils::frameName("100%% %s %d %d %d", 1, 2), "100% %s 1 2 %d");
    EXPECT_EQ(AnimationUtils::frameName("tail %", 1), "tail %");
}

} // namespace

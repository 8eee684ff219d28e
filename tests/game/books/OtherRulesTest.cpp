/*
 * Checks two decisions of the other menu without a screen: which fairy a held button brings, and
 * which address a maker's page opens. The addresses depend on the settings and on whether the
 * matching app is installed.
 */
#include "game/books/OtherRules.h"

#include "game/app/GameSettings.h"

#include <gtest/gtest.h>

namespace {

// An answer of -1 means that the button has no fairy. Tags 49 and 60 lie just outside the listed
// range of 50 to 59, so a lookup must not run past its ends.
TEST(OtherRulesTest, LongPressFairiesByTag) {
    const std::pair<int, int> cases[] = {{50, 12}, {51, 2},  {52, 27}, {53, 28}, {54, -1}, {55, 29}, {56, -1},
                                         {57, -1}, {58, -1}, {59, 35}, {49, -1}, {60, -1}, {0, -1}};
    for (const auto& [tag, fairy] : cases) {
        EXPECT_EQ(OtherRules::longPressFairy(tag), fairy) << "tag " << tag;
    }
}

TEST(OtherRulesTest, TheMakersPagesOpenInTheirAppsWhenInstalled) {
    GameSettings settings;
    std::string error;
    ASSERT_TRUE(settings.assign("facebook_page_id", "12345", error));
    ASSERT_TRUE(settings.assign("facebook_page_url", "https://facebook.test/maker", error));
    ASSERT_TRUE(settings.assign("twitter_app_url", "twitter://user?screen_name=maker", error));
    ASSERT_TRUE(settings.assign("twitter_page_url", "https://twitter.test/maker", error));
    EXPECT_EQ(OtherRules::facebookAddress(settings, true), "fb://page/12345");
    EXPECT_EQ(OtherRules::facebookAddress(settings, false), "https://facebook.test/maker");
    EXPECT_EQ(OtherRules::twitterAddress(settings, true), "twitter://user?screen_name=maker");
    EXPECT_EQ(OtherRules::twitterAddress(settings, false), "https://twitter.test/maker");
    // Not configured: nothing to open, app or not.
    EXPECT_EQ(OtherRules::facebookAddress(GameSettings(), true), "");
    EXPECT_EQ(OtherRules::twitterAddress(GameSettings(), false), "");
}

} // namespace

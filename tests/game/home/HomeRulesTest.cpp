/*
 * Checks the title screen's decisions as plain functions, without a screen, a store or a network.
 * The time, the dates and the random fraction are passed in as arguments, so each result is fixed,
 * and the tables set values on both sides of each limit.
 */
#include "game/home/HomeRules.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(HomeRulesTest, TheBackgroundsGrowWithTheLevel) {
    struct Case {
        int level;
        int count;
    };
    // The levels come in pairs around the steps at 8, 14, 22 and 27.
    for (const Case& c : {Case{1, 2}, Case{7, 2}, Case{8, 6}, Case{13, 6}, Case{14, 7}, Case{21, 7},
                          Case{22, 8}, Case{26, 8}, Case{27, 9}, Case{80, 9}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(HomeRules::backgroundCount(c.level), c.count);
        EXPECT_EQ(HomeRules::backgroundName(c.level, 0.0f), "top_back01_1.jpg");
        char last[32];
        std::snprintf(last, sizeof last, "top_back%02d_1.jpg", c.count);
        EXPECT_EQ(HomeRules::backgroundName(c.level, 0.9999f), last);
    }
    // The fraction is scaled by the count and numbering starts at 1: level 8 has 6 pictures, 0.5 *
    // 6 = 3, which gives number 4.
    EXPECT_EQ(HomeRules::backgroundName(8, 0.5f), "top_back04_1.jpg");
}

TEST(HomeRulesTest, TheBonusOpensOnceAWholeDayHasPassed) {
    const std::int64_t now = 1700000000;
    struct Case {
        std::int64_t last;
        bool bonus;
    };
    for (const Case& c : {Case{now - 86399, false}, Case{now - 86400, true}, Case{0, true}, Case{now, false},
                          // A last login in the future counts as now.
                          Case{now + 86400 * 3, false}}) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(HomeRules::opensLoginBonus(c.last, now), c.bonus);
    }
}

TEST(HomeRulesTest, TheNoticeIsDueOncePerLocalDatePastTheTutorial) {
    EXPECT_TRUE(HomeRules::noticeDue(1000, "2026/12/24", "2013/01/01"));
    EXPECT_TRUE(HomeRules::noticeDue(1000, "2026/12/24", "2026/12/23"));
    EXPECT_FALSE(HomeRules::noticeDue(1000, "2026/12/24", "2026/12/24"));
    EXPECT_FALSE(HomeRules::noticeDue(999, "2026/12/24", "2013/01/01"));
}

TEST(HomeRulesTest, OnlyCharacterDataAndPngsAreKept) {
    pk::LogCapture quiet;
    EXPECT_TRUE(HomeRules::isCharacterData(R"({"gruSpeak":["嗯"],"LuckWord":{"1":["好"]}})"));
    EXPECT_TRUE(HomeRules::isCharacterData(R"({"gruSpeak":[]})"));
    // The speech entry must be an array. The luck words may be absent, but when present they must
    // be an object. JSON that is cut off is refused.
    for (const char* body : {"", "<html>", "[]", "{}", R"({"gruSpeak":"嗯"})",
                             R"({"gruSpeak":[],"LuckWord":[]})", R"({"gruSpeak":[)"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(HomeRules::isCharacterData(body));
    }
    // All eight signature bytes are needed; the first four alone fail below. The hex escape ends
    // before the P, which is no hex digit.
    EXPECT_TRUE(HomeRules::isPng(std::string("\x89PNG\r\n\x1a\n", 8) + "rest"));
    EXPECT_FALSE(HomeRules::isPng("\x89PNG"));
    EXPECT_FALSE(HomeRules::isPng("GIF89a"));
    EXPECT_TRUE(HomeRules::isWebAddress("https://a.test/x.png"));
    EXPECT_TRUE(HomeRules::isWebAddress("http://a.test/x.png"));
    for (const char* url : {"file:///etc/passwd", "ftp://a.test/x.png", "/x.png", ""}) {
        EXPECT_FALSE(HomeRules::isWebAddress(url)) << url;
    }
}

} // namespace

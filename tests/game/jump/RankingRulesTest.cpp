/*
 * Checks how a JSON answer with friends' scores turns into ranking rows and how those rows are
 * sorted. The parse tests feed raw text to parseFriendsScores and read the rows back through their
 * getters; the sort test parses first and then sorts the same list in place. A pool is declared
 * first in each test, so it is destroyed last, after the rows.
 */
#include "game/jump/RankingRules.h"

#include "engine/base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> names(const Ranking& ranking) {
    std::vector<std::string> out;
    for (const auto& row : ranking)
        out.push_back(row->getUserName());
    return out;
}

TEST(RankingRulesTest, EveryKeyOfAnEntryIsRead) {
    pk::AutoreleasePool pool;
    const Ranking ranking = RankingRules::parseFriendsScores(
        R"({"data":[{"application":{"id":"4711","name":"Pebblekin"},"score":1234.9,)"
        R"("user":{"id":"100001","name":"格伦博"}}]})");
    ASSERT_EQ(ranking.size(), 1u);
    const FaceBookRankingData& row = *ranking.front();
    EXPECT_EQ(row.getApplicationID(), "4711");
    EXPECT_EQ(row.getApplicationName(), "Pebblekin");
    EXPECT_EQ(row.getScore(), 1234);
    EXPECT_EQ(row.getUserID(), "100001");
    EXPECT_EQ(row.getUserName(), "格伦博");
}

// Unusable answers give an empty ranking rather than an error, while a broken element inside a
// good array still yields a row with score 0.
TEST(RankingRulesTest, AnswersOfEveryShape) {
    pk::AutoreleasePool pool;
    struct Case {
        const char* name;
        const char* json;
        std::vector<int> scores;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 on its own does not fit an
    // int.
    const Case cases[] = {
        {"an empty data array", R"({"data":[]})", {}},
        {"no data", R"({"paging":{}})", {}},
        {"data not an array", R"({"data":{"score":5}})", {}},
        {"not JSON", "<html>", {}},
        {"empty text", "", {}},
        {"a root array", R"([{"score":5}])", {}},
        {"missing keys keep the start values", R"({"data":[{"user":{"name":"a"}},{}]})", {0, 0}},
        {"an element that is no object", R"({"data":[7,{"score":3}]})", {0, 3}},
        {"a negative score is truncated toward zero", R"({"data":[{"score":-2.7}]})", {-2}},
        {"scores beyond the int range are held at its ends",
         R"({"data":[{"score":1e30},{"score":-1e30}]})",
         {2147483647, -2147483647 - 1}},
    };
    for (const Case& c : cases) {
        std::vector<int> scores;
        for (const auto& row : RankingRules::parseFriendsScores(c.json))
            scores.push_back(row->getScore());
        EXPECT_EQ(scores, c.scores) << c.name;
    }
}

TEST(RankingRulesTest, TheHighestScoreComesFirstAndEqualScoresKeepTheAnswersOrder) {
    pk::AutoreleasePool pool;
    Ranking ranking = RankingRules::parseFriendsScores(
        R"({"data":[{"score":10,"user":{"name":"a"}},{"score":30,"user":{"name":"b"}},)"
        R"({"score":10,"user":{"name":"c"}},{"score":30,"user":{"name":"d"}},{"score":20,"user":{"name":"e"}}]})");
    // Sorting must be stable: from a10 b30 c10 d30 e20 the two 30s stay b, d and the two 10s stay
    // a, c.
    RankingRules::sortRanking(ranking);
    EXPECT_EQ(names(ranking), (std::vector<std::string>{"b", "d", "e", "a", "c"}));
    Ranking empty;
    RankingRules::sortRanking(empty);
    EXPECT_TRUE(empty.empty());
}

} // namespace

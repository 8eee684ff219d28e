/*
 * Turns a JSON answer into a list of ranking rows and puts such a list in descending score order.
 * Parsing goes from the root object to the array under "data" and fills a row from each element,
 * with small helpers passing over absent or wrongly typed objects. Sorting is a separate call, so
 * a parsed list keeps the answer's order until a caller asks for it.
 */
#include "game/jump/RankingRules.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "game/care/JsonUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The cast gives null for an absent key and for a value of another type, so callers have one case
// to handle.
const pk::Dictionary* objectAt(const pk::Dictionary* parent, const char* key) {
    return parent ? dynamic_cast<const pk::Dictionary*>(parent->objectForKey(key)) : nullptr;
}

// Leaves `out` as it was when the object or the key is absent, so a reused string must be cleared
// first.
void readText(const pk::Dictionary* object, const char* key, std::string& out) {
    if (!object)
        return;
    if (const pk::Value* value = object->objectForKey(key))
        out = value->asString();
}

// 12.9 gives 12, -3.7 gives -3 and 3e9 gives 2147483647. NaN is tested first because clamp would
// pass it through to the cast.
int scoreOf(const pk::Value* value) {
    const double score = std::trunc(value->asDouble());
    if (std::isnan(score))
        return 0;
    // A score beyond the int range would be undefined as an int: it is held at the nearest end.
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(score, kLow, kHigh));
}

} // namespace

Ranking RankingRules::parseFriendsScores(std::string_view json) {
    Ranking ranking;
    const pk::Dictionary* root = JsonUtil::parseObject(json);
    const auto* data = root ? dynamic_cast<const pk::Array*>(root->objectForKey("data")) : nullptr;
    if (!data)
        return ranking;
    for (std::size_t i = 0; i < data->count(); ++i) {
        const auto* entry = dynamic_cast<const pk::Dictionary*>(data->objectAtIndex(i));
        // Made before `entry` is tested, so an element that is not an object still gets a row.
        FaceBookRankingData* row = FaceBookRankingData::create();
        if (entry) {
            const pk::Dictionary* application = objectAt(entry, "application");
            std::string text;
            readText(application, "id", text);
            row->setApplicationID(text);
            // Without this, a missing name would take over the ID read just before.
            text.clear();
            readText(application, "name", text);
            row->setApplicationName(text);
            if (const pk::Value* score = entry->objectForKey("score"))
                row->setScore(scoreOf(score));
            const pk::Dictionary* user = objectAt(entry, "user");
            text.clear();
            readText(user, "id", text);
            row->setUserID(text);
            text.clear();
            readText(user, "name", text);
            row->setUserName(text);
        }
        ranking.emplace_back(row);
    }
    return ranking;
}

void RankingRules::sortRanking(Ranking& ranking) {
    // Scores 5, 9, 5 become 9 and then the two 5s in their old order; the comparison must stay
    // strict for the sort to be valid.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const auto& a, const auto& b) { return a->getScore() > b->getScore(); });
}

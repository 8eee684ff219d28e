#pragma once

#include "engine/base/RefPtr.h"
#include "game/jump/FaceBookRankingData.h"

#include <string_view>
#include <vector>

using Ranking = std::vector<pk::RefPtr<FaceBookRankingData>>;

// Reading the host's answer to a friends' scores request, and its order.
class RankingRules {
public:
    // One entry per element of the array under "data", in order; a missing key leaves its field
    // at the start value. A score is truncated and held within the int range. Text that is not
    // such an object gives no entries.
    static Ranking parseFriendsScores(std::string_view json);
    // Highest score first; equal scores keep the answer's order.
    static void sortRanking(Ranking& ranking);
};

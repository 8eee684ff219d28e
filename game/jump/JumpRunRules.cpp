#include "game/jump/JumpRunRules.h"

#include "game/care/ShowFairyAlert.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "game/util/Saturating.h"

#include <cstdio>

namespace {

std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

struct Milestone {
    int above;
    int fairyID;
};
constexpr Milestone kMilestones[] = {{24999, 7}, {49999, 8}, {74999, 9}};

} // namespace

std::string JumpRunRules::startCoinText(int coins) {
    return format("金币 %4d枚", coins);
}

std::string JumpRunRules::coinText(int coins) {
    return format("金币 %d枚", coins);
}

std::string JumpRunRules::distanceText(int distance) {
    return format("%dm", distance);
}

bool JumpRunRules::productForButton(int button, eITEM_LIST& item) {
    switch (button) {
    case 1:
        item = ITEM_COIN_100;
        return true;
    case 2:
        item = ITEM_COIN_500;
        return true;
    case 3:
        item = ITEM_COIN_1000;
        return true;
    default:
        return false;
    }
}

std::vector<int> JumpRunRules::milestoneFairies(int distance) {
    std::vector<int> fairies;
    for (const Milestone& m : kMilestones) {
        if (distance > m.above)
            fairies.push_back(m.fairyID);
    }
    return fairies;
}

std::vector<int> JumpRunRules::grantMilestoneFairies(int distance) {
    std::vector<int> added;
    for (int fairyID : milestoneFairies(distance)) {
        if (ShowFairyAlert::addFairy(fairyID, true))
            added.push_back(fairyID);
    }
    return added;
}

int JumpRunRules::followCredit(UserModel& user, const std::string& productId) {
    int coins = InAppBilling::coinsForProduct(productId);
    if (coins <= 0)
        return 0;
    user.setCoin(Saturating::add(user.getCoin(), coins));
    SQLiteWrapper::sharedInstance()->insertReplaceModel(user);
    return coins;
}

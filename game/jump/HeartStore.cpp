/*
 * Connects the heart rules with the player's stored record. Each changing operation copies the
 * relevant fields into a HeartRecord, lets HeartRules work on that copy, writes the differences
 * back to the user object and stores it. The rules thus never touch UserModel, and a refused store
 * is reported to the caller instead of being rolled back.
 */
#include "game/jump/HeartStore.h"

#include "game/store/UserModel.h"

HeartRecord HeartStore::read(const UserModel& user) {
    // The values are matched to HeartRecord by position, so this order must follow its field
    // order; two swapped ints would still compile.
    return {user.getHeartCount(), user.getLastPlayTime(), user.getCoin(),
            user.getTutorial(),   user.getPlayCount(),    user.getExp()};
}

void HeartStore::write(const HeartRecord& hearts, UserModel& user) {
    const HeartRecord was = read(user);
    if (hearts.heartCount != was.heartCount)
        user.setHeartCount(hearts.heartCount);
    if (hearts.lastPlayTime != was.lastPlayTime)
        user.setLastPlayTime(hearts.lastPlayTime);
    if (hearts.coin != was.coin)
        user.setCoin(hearts.coin);
    if (hearts.tutorial != was.tutorial)
        user.setTutorial(hearts.tutorial);
    if (hearts.playCount != was.playCount)
        user.setPlayCount(hearts.playCount);
    if (hearts.exp != was.exp)
        user.setExp(hearts.exp);
}

HeartStore::Written HeartStore::refill(UserModel& user, std::int64_t now) {
    HeartRecord hearts = read(user);
    if (!HeartRules::refill(hearts, now))
        return Written::Unchanged;
    write(hearts, user);
    return UserModel::storePlayer(user) ? Written::Stored : Written::Refused;
}

HeartStore::Purchase HeartStore::buyHearts(UserModel& user, int count) {
    HeartRecord hearts = read(user);
    // Refused purchases return before write, leaving the user untouched. With 2 hearts and 100
    // coins, buying 2 costs 60 but would make 4, over the limit of 3, so the answer is Full.
    switch (HeartRules::buyHearts(hearts, count)) {
    case HeartRules::Purchase::TooFewCoins:
        return Purchase::TooFewCoins;
    case HeartRules::Purchase::Full:
        return Purchase::Full;
    case HeartRules::Purchase::Bought:
        break;
    }
    write(hearts, user);
    return UserModel::storePlayer(user) ? Purchase::Bought : Purchase::Refused;
}

HeartStore::Run HeartStore::takeHeartForRun(UserModel& user, std::int64_t now) {
    HeartRecord hearts = read(user);
    const bool taken = HeartRules::takeHeartForRun(hearts, now);
    write(hearts, user);
    return {UserModel::storePlayer(user), taken};
}

bool HeartStore::finishHowTo(UserModel& user) {
    HeartRecord hearts = read(user);
    HeartRules::finishHowTo(hearts);
    write(hearts, user);
    return UserModel::storePlayer(user);
}

bool HeartStore::leaveTop(UserModel& user) {
    HeartRecord hearts = read(user);
    // Three plays at 7418 EXP give 5 once, capped at 7420, and the play count returns to 0.
    HeartRules::leaveTop(hearts);
    write(hearts, user);
    return UserModel::storePlayer(user);
}

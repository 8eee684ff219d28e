#pragma once

class UserModel;

// The login bonus's write: the draw's reward with the day's counters, kept together.
class LoginBonusStore {
public:
    // Adds the rank's reward (LoginBonusRules::reward) and stores the record, the seed stock and
    // the counters in one write; false when the store refused it (nothing kept).
    static bool grantReward(UserModel& user, int rank);
};

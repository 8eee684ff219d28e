#pragma once

#include "game/jump/HeartRules.h"

#include <cstdint>

class UserModel;

// The hearts and the game top over the player's record: each call applies HeartRules to the
// caller's fresh copy of the record and stores it at once. When the store refuses the write the
// copy still holds the refused change, so the caller reloads it before showing anything.
class HeartStore {
public:
    // The record's heart fields, and back (only the fields that differ are set).
    static HeartRecord read(const UserModel& user);
    static void write(const HeartRecord& hearts, UserModel& user);

    enum class Written { Unchanged, Stored, Refused };
    // One tick of the refill clock, stored when it changed something.
    static Written refill(UserModel& user, std::int64_t now);

    enum class Purchase { Bought, TooFewCoins, Full, Refused };
    // Buys `hearts` hearts and stores them; Refused when the store did not take the purchase.
    static Purchase buyHearts(UserModel& user, int hearts);

    struct Run {
        bool stored = false; // false: nothing may start, the caller reloads the record
        bool taken = false;  // a heart was taken for the run
    };
    // The play button's heart, stored either way: the hearts due are counted even when none is
    // left to take.
    static Run takeHeartForRun(UserModel& user, std::int64_t now);

    // The how-to overlay's OK and the back button, stored; false when the store refused it.
    static bool finishHowTo(UserModel& user);
    static bool leaveTop(UserModel& user);
};

#pragma once

#include <memory>

class UserModel;

// The player's record (row 1) as the jump screens use it: loaded afresh before each change and
// stored at once.
class PlayerRecord {
public:
    static constexpr int kUserID = 1;

    // The stored row, or a fresh record that becomes row 1 at its first store.
    static std::unique_ptr<UserModel> load();
    static void store(UserModel& user);
};

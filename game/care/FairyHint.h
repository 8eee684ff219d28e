#pragma once

class NativeAlertViewDelegate;

// The fairy hint: the reward of an evolution share, a clue to the next fairy by the level.
class FairyHint {
public:
    static constexpr const char* kTitle = "妖精出现的线索";
    static constexpr int kDialogTag = 0;
    static constexpr const char* kButton = "OK";

    static const char* textForLevel(int level);
    // Opens the hint dialog for the stored user's level, answered to `delegate`.
    static void show(NativeAlertViewDelegate* delegate);
};

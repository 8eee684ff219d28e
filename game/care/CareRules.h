#pragma once

#include <string>

// The room's care periods and the codes around them; CareMath holds the arithmetic and
// CareStore applies both to the stored record.
class CareRules {
public:
    static constexpr float kStomachStepSeconds = 600.0f;
    static constexpr float kDirtStepSeconds = 1.0f;
    static constexpr float kTrashStepSeconds = 5.0f;
    // The last level with content: above it the foreground flag is no longer set.
    static constexpr int kLastContentLevel = 53;

    // Whether coming to the front sets the flag that the next trust check consumes.
    static bool flagsForeground(int level) { return level <= kLastContentLevel; }
    // The picture of the trash piece in `slot`: six pictures, in turn.
    static std::string trashPicture(int slot);
};

#pragma once

#include <string>

// What the settings screen's rename answers, decided from the name alone.
class SettingRules {
public:
    static constexpr const char* kRenamed = "更名完成";

    struct Rename {
        // The name may be stored as Grumbo's.
        bool store = false;
        // The dialog text: the length rule's refusal, or kRenamed.
        std::string answer;
    };
    static Rename rename(const std::string& name);
};

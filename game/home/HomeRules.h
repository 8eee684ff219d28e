#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The title screen's rules, apart from the screen: which background it shows, where the start
// button leads, when the day's notice is asked for and which downloads may be kept.
class HomeRules {
public:
    static constexpr std::int64_t kLoginBonusSeconds = 86400;
    static constexpr int kNoticeTutorial = 1000;
    static constexpr const char* kDateFormat = "%Y/%m/%d";
    static constexpr const char* kNeverShown = "2013/01/01";

    // How many title backgrounds a player of `level` may see: 2 up to level 7, then 6, 7, 8 and
    // 9 from level 27.
    static int backgroundCount(int level);
    // "top_back%02d_1.jpg" for 1 + trunc(`fraction` × count), `fraction` in [0, 1).
    static std::string backgroundName(int level, float fraction);

    // The login bonus once a whole day has passed since the last counted login; a last login in
    // the future counts as now.
    static bool opensLoginBonus(std::int64_t lastLoginDate, std::int64_t now);

    // The notice is asked for once a day (by the local date text), only past the tutorial.
    static bool noticeDue(int tutorial, const std::string& today, const std::string& lastPopDate);

    // A character data file worth keeping: an object whose "gruSpeak" is an array and whose
    // "LuckWord" is an object, where present, and that has at least one of them.
    static bool isCharacterData(std::string_view body);
    // Starts with the PNG signature.
    static bool isPng(std::string_view body);
    // An http or https address.
    static bool isWebAddress(const std::string& url);
};

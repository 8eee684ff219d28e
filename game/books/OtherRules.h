#pragma once

#include <string>

class GameSettings;

// The other menu's fixed answers: which fairy a long press brings, and which address opens the
// maker's pages. Pure.
class OtherRules {
public:
    static constexpr int kNoFairy = -1;
    static constexpr int kFirstLongPressTag = 50;
    static constexpr const char* kTwitterPackage = "com.twitter.android";
    static constexpr const char* kFacebookPackage = "com.facebook.katana";
    static constexpr const char* kFacebookScheme = "fb://page/";

    // The fairy a long press on the button with `tag` brings, or kNoFairy.
    static int longPressFairy(int tag);
    // The app's own address when the app is installed, else the web page; "" when not configured.
    static std::string twitterAddress(const GameSettings& settings, bool appInstalled);
    static std::string facebookAddress(const GameSettings& settings, bool appInstalled);
};

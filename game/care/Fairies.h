#pragma once

// Every fairy the game grants, by one name each, with the condition that admits it and the screen
// that grants it. The numbers are the fairy catalogue's IDs ("fairy.plist") and the art set's
// sheets ("yurukyaraNN"); the fairy rule (ShowFairyAlert::addFairy) decides whether one may come.
// A new fairy: a catalogue row, a row of the art table (tools/assetgen), a name and a row here,
// and the call that grants it on its screen.
class Fairies {
public:
    enum : int {
        kSecret = 1,
        kStoriesButton = 2,
        kGrumboPokes = 3,
        kFriendPokes = 4,
        kRoomTwitter = 5,
        kRoomLine = 6,
        kRun25000 = 7,
        kRun50000 = 8,
        kRun75000 = 9,
        kTenthLogin = 10,
        kTwentiethLogin = 11,
        kBooksButton = 12,
        kShareLine = 13,
        kShareNoHearts = 14,
        kFarmDwarf = 15,
        kFoodButton = 16,
        kCleanButton = 17,
        kLoginTweet = 18,
        kInformationPlay = 19,
        kShareTweet = 20,
        kGameButton = 21,
        kOtherButton = 22,
        kShareButton = 23,
        kOfferWallButton = 24,
        kShake = 25,
        kEatButton = 26,
        kChatButton = 27,
        kHelpButton = 28,
        kInformationButton = 29,
        kPromotion = 30,
        kInformationDownLoad = 31,
        kSeedButton = 32,
        kFriendButton = 33,
        kFarmButton = 34,
        kHomeButton = 35,
        kBathButton = 36,
        kBroomButton = 37,
    };
    // Fairies in the catalogue and the art set; those above kBroomButton no screen grants yet.
    static constexpr int kCatalogueCount = 42;

    struct Entry {
        int id;
        const char* condition;
        const char* screen;
    };
    static constexpr Entry kTable[] = {
        {kSecret, "a tap on the secret button", "other menu"},
        {kStoriesButton, "holding the stories button for 2 s", "other menu"},
        {kGrumboPokes, "20 touches on Grumbo within 10 s", "room"},
        {kFriendPokes, "20 touches on the friend within 10 s", "room"},
        {kRoomTwitter, "Twitter in the share dialog (not the evolution share)", "room"},
        {kRoomLine, "LINE in the share dialog (not the evolution share)", "room"},
        {kRun25000, "a jump run above 24,999 m", "jump run"},
        {kRun50000, "a jump run above 49,999 m", "jump run"},
        {kRun75000, "a jump run above 74,999 m", "jump run"},
        {kTenthLogin, "the 10th login day", "login bonus"},
        {kTwentiethLogin, "the 20th login day", "login bonus"},
        {kBooksButton, "holding the books button for 2 s", "other menu"},
        {kShareLine, "sharing the score on LINE", "share screen"},
        {kShareNoHearts, "opening the share screen with no hearts", "share screen"},
        {kFarmDwarf, "a tap on a dwarf", "farm"},
        {kFoodButton, "holding the food button for 2 s", "room"},
        {kCleanButton, "holding the clean button for 2 s", "room"},
        {kLoginTweet, "a tweet sent from the login bonus", "login bonus"},
        {kInformationPlay, "the information page's play button", "information"},
        {kShareTweet, "a tweet of the score sent", "share screen"},
        {kGameButton, "holding the game button for 2 s", "room"},
        {kOtherButton, "holding the other button for 2 s", "room"},
        {kShareButton, "holding the share button for 2 s", "room"},
        {kOfferWallButton, "holding the offer-wall button for 2 s", "room"},
        {kShake, "shaking the phone", "room"},
        {kEatButton, "holding the eat button for 2 s", "food menu"},
        {kChatButton, "holding the chat button for 2 s", "other menu"},
        {kHelpButton, "holding the help button for 2 s", "other menu"},
        {kInformationButton, "holding the information button for 2 s", "other menu"},
        {kPromotion, "coming back from the app promotion page after more than 29 s", "application"},
        {kInformationDownLoad, "the information page's download button", "information"},
        {kSeedButton, "holding the seed button for 2 s", "farm"},
        {kFriendButton, "holding the friend button for 2 s", "room"},
        {kFarmButton, "holding the farm button for 2 s", "food menu"},
        {kHomeButton, "holding the home button for 2 s", "other menu"},
        {kBathButton, "holding the bath button for 2 s", "clean menu"},
        {kBroomButton, "holding the broom button for 2 s", "clean menu"},
    };
};

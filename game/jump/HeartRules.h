#pragma once

#include <cstdint>
#include <string>

// The fields of the player's record that the hearts and the game top read and change.
struct HeartRecord {
    int heartCount = 0;
    std::int64_t lastPlayTime = 0;
    int coin = 0;
    int tutorial = 0;
    int playCount = 0;
    int exp = 0;
};

// The rules of hearts and the game top, over the record's values: the refill clock, buying
// hearts, the heart a run takes and what leaving the top gives. Each changes the values it is
// given; HeartStore loads them from the record and stores what changed.
class HeartRules {
public:
    static constexpr int kMaxHearts = 3;
    static constexpr int kRefillSeconds = 300;
    static constexpr int kHeartPrice = 30;
    static constexpr int kMaxExp = 7420;
    static constexpr int kLeaveExp = 5;
    static constexpr int kTutorialHowToDone = 600;
    static constexpr int kTutorialPlayed = 650;
    static constexpr int kTutorialDone = 1000;
    // Below this the how-to overlay shows.
    static constexpr int kTutorialShowHowTo = 601;
    // Up to this the heart "+" is off.
    static constexpr int kTutorialNoHeartPurchase = 649;

    // Whole refill periods since `lastPlayTime` (a time in the future counts as now).
    static int repairingHeartCount(std::int64_t lastPlayTime, std::int64_t now);
    // One tick of the refill clock: hearts for the time away, then the regular heart. A
    // `lastPlayTime` in the future (the clock was set back) counts as now and is kept, so that
    // moving the clock back and forward again never gives hearts for time that did not pass.
    // While the hearts are full it moves `lastPlayTime` forward to `now` (never back), so that
    // a run started after the clock was set back begins its period at the latest time seen.
    // True when the record changed.
    static bool refill(HeartRecord& record, std::int64_t now);
    // The countdown to the next heart ("4:59"), "" when the hearts are full.
    static std::string timerText(const HeartRecord& record, std::int64_t now);

    // The further buttons of the heart offer for the hearts held ("" for a count that gets no
    // offer: 3 or more, or below 0).
    static std::string heartOfferTitles(int heartCount);

    enum class Purchase { Bought, TooFewCoins, Full };
    // Buys `hearts` hearts at kHeartPrice each: too few coins first, then more than kMaxHearts;
    // `lastPlayTime` stays as it is.
    static Purchase buyHearts(HeartRecord& record, int hearts);

    // The play button's heart, taken after the hearts due are counted: false without one.
    // Leaving the full state starts the refill period.
    static bool takeHeartForRun(HeartRecord& record, std::int64_t now);

    // The how-to overlay's OK.
    static void finishHowTo(HeartRecord& record);
    // The back button: the tutorial ends, and any number of plays gives kLeaveExp once.
    static void leaveTop(HeartRecord& record);
};

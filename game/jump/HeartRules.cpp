#include "game/jump/HeartRules.h"

#include "game/util/DateTimeDiff.h"
#include "game/util/Saturating.h"

#include <algorithm>
#include <cstdio>

int HeartRules::repairingHeartCount(std::int64_t lastPlayTime, std::int64_t now) {
    const std::int64_t since = std::max<std::int64_t>(now - lastPlayTime, 0);
    return static_cast<int>(std::min<std::int64_t>(since / kRefillSeconds, kMaxHearts));
}

bool HeartRules::refill(HeartRecord& record, std::int64_t now) {
    bool changed = false;
    int hearts = std::max(record.heartCount, 0);
    if (hearts != record.heartCount) {
        record.heartCount = hearts;
        changed = true;
    }
    if (hearts >= kMaxHearts) {
        // While full no period runs, so the start keeps the latest time seen instead: a run
        // played after the clock was set back then starts its period no earlier than that, and
        // the clock's return cannot pay out the time the hearts sat full.
        if (now > record.lastPlayTime) {
            record.lastPlayTime = now;
            changed = true;
        }
        return changed;
    }
    // A start in the future (the clock was set back) counts as now but stays where it is: moving
    // it back with the clock would let the clock's return forward pay out time that never passed.
    const int count = repairingHeartCount(record.lastPlayTime, now);
    if (count > 0 && now - record.lastPlayTime > kRefillSeconds) {
        hearts = std::min(hearts + count, kMaxHearts);
        record.heartCount = hearts;
        record.lastPlayTime = now;
        changed = true;
    }
    if (record.lastPlayTime + kRefillSeconds - now <= 0 && hearts < kMaxHearts) {
        record.heartCount = hearts + 1;
        record.lastPlayTime = now;
        changed = true;
    }
    return changed;
}

std::string HeartRules::timerText(const HeartRecord& record, std::int64_t now) {
    if (record.heartCount >= kMaxHearts) {
        return "";
    }
    int minutes = 0;
    int seconds = 0;
    // While the clock is behind the period's start, the period has not begun yet.
    const std::int64_t start = std::min<std::int64_t>(record.lastPlayTime, now);
    dateTimeDiff(start + kRefillSeconds, now, nullptr, nullptr, &minutes, &seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return text;
}

std::string HeartRules::heartOfferTitles(int heartCount) {
    char one[64];
    char two[64];
    char three[64];
    std::snprintf(one, sizeof one, "购买１个(%d金币)", kHeartPrice);
    std::snprintf(two, sizeof two, "购买２个(%d金币)", 2 * kHeartPrice);
    std::snprintf(three, sizeof three, "购买３个(%d金币)", 3 * kHeartPrice);
    char titles[256];
    switch (heartCount) {
    case 2:
        return one;
    case 1:
        std::snprintf(titles, sizeof titles, "%s, %s", one, two);
        return titles;
    case 0:
        std::snprintf(titles, sizeof titles, "%s, %s, %s", one, two, three);
        return titles;
    default:
        return "";
    }
}

HeartRules::Purchase HeartRules::buyHearts(HeartRecord& record, int hearts) {
    const int price = kHeartPrice * hearts;
    if (record.coin < price) {
        return Purchase::TooFewCoins;
    }
    const int held = record.heartCount;
    if (Saturating::add(held, hearts) > kMaxHearts || held == kMaxHearts) {
        return Purchase::Full;
    }
    record.heartCount = held + hearts;
    record.coin -= price;
    return Purchase::Bought;
}

bool HeartRules::takeHeartForRun(HeartRecord& record, std::int64_t now) {
    // The hearts due come first: the record may not have been refilled since it was last stored.
    refill(record, now);
    if (record.heartCount <= 0) {
        return false;
    }
    if (record.tutorial <= kTutorialHowToDone) {
        record.tutorial = kTutorialPlayed;
    }
    const int left = record.heartCount - 1;
    record.heartCount = left;
    // Leaving the full state starts the period, never before the latest time the full strip saw.
    if (left > 1) {
        record.lastPlayTime = std::max<std::int64_t>(now, record.lastPlayTime);
    }
    record.playCount = Saturating::add(record.playCount, 1);
    return true;
}

void HeartRules::finishHowTo(HeartRecord& record) {
    record.tutorial = kTutorialHowToDone;
}

void HeartRules::leaveTop(HeartRecord& record) {
    if (record.tutorial <= kTutorialPlayed) {
        record.tutorial = kTutorialDone;
    }
    if (record.playCount > 0) {
        const int exp = std::min(Saturating::add(record.exp, kLeaveExp), kMaxExp);
        record.exp = std::max(exp, 0);
    }
    record.playCount = 0;
}

#pragma once

#include <string>

// One friend's animation rows in the books: frames, seconds per frame, and whether it plays
// there and back.
struct FriendBookMotion {
    int frames = 0;
    float delay = 0;
    bool reverse = false;
};

// The picture books' rules: pages, slots, the fairies' condition texts and rarity stars, and the
// friends' motions on the page and on the card.
class BookRules {
public:
    static constexpr int kSlotsPerPage = 4;
    static constexpr int kRareFairyFrom = 31;

    // The fairy book fits every row on (n + 3) / 4 pages, the friend book ends with an empty page
    // (n / 4 + 1); either has at least one page.
    static int fairyPageCount(int rows);
    static int friendPageCount(int rows);
    // The page before or after, wrapping around at both ends.
    static int turnPage(int page, int count, bool forward);
    // "3/11"
    static std::string pageLabel(int page, int count);
    // The catalogue ID shown in a slot of a page.
    static int slotID(int page, int slot) { return page * kSlotsPerPage + slot + 1; }
    // The hint printed under every fairy of the book.
    static const char* fairyCondition(int fairyID);
    // "star1.png" .. "star5.png" by rarity.
    static std::string fairyStars(int fairyID);
    // The cover of a fairy not met yet.
    static const char* fairyCover(int fairyID);
    static FriendBookMotion friendOnPage(int friendID);
    static FriendBookMotion friendOnCard(int friendID);
};

/*
 * Holds the books' lookup tables and does their page arithmetic, without touching the screen or
 * the database. The motion tables are indexed by friend ID minus one, and an ID outside them
 * yields a default motion of no frames, which the friend layers show as a still picture. Page
 * numbers count from zero and gain one only when printed as a label.
 */
#include "game/books/BookRules.h"

#include <algorithm>

namespace {

constexpr int kFriendRows = 15;
constexpr FriendBookMotion kOnPage[kFriendRows] = {
    {7, 0.15f, true},   {5, 0.15f, true},   {7, 0.15f, true},   {2, 0.3f, false},  {12, 0.15f, true},
    {13, 0.15f, false}, {7, 0.25f, false},  {9, 0.125f, false}, {8, 0.125f, true}, {13, 0.25f, false},
    {5, 0.25f, true},   {19, 0.25f, false}, {8, 0.125f, true},  {9, 0.15f, true},  {3, 0.15f, false},
};
constexpr FriendBookMotion kOnCard[kFriendRows] = {
    {4, 0.15f, true}, {4, 0.15f, true},  {4, 0.15f, true},    {5, 0.15f, true},   {9, 0.15f, true},
    {7, 0.15f, true}, {7, 0.2f, false},  {5, 0.125f, true},   {8, 0.125f, false}, {4, 0.25f, true},
    {7, 0.2f, false}, {12, 0.2f, false}, {12, 0.125f, false}, {7, 0.15f, false},  {7, 0.15f, false},
};

// A hint and the up to three fairies it belongs to. Spare places hold 0, which fairyCondition
// skips, so an ID of 0 gets the general text.
struct Condition {
    int ids[3];
    const char* text;
};

constexpr Condition kConditions[] = {
    {{3, 4, 5}, "好友进化１次以上出现"},      {{6, 15, 18}, "好友进化２次以上出现"},
    {{16, 17, 0}, "好友进化３次以上出现"},    {{13, 14, 0}, "好友进化４次以上出现"},
    {{20, 21, 0}, "好友进化５次以上出现"},    {{22, 23, 0}, "好友进化６次以上出现"},
    {{24, 0, 0}, "好友进化７次以上出现"},     {{26, 27, 0}, "好友进化８次以上出现"},
    {{28, 29, 0}, "好友进化９次以上出现"},    {{19, 31, 0}, "好友进化１０次以上出现"},
    {{32, 33, 0}, "好友进化１１次以上出现"},  {{36, 37, 0}, "好友进化１２次以上出现"},
    {{34, 35, 0}, "好友进化１３次以上出现"},  {{41, 42, 0}, "好友进化１４次以上出现"},
    {{38, 39, 40}, "好友进化１５次以上出现"},
};

// Keeps a page count at one or more, so turnPage cannot divide by zero.
int pages(int count) {
    return std::max(count, 1);
}

} // namespace

int BookRules::fairyPageCount(int rows) {
    return pages((std::max(rows, 0) + kSlotsPerPage - 1) / kSlotsPerPage);
}

// 8 rows give 3 pages with the last one empty; 9 rows also give 3, the last holding one friend.
int BookRules::friendPageCount(int rows) {
    return pages(std::max(rows, 0) / kSlotsPerPage + 1);
}

int BookRules::turnPage(int page, int count, bool forward) {
    count = pages(count);
    // Going back adds count - 1: from page 0 of 3, (0 + 2) % 3 = 2. The second modulo brings a
    // negative page into range.
    return ((page + (forward ? 1 : count - 1)) % count + count) % count;
}

std::string BookRules::pageLabel(int page, int count) {
    return std::to_string(page + 1) + "/" + std::to_string(count);
}

const char* BookRules::fairyCondition(int fairyID) {
    for (const Condition& condition : kConditions) {
        for (int id : condition.ids) {
            if (id != 0 && id == fairyID) {
                return condition.text;
            }
        }
    }
    return "出现时机";
}

std::string BookRules::fairyStars(int fairyID) {
    // Each bound is the last ID of its rank: 22 has two stars, 23 has three, and 40 upwards has
    // five.
    const int stars = fairyID <= 11 ? 1 : fairyID <= 22 ? 2 : fairyID <= 30 ? 3 : fairyID <= 39 ? 4 : 5;
    return "star" + std::to_string(stars) + ".png";
}

const char* BookRules::fairyCover(int fairyID) {
    return fairyID < kRareFairyFrom ? "fairy_cover.png" : "fairy_rare.png";
}

FriendBookMotion BookRules::friendOnPage(int friendID) {
    return friendID >= 1 && friendID <= kFriendRows ? kOnPage[friendID - 1] : FriendBookMotion{};
}

FriendBookMotion BookRules::friendOnCard(int friendID) {
    return friendID >= 1 && friendID <= kFriendRows ? kOnCard[friendID - 1] : FriendBookMotion{};
}

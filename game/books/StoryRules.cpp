/*
 * Works out story flow, book paging and level rewards as pure functions of their arguments, with
 * no stored state. The viewer asks nextForMode after the last panel, and showPlan picks the mode
 * that starts such a chain after a level-up. Book pages are counted from 0 inside and from 1 only
 * in the label. Page turning, frame rows and frame columns share wrapPage, which keeps their
 * indexes in range.
 */
#include "game/books/StoryRules.h"

#include <cstdio>

StoryNext StoryRules::nextForMode(int mode, int story) {
    using Kind = StoryNext::Kind;
    switch (mode) {
    case kModeBook:
        return {Kind::Book, pageOf(story), 0};
    case kModeOnToNext:
        return {Kind::Story, story + 1, kModeSecondOfTwo};
    case kModeSecondOfTwo:
        return {Kind::Room, kEntryAfterTwo, 0};
    case kModeAfterLevelUp:
        return {Kind::Room, kEntryAfterOne, 0};
    case kModePrologue:
        return {Kind::Story, story + 1, kModePrologueEnd};
    case kModePrologueEnd:
        return {Kind::Title, kTitleFromPrologue, 0};
    case kModeLoginBonus:
        return {Kind::Room, kEntryLoginBonus, 0};
    case kModeEvolution:
        return {Kind::Room, kEntryEvolution, 0};
    case kModeAfterEvolution:
        return {Kind::Room, kEntryAfterEvolution, 0};
    default:
        return {};
    }
}

bool StoryRules::unlocksOnShow(int mode) {
    return mode == kModePrologue || mode == kModePrologueEnd;
}

bool StoryRules::guardsTaps(int mode) {
    return mode != kModeBook;
}

int StoryRules::pageOf(int story) {
    // Story 4 gives 3 / 4 = 0 and story 5 gives 4 / 4 = 1. Numbers below 1 land on page 0.
    return story >= 1 ? (story - 1) / kStoriesPerPage : 0;
}

int StoryRules::pageCount(int unlocked) {
    // Rounds up: 4 stories give 7 / 4 = 1 page, 5 give 8 / 4 = 2. With 0 the division gives 0,
    // which the next line raises to 1.
    const int pages = (unlocked + kStoriesPerPage - 1) / kStoriesPerPage;
    return pages < 1 ? 1 : pages;
}

int StoryRules::wrapPage(int page, int count) {
    if (count < 1) {
        return 0;
    }
    // In C++ the remainder takes the sign of the dividend: -1 % 3 is -1, and adding the count
    // makes it 2.
    const int wrapped = page % count;
    return wrapped < 0 ? wrapped + count : wrapped;
}

int StoryRules::turnPage(int page, int count, bool forward) {
    // With 3 pages, back from page 0 is 2 % 3 = 2, and forward from page 2 is 3 % 3 = 0.
    return wrapPage(forward ? page + 1 : page + count - 1, count);
}

int StoryRules::frameRow(int page) {
    // Rows are shifted by one: page 0 uses row 1, page 3 uses row 0.
    return wrapPage(page + 1, kFrameRows);
}

std::string StoryRules::framePicture(int row, int column) {
    static constexpr int kFrames[kFrameRows][kStoriesPerPage] = {
        {1, 2, 3, 4}, {3, 4, 1, 5}, {5, 3, 2, 1}, {2, 5, 4, 3}};
    const int r = wrapPage(row, kFrameRows);
    const int c = wrapPage(column, kStoriesPerPage);
    return "zukan_frame" + std::to_string(kFrames[r][c]) + "_1.png";
}

std::string StoryRules::pageLabel(int page, int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", page + 1, count);
    return text;
}

int StoryRules::storiesForLevel(int level) {
    // Both formulas give 6 at level 4, so the count runs on without a jump: 6 at level 4, 8 at
    // level 5, 10 at level 6.
    return level <= 4 ? level + 2 : 2 * (level - 1);
}

int StoryRules::storiesShownAtLevel(int level) {
    return level <= 4 ? 1 : 2;
}

std::optional<StoryShow> StoryRules::showPlan(int unlocked, int count, int catalogue, int level,
                                              std::optional<int> nextFriendLevel, int ownedFriends) {
    // With 6 unlocked and count 2, last is 8 and first is 7, the story right after those owned. A
    // catalogue of 7 would be too short and gives nullopt.
    const int last = unlocked + count;
    if (count < 1 || catalogue < last) {
        return std::nullopt;
    }
    StoryShow show;
    show.first = last - count + 1;
    show.last = last;
    // A single story is settled before the friend level is looked at, so neither the first friend
    // nor an evolution can come from a one-story level-up.
    if (count == 1) {
        show.mode = kModeAfterLevelUp;
    } else if (nextFriendLevel && level == *nextFriendLevel) {
        if (ownedFriends == 0) {
            show.addFirstFriend = true;
            show.mode = kModeOnToNext;
        } else {
            show.mode = kModeEvolution;
        }
    } else {
        show.mode = kModeOnToNext;
    }
    return show;
}

#pragma once

#include <optional>
#include <string>

// Where the story viewer goes once the fourth panel has been read.
struct StoryNext {
    enum class Kind {
        None,  // an unknown mode: the viewer stays
        Book,  // the manga book at `value` (a page)
        Story, // story `value` in `mode`
        Room,  // the room with entry code `value`
        Title, // the title screen with from code `value`
    };
    Kind kind = Kind::None;
    int value = 0;
    int mode = 0;
};

// What showstory does after a level-up: the first story shown, in which mode, and whether the
// first friend form moves in at once (the friend who comes without an evolution show).
struct StoryShow {
    int first = 0;
    int last = 0;
    int mode = 0;
    bool addFirstFriend = false;
};

// The stories' and the manga book's rules as numbers: modes, pages, frames, unlocks by level.
class StoryRules {
public:
    static constexpr int kPanels = 4;
    static constexpr int kStoriesPerPage = 4;
    static constexpr int kFrameRows = 4;
    static constexpr float kTapGuardSeconds = 0.75f;

    static constexpr int kModeBook = 0;
    static constexpr int kModeOnToNext = 1;
    static constexpr int kModeSecondOfTwo = 2;
    static constexpr int kModeAfterLevelUp = 3;
    static constexpr int kModePrologue = 4;
    static constexpr int kModePrologueEnd = 5;
    static constexpr int kModeLoginBonus = 6;
    static constexpr int kModeEvolution = 7;
    static constexpr int kModeAfterEvolution = 8;

    // Room entry codes the viewer ends with.
    static constexpr int kEntryLoginBonus = 6;
    static constexpr int kEntryAfterTwo = 9;
    static constexpr int kEntryAfterOne = 10;
    static constexpr int kEntryEvolution = 12;
    static constexpr int kEntryAfterEvolution = 13;
    static constexpr int kTitleFromPrologue = 14;

    static StoryNext nextForMode(int mode, int story);
    // Modes 4 and 5 unlock the story they show.
    static bool unlocksOnShow(int mode);
    // The tap guard holds in every mode but the book's.
    static bool guardsTaps(int mode);
    static bool showsBanner(int mode) { return mode == kModeBook; }

    // The book page that holds a story (stories 1 to 4 are page 0).
    static int pageOf(int story);
    // At least one page, so an empty book still reads "1/1".
    static int pageCount(int unlocked);
    static int turnPage(int page, int count, bool forward);
    // Any page number, wrapped into 0..count-1.
    static int wrapPage(int page, int count);
    static int frameRow(int page);
    static std::string framePicture(int row, int column);
    static std::string pageLabel(int page, int count);

    // Stories owned at a level: three at level 1 (the two of the prologue and one more), one more
    // for each level up to 4, two for each level after.
    static int storiesForLevel(int level);
    // How many stories a level-up shows: one up to level 4, two from level 5.
    static int storiesShownAtLevel(int level);
    // nullopt when the catalogue has too few stories (the room then stays).
    static std::optional<StoryShow> showPlan(int unlocked, int count, int catalogue, int level,
                                             std::optional<int> nextFriendLevel, int ownedFriends);
};

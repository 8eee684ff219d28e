#pragma once

// What the room is doing: one at a time. The busy flag of a dialog or a leaving button is apart
// from this, as it is not an activity of the room.
enum class RoomMode {
    Free,            // nothing under way
    Sweeping,        // the broom is chosen: a touch sweeps the trash
    Bathing,         // Grumbo is in the bath: a touch on him scrubs, the buttons only remind
    Greeting,        // Grumbo bows to the player he has just met
    Meal,            // Grumbo walks to the table and eats
    LevelUp,         // the level-up show is starting
    LevelUpSeen,     // the level-up show is up: the next touch opens the new story
    LevelUpEvolving, // as LevelUpSeen, and the story leads to the friend's evolution
    Evolution,       // the friend takes its new form
    EvolutionText,   // the evolution's text waits for a touch
};

// What the room lets a touch and the buttons do in a mode.
struct RoomModeAllows {
    bool buttons = true;        // the buttons do their work (else the bath reminder)
    bool sweep = false;         // a touch sweeps with the broom
    bool closeMenus = true;     // a touch on the room closes the menus and the alert balloon
    bool touchGrumbo = true;    // a touch on Grumbo counts: a poke, or a scrub in the bath
    bool scrub = false;         // ... and it scrubs
    bool randomTalk = true;     // a poke may bring Grumbo's random talk
    bool touchFriend = true;    // a touch on the friend counts
    bool openStory = false;     // a touch opens the story the new level brings
    bool answerText = false;    // a touch answers the evolution's text
    bool startLevelUp = true;   // the idle step may start the level-up show
    bool eatingDepths = false;  // Grumbo in front of the friend, as at the table
    bool mealWalk = false;      // Grumbo's walk to the centre is the walk to the table
    bool bathPictures = false;  // Grumbo's pictures are the bath's
    bool newFormComing = false; // the friend still shows the form it is leaving
};

// The room's modes as a pure rule.
class RoomModeRules {
public:
    static RoomModeAllows allows(RoomMode mode);
    // The mode once the friend's evolution has finished its part of it.
    static RoomMode afterEvolution(RoomMode mode);
    // Free when the room was in `leaving`, else the mode unchanged.
    static RoomMode left(RoomMode mode, RoomMode leaving) { return mode == leaving ? RoomMode::Free : mode; }
    // The mode with the eating (a meal or the greeting) set or cleared.
    static RoomMode withEating(RoomMode mode, bool eating);
    // The mode with the walk to the table set (a meal) or cleared (left a greeting).
    static RoomMode withMealShow(RoomMode mode, bool meal);
    // The mode when the level-up show ends without a story: the shows and the evolution are over.
    static RoomMode afterLevelUpShow(RoomMode mode);
};

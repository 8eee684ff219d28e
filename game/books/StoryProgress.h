#pragma once

// The player's unlocked stories as the viewer, the book and the room use them. A story is
// unlocked when its progress row exists; rows are made with their ID equal to the story number
// and never twice for one story, so the row of story n is row n.
class StoryProgress {
public:
    // Progress rows, 0 before the table exists.
    static int unlockedCount();
    // Stories in the catalogue.
    static int catalogueCount();
    static bool isUnlocked(int storyID);
    // Creates the row of a catalogue story that has none (unread); false when nothing was added.
    static bool unlock(int storyID);
    // Unlocks every story 1..last that has no row yet.
    static void unlockUpTo(int last);
    static bool isRead(int storyID);
    // Sets the read flag of an unlocked story; false when it has no row.
    static bool markRead(int storyID);
};

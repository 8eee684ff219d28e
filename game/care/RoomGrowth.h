#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

class Room;

// The growth shows: the level-up show and the story it leads to, and the friend's evolution
// (Grumbo's molt, the friend eating the skin, the flash and the text that asks for a share).
class RoomGrowth {
public:
    static constexpr float kTouchToNextHeightShare = 0.2f;
    static constexpr float kEvolutionTextAboveCentre = 100;

    explicit RoomGrowth(Room& room) : m_room(room) {}

    pk::Sprite* getLvUpImage() const { return m_lvUpImage.get(); }
    void setLvUpImage(pk::Sprite* sprite) { m_lvUpImage = sprite; }
    pk::Sprite* getNextImage() const { return m_nextImage.get(); }
    void setNextImage(pk::Sprite* sprite) { m_nextImage = sprite; }
    bool isStoryShown() const { return m_storyShown; }

    // Unlocks the stories the level has reached.
    void storyProgressCheck();
    void startLevelUpShow();
    void levelUpBranch();
    // The next touch after the level-up show: the stories the new level brings.
    void storyNumber();
    void showstory(int count);
    // The level-up show when no story is left to show: the room is freed again.
    void endLevelUpShow();

    void startEvolution();
    void moltAnimation();
    void friendMoveMolt();
    void friendEatAcion();
    void deleteSkin();
    void evolutionEffectAnimation();
    void deleteEvolutionEffect();
    void fadeOutBackGround(float dt = 0);
    void fadeInBackGround(float dt = 0);
    void shwoEvolutionoText();
    // A touch on the evolution's text: the share offer, or after the share the story.
    void evolutionTextTouched();

private:
    void removeLevelUpPictures();
    // One fade step of the evolution's backdrop; true when it has just reached its end (the step
    // is then stopped).
    bool stepBackdrop(int delta, const char* key);
    // Whether the level's progress code is stored, trying the write again when it was refused.
    bool levelTutorialStored();

    Room& m_room;
    bool m_storyShown = false;
    // The progress code of the level being celebrated is stored; until it is, the level does not
    // count as seen, so its show (and the write) come again.
    bool m_levelTutorialStored = true;
    // Something else the level brings (the first friend) was refused: the show comes again.
    bool m_levelStepRefused = false;
    pk::RefPtr<pk::Sprite> m_lvUpImage;
    pk::RefPtr<pk::Sprite> m_nextImage;
};

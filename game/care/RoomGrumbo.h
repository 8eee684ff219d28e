#pragma once

#include "engine/Forward.h"
#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/care/ShakeDetector.h"

#include <string>

class Room;

// Grumbo himself: his poses and their animations, his walks (also the friend's), the idle step,
// the walk to the centre for a show, the pokes that bring fairy 3 and the shake that brings 25.
class RoomGrumbo {
public:
    static constexpr float kMealCentreSeconds = 0.7f;
    static constexpr float kMealCentreHeightShare = 0.762f;
    static constexpr float kStandPointLeft = 130;
    static constexpr float kStandPointDown = 27;

    explicit RoomGrumbo(Room& room) : m_room(room) {}

    pk::Sprite* getGrumboSprite() const { return m_sprite.get(); }
    void setGrumboSprite(pk::Sprite* sprite) { m_sprite = sprite; }
    pk::Animation* getGrumboAnimation() const { return m_animation.get(); }
    void setGrumboAnimation(pk::Animation* animation) { m_animation = animation; }
    pk::Action* getGrumboAction() const { return m_action.get(); }
    void setGrumboAction(pk::Action* action) { m_action = action; }
    const std::string& getGrumboPattern() const { return m_pattern; }
    void setGrumboPattern(const std::string& pattern) { m_pattern = pattern; }
    pk::Sprite* getKirakiraSprite() const { return m_sparkle.get(); }
    void setKirakiraSprite(pk::Sprite* sprite) { m_sparkle = sprite; }
    int getGrumboActionNumber() const { return m_actionNumber; }
    const std::string& getGrumboSheet() const { return m_sheet; }
    int getPokeCount() const { return m_pokeCount; }

    // The frame-name format for the action (count is the scrub count in a bath); remembers the
    // sheet name.
    std::string getGrumboSpriteName(int count, int action);
    void grumboResting(int action);
    void removeSparkle();
    // A random walk for the sprite, or null when it comes out as no move.
    pk::FiniteTimeAction* moveManager(pk::Sprite* sprite);
    void moveCenterPosition();
    void grumboStandPoint();
    bool inGrumboBox(pk::Point location) const;

    // The idle routine; startIdleStep re-arms it from now.
    void idleStep(float dt);
    void startIdleStep();
    void stopIdleStep();

    // A touch on Grumbo outside a bath: his random talk, and the count towards fairy 3.
    void poked();
    void startShakeGesture();
    void stopShakeGesture();
    void didAccelerate(const pk::Acceleration& acceleration);

private:
    void runGrumboAnimation(int action);

    Room& m_room;
    pk::RefPtr<pk::Sprite> m_sprite;
    pk::RefPtr<pk::Animation> m_animation;
    pk::RefPtr<pk::Action> m_action;
    pk::RefPtr<pk::Sprite> m_sparkle;
    std::string m_pattern;
    std::string m_sheet;
    int m_actionNumber = -1;
    int m_pokeCount = 0;
    ShakeDetector m_shake;
};

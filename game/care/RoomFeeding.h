#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class Room;

// Feeding: the food menu with its farm button, the food list, the meal show (Grumbo walks to the
// table, eats and thanks) and the greeting of a new player with the name input.
class RoomFeeding {
public:
    // The eating show: Grumbo starts eating this long after the food appears, which stays on each
    // of its pictures for kFoodFrameSeconds and ends on the empty plate.
    static constexpr float kEatAfterFoodSeconds = 1.6f;
    static constexpr float kFoodFrameSeconds = 2.0f;
    static constexpr float kEmptyPlateSeconds = 0.1f;
    // The comment balloon's line for a full stomach.
    static constexpr int kLineFullStomach = 27;
    // The farm badge's step.
    static constexpr float kBadgeSeconds = 0.1f;

    explicit RoomFeeding(Room& room) : m_room(room) {}

    pk::Layer* getFoodMenuModalLayer() const { return m_foodMenuModalLayer.get(); }
    void setFoodMenuModalLayer(pk::Layer* layer) { m_foodMenuModalLayer = layer; }
    pk::Layer* getNameLayer() const { return m_nameLayer.get(); }
    void setNameLayer(pk::Layer* layer) { m_nameLayer = layer; }
    pk::Sprite* getEatFoodSprite() const { return m_eatFoodSprite.get(); }
    void setEatFoodSprite(pk::Sprite* sprite) { m_eatFoodSprite = sprite; }
    pk::Sprite* getBadgeSprite() const { return m_badgeSprite.get(); }
    void setBadgeSprite(pk::Sprite* sprite) { m_badgeSprite = sprite; }

    // The farm badge on the food button, shown while a crop is ready; its step starts.
    void addFarmBadge(pk::Node* foodButton);
    void badgeSchedule(float dt = 0);

    // The food button: opens the food menu, or closes it when it is open.
    void openFoodMenu();
    void closeFoodMenu();
    // The food menu's buttons.
    void foodButtonAction(pk::Ref* sender);
    void farmButtonAction(pk::Ref* sender);
    void openFarm();
    void openFarmTutorial();
    // The eating show for the food ID the payload (an Integer) holds, or the greeting for -1.
    void setFoodAnimation(pk::Ref* payload);
    void foodDecrease(int foodNumber);
    void eatAnimationBow();
    // Removes the food Grumbo eats, answering whether there was one.
    bool clearEatenFood();
    void FullStomach(pk::Ref* sender);
    void openNameInput(int depth);

private:
    Room& m_room;
    pk::RefPtr<pk::Layer> m_foodMenuModalLayer;
    pk::RefPtr<pk::Layer> m_nameLayer;
    pk::RefPtr<pk::Sprite> m_eatFoodSprite;
    pk::RefPtr<pk::Sprite> m_badgeSprite;
};

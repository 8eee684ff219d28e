#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

// The room's balloons and hints: the stomach balloon over Grumbo with its gauge, the alert balloon
// at the top of the room and the tutorial arrow. Their pictures, places and depths live here.
class RoomBalloons {
public:
    static constexpr float kAlertBelowTop = 110;
    static constexpr float kAlertFontSize = 30;
    static constexpr float kStomachFontSize = 15;
    static constexpr float kStomachGaugeSeconds = 1.0f;
    static constexpr float kArrowBobSeconds = 0.5f;
    static constexpr float kArrowBobShare = 0.3f;
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr const char* kStomachFontName = "HiraKakuProN-W6";

    explicit RoomBalloons(pk::Layer& room) : m_room(room) {}

    pk::Sprite* getStomachWhite() const { return m_stomachWhite.get(); }
    void setStomachWhite(pk::Sprite* sprite) { m_stomachWhite = sprite; }
    pk::Sprite* getStomachMeterSprite() const { return m_stomachMeterSprite.get(); }
    void setStomachMeterSprite(pk::Sprite* sprite) { m_stomachMeterSprite = sprite; }
    pk::Sprite* getStomachBalloon() const { return m_stomachBalloon.get(); }
    void setStomachBalloon(pk::Sprite* sprite) { m_stomachBalloon = sprite; }
    pk::Sprite* getAlertBalloon() const { return m_alertBalloon.get(); }
    void setAlertBalloon(pk::Sprite* sprite) { m_alertBalloon = sprite; }
    pk::Sprite* getTutorialArrow() const { return m_tutorialArrow.get(); }
    void setTutorialArrow(pk::Sprite* sprite) { m_tutorialArrow = sprite; }

    // The stomach balloon on Grumbo (none without him), its gauge showing `stomach`.
    void openStomachBalloon(pk::Sprite* grumbo, int stomach);
    // Keeps the open balloon beside Grumbo, on the screen and below the gauges.
    void placeStomachBalloon();
    void closeStomachBalloon();
    // Moves the open balloon's gauge to `stomach`.
    void scaleStomachGauge(int stomach);

    // The alert balloon with the text of alert `n`.
    void showAlert(int n);
    void closeAlertBalloon();

    // The tutorial arrow bobbing one button height above the button's centre; the button may sit
    // in any menu or panel of the room.
    void putArrowAt(pk::Node* button);
    void hideArrow();
    void removeArrow();

private:
    pk::Layer& m_room;
    pk::RefPtr<pk::Sprite> m_stomachWhite;
    pk::RefPtr<pk::Sprite> m_stomachMeterSprite;
    pk::RefPtr<pk::Sprite> m_stomachBalloon;
    pk::RefPtr<pk::Sprite> m_alertBalloon;
    pk::RefPtr<pk::Sprite> m_tutorialArrow;
};

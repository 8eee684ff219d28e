#pragma once

#include "engine/Forward.h"
#include "engine/scene/Sprite.h"

#include <string>

// Grumbo in the jump game: a sprite with his bounce, somersault and cape animations.
class JumpGameGrumbo : public pk::Sprite {
public:
    static constexpr const char* kStandPicture = "game_grumbo2.png";
    static constexpr const char* kCrouchPicture = "game_grumbo1.png";
    static constexpr const char* kHitPicture = "game_grumbo4.png";
    static constexpr const char* kCapePicture1 = "game_grumbo_manto1.png";
    static constexpr const char* kCapePicture2 = "game_grumbo_manto2.png";
    static constexpr float kFrameSeconds = 0.1f;
    static constexpr float kSomersaultSeconds = 0.8f;
    static constexpr float kSomersaultDegrees = 360;

    static JumpGameGrumbo* create(const std::string& file);

    bool isJumping() const { return m_jumping; }
    // The bounce: upright at once, then his two bounce pictures.
    void jumpAnimation();
    // The bounce and a somersault; jumping until it ends.
    void jumpBaseAnimation();
    // The cape, flapping until his actions are stopped at the next bounce.
    void mantAnimation();

    // Stops every animation; a somersault cut short no longer counts as running.
    void stopAnimations();

    pk::FiniteTimeAction* createJumpAnimation();
    pk::FiniteTimeAction* createJumpBaseAnimation();
    pk::FiniteTimeAction* createMantAnimation();
    void jumpActionEnd();

protected:
    JumpGameGrumbo() = default;

private:
    bool m_jumping = false;
};

#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/care/CleanRules.h"

#include <vector>

class ScreenFactory;

// Three flies buzzing around an unwashed Grumbo; a child of his sprite.
class FliesSprite : public pk::Sprite {
public:
    static constexpr const char* kPicture = "flies.png";

    static FliesSprite* create();
    bool init() override;

    // Moves each fly once and arms the next move.
    void MoveManager(float dt = 0);
    // The move of one fly from its position, turning the shared heading first.
    pk::Point AnimationManager(pk::Point fly);
    // Called by the dirt step: remembers Grumbo's size and moves the flies at once.
    void SetGrumboflame(pk::Size grumbo);

    const std::vector<pk::RefPtr<pk::Sprite>>& flies() const { return m_flies; }

protected:
    FliesSprite() = default;

private:
    friend class ScreenFactory;

    std::vector<pk::RefPtr<pk::Sprite>> m_flies;
    FlyHeading m_heading;
    pk::Point m_lastMove;
    pk::Size m_grumbo;
};

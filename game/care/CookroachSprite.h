#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/care/CareTags.h"

class ScreenFactory;

// The cockroach that turns up after long neglect: an inner sprite that scuttles across the room
// every two to three seconds.
class CookroachSprite : public pk::Sprite {
public:
    static constexpr const char* kRoomPicture = "main_back_1_1.jpg";

    // `mosaic` picks the softened pictures of the player's setting.
    static CookroachSprite* create(bool mosaic);
    bool init(bool mosaic);

    void moveGoki(float dt = 0);
    pk::Sprite* runner() const { return m_runner.get(); }

protected:
    CookroachSprite() = default;

private:
    friend class ScreenFactory;

    pk::RefPtr<pk::Sprite> m_runner;
    pk::Size m_room;
};

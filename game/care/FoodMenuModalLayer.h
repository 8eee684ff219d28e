#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/care/CareTags.h"

class MenuItemImageEX;

// The small menu over the room's food button: eat (the food list) and farm. Its buttons call the
// room, its parent; it is built when it enters the room.
class FoodMenuModalLayer : public pk::Layer {
public:
    static constexpr float kPanelX = 0.3f;
    static constexpr float kPanelY = 0.34f;
    static constexpr float kMenuX = 0.84f;
    static constexpr float kMenuY = 0.3f;
    static constexpr float kBadgeAt = 0.8f;

    static FoodMenuModalLayer* create();
    bool init() override;
    void onEnter() override;

    void closeModal(pk::Ref* sender);
    // The farm has a crop ready.
    void showBadgeSprite();

    MenuItemImageEX* button(int tag) const;

protected:
    friend class ScreenFactory;
    FoodMenuModalLayer() = default;

private:
    void build();

    bool m_built = false;
    pk::RefPtr<pk::Sprite> m_badgeSprite;
};

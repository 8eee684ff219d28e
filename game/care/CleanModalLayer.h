#pragma once

#include "engine/scene/Layer.h"
#include "game/care/CareTags.h"

class MainLayer;
class MenuItemImageEX;
class ScreenFactory;

// The clean menu over the room: the bath and the broom. Its buttons forward to the room.
class CleanModalLayer : public pk::Layer {
public:
    static constexpr float kPanelWidthShare = 0.4f;
    static constexpr float kPanelHeightShare = 0.34f;
    static constexpr float kMenuWidthShare = 0.66f;
    static constexpr float kMenuHeightShare = 0.3f;

    // `room` owns the menu and outlives it; the buttons are locked by its progress code.
    static CleanModalLayer* create(MainLayer* room, int tutorial);
    bool init(MainLayer* room, int tutorial);

    void closeModal(pk::Ref* sender);
    void broomButtonAction(pk::Ref* sender);
    void bathButtonAction(pk::Ref* sender);

    // The bath or broom button, for the tutorial arrow.
    MenuItemImageEX* button(int tag) const;

protected:
    CleanModalLayer() = default;

private:
    friend class ScreenFactory;

    MainLayer* m_room = nullptr;
};

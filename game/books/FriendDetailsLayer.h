#pragma once

#include "game/util/ModalLayer.h"

class ScreenFactory;

// The card of one friend form reached: its first action and its name, over the book.
class FriendDetailsLayer : public ModalLayer {
public:
    static constexpr float kNameFontSize = 33;
    static constexpr float kPictureAboveCentre = 40;
    static constexpr float kNameBelowCentre = 130;

    static FriendDetailsLayer* create();
    bool init() override;
    void showFriendSprite(int id, const char* name);
    void backButtonAction(pk::Ref* sender = nullptr);

protected:
    FriendDetailsLayer() = default;

private:
    friend class ScreenFactory;
};

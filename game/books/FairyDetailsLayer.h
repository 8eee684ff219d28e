#pragma once

#include "game/util/ModalLayer.h"

class ScreenFactory;

// The card of one fairy met: its picture, name, rarity stars and explanation, over the book.
class FairyDetailsLayer : public ModalLayer {
public:
    static constexpr float kTitleFontSize = 33;
    static constexpr float kExplanationFontSize = 30;
    // Counted down from the screen's middle, while the other texts are placed by shares of its
    // height.
    static constexpr float kExplanationBelowCentre = 220;

    static FairyDetailsLayer* create();
    bool init() override;
    void showFairySprite(int id, const char* name, const char* explanation);
    void backButtonAction(pk::Ref* sender = nullptr);

protected:
    FairyDetailsLayer() = default;

private:
    friend class ScreenFactory;
};

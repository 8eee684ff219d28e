#pragma once

#include "game/util/ModalLayer.h"

class ScreenFactory;

// The day's notice over the title: the downloaded picture, which launches the notice's target
// when the notice allows it, and a close button. Swallows every touch beneath it.
class PopModalLayer : public ModalLayer {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kPictureMenuPriority = -130;
    static constexpr int kCloseMenuPriority = -131;
    static constexpr const char* kClose = "common_close.png";
    static constexpr const char* kCloseSelected = "common_close_selected.png";

    static PopModalLayer* create();
    bool init() override;

    void jump(pk::Ref* sender);
    void closeModal(pk::Ref* sender);

protected:
    PopModalLayer() = default;

private:
    friend class ScreenFactory;
};

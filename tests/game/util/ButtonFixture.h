#pragma once

// Long-press buttons for widget tests: three pictures of distinct sizes (so the one shown tells
// which slot it came from) and a listener counting both callbacks.

#include "engine/render/Image.h"
#include "engine/scene/TextureCache.h"
#include "game/util/MenuItemImageEX.h"

#include <utility>

namespace buttons {

constexpr const char* kNormal = "ex_test_normal.png";
constexpr const char* kSelected = "ex_test_selected.png";
constexpr const char* kDisabled = "ex_test_disabled.png";
constexpr pk::Size kNormalSize{80, 40};
constexpr pk::Size kSelectedSize{82, 42};
constexpr pk::Size kDisabledSize{84, 44};

inline void addPictures() {
    for (auto [name, size] :
         {std::pair{kNormal, kNormalSize}, {kSelected, kSelectedSize}, {kDisabled, kDisabledSize}}) {
        pk::Image image = pk::Image::create(int(size.width), int(size.height));
        image.fill({200, 100, 50, 255});
        pk::TextureCache::sharedTextureCache()->addImage(image, name);
    }
}

class Listener : public pk::Ref {
public:
    static pk::RefPtr<Listener> make() { return pk::RefPtr<Listener>::adopt(new Listener()); }
    void onTap(pk::Ref* sender) {
        ++taps;
        lastSender = sender;
    }
    void onLongPress(pk::Ref* sender) {
        ++longPresses;
        lastSender = sender;
    }
    int taps = 0;
    int longPresses = 0;
    pk::Ref* lastSender = nullptr;
};

// A button with both callbacks and the game's 2-second long press, centred on `at`.
inline MenuItemImageEX* make(Listener* listener, pk::Point at) {
    MenuItemImageEX* item =
        MenuItemImageEX::create(kNormal, kSelected, kDisabled, listener, menu_selector(Listener::onTap));
    item->setLongPressSelector(listener, menu_selector(Listener::onLongPress),
                               MenuItemImageEX::kLongPressSeconds);
    item->setPosition(at);
    return item;
}

inline bool showsNormal(const MenuItemImageEX* item) {
    return item->getNormalImage()->isVisible() && !item->getSelectedImage()->isVisible();
}

} // namespace buttons

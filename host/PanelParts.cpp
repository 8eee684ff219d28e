#include "host/PanelParts.h"

#include "engine/base/MainQueue.h"
#include "engine/scene/Label.h"
#include "engine/ui/MenuItemSprite.h"

namespace host {

namespace {

constexpr float kButtonTextSize = 28;
constexpr float kButtonTextPadding = 12;

class Backdrop : public pk::LayerColor {
public:
    static Backdrop* create(int touchPriority) {
        auto* layer = new Backdrop();
        layer->initWithColor(pk::Color4B{0, 0, 0, 140});
        layer->setTouchPriority(touchPriority);
        layer->setSwallowsTouches(true);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool touchBegan(pk::Touch*) override { return true; }
};

pk::Node* buttonImage(const std::string& title, const pk::Color4B& fill, float width) {
    pk::LayerColor* image = pk::LayerColor::create(fill, width, PanelParts::kButtonHeight);
    pk::Label* label = pk::Label::create(title, PanelParts::kFont, kButtonTextSize);
    label->setPosition(width / 2, PanelParts::kButtonHeight / 2);
    // A long title shrinks to fit inside its button.
    const float room = width - 2 * kButtonTextPadding;
    if (const float textWidth = label->getContentSize().width; textWidth > room && room > 0) {
        label->setScale(room / textWidth);
    }
    image->addChild(label);
    return image;
}

} // namespace

pk::LayerColor* PanelParts::backdrop(int touchPriority) {
    return Backdrop::create(touchPriority);
}

pk::LayerColor* PanelParts::box(float width, float height) {
    return pk::LayerColor::create(pk::Color4B{250, 248, 240, 255}, width, height);
}

pk::MenuItem* PanelParts::button(const std::string& title, float width, std::function<void()> pressed) {
    return pk::MenuItemSprite::create(
        buttonImage(title, pk::Color4B{70, 120, 170, 255}, width),
        buttonImage(title, pk::Color4B{40, 80, 120, 255}, width), nullptr,
        [pressed = std::move(pressed)](pk::Ref*) { pk::MainQueue::shared().post(pressed); });
}

} // namespace host

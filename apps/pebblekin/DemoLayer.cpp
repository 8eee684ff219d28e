/*
 * Builds a one-screen demo from pictures computed in code and lets taps, dialog answers and typed
 * text change its labels. init() lays out the nodes in 640 x 960 design points and gives the
 * labels that change later a tag. The handlers find their label again by that tag, so the layer
 * keeps no node pointers, and a label that is not found is skipped. Taps come in through the menu
 * callbacks, while the dialog's answer and the typed name come in through the two delegate
 * interfaces.
 */
#include "apps/pebblekin/DemoLayer.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/AudioEngine.h"
#include "engine/render/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/app/ScreenFactory.h"
#include "game/bridge/NativeAlertView.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace app {

namespace {

constexpr const char* kFont = "SANS_SERIF";

// Clamps before the cast, because converting a double outside the byte's range is undefined; 2000
// becomes 255, and a fraction is cut off.
unsigned char channel(double value) {
    return static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
}

// A grey pebble lit from the top left, drawn in code so the demo needs no resource files.
pk::Sprite* pebbleSprite() {
    constexpr int kSize = 180;
    pk::Image image = pk::Image::create(kSize, kSize);
    const double radiusX = kSize * 0.48, radiusY = kSize * 0.38, centre = kSize / 2.0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            double dx = (x - centre) / radiusX, dy = (y - centre) / radiusY;
            double d = dx * dx + dy * dy;
            if (d > 1) {
                continue;
            }
            // Brightness is 1 at (-0.4, -0.5) in radius units and falls by 0.45 per unit of
            // distance. At the centre the distance is about 0.64, so light is about 0.71 and red
            // comes to 150 * 0.71 + 60, about 166.
            double light = 1.0 - 0.45 * std::hypot(dx + 0.4, dy + 0.5);
            // Alpha passes 255 as soon as d drops below about 0.87, so only a thin rim is
            // translucent, which smooths the edge; at d = 0.95 it is about 100.
            image.setPixel(x, y,
                           {channel(150 * light + 60), channel(140 * light + 55), channel(125 * light + 50),
                            channel((1 - d) * 2000)});
        }
    }
    return pk::Sprite::createWithTexture(pk::Texture2D::createWithImage(image));
}

// Fills the pixels within 24 of a rectangle inset by 24, which rounds the corners. Pixel (0, 0) is
// nearest to (24, 24), about 34 away, and is left out; (0, 45) of a 260 x 90 picture is exactly 24
// away and is filled. Both sides must be at least 49, or std::clamp would get a lower bound above
// its upper one.
pk::Image pillImage(int kWidth, int kHeight, pk::Color4B fill) {
    constexpr int kCorner = 24;
    pk::Image image = pk::Image::create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            int cx = std::clamp(x, kCorner, kWidth - 1 - kCorner);
            int cy = std::clamp(y, kCorner, kHeight - 1 - kCorner);
            if (std::hypot(x - cx, y - cy) <= kCorner) {
                image.setPixel(x, y, fill);
            }
        }
    }
    return image;
}

pk::Sprite* buttonSprite(pk::Color4B fill) {
    return pk::Sprite::createWithTexture(pk::Texture2D::createWithImage(pillImage(260, 90, fill)));
}

std::string tapsText(int taps) {
    return "点了 " + std::to_string(taps) + " 次";
}

// Takes x and y in design points from the window's corner and subtracts half of 640 x 960, so
// (320, 260) becomes (0, -220) in the menu. The caption is a child of the item, centred on its
// content size, and so moves with it.
pk::MenuItemSprite* button(const char* caption, pk::Color4B fill, pk::Color4B pressed, float x, float y,
                           int tag, std::function<void()> action) {
    auto* item = pk::MenuItemSprite::create(buttonSprite(fill), buttonSprite(pressed), nullptr,
                                            [action = std::move(action)](pk::Ref*) { action(); });
    pk::Label* label = pk::Label::create(caption, kFont, 40);
    label->setPosition(item->getContentSize().width / 2, item->getContentSize().height / 2);
    item->addChild(label, 5);
    // The menu's origin is the window centre.
    item->setPosition(x - 320, y - 480);
    item->setTag(tag);
    return item;
}

} // namespace

pk::Scene* DemoLayer::scene() {
    pk::Scene* scene = pk::Scene::create();
    // DemoApp looks the layer up by this tag when the app returns to the foreground.
    scene->addChild(DemoLayer::create(), 0, kTagLayer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    return ScreenFactory::create<DemoLayer>();
}

bool DemoLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    addChild(pk::LayerColor::create({46, 86, 120, 255}), -1, kTagBackground);

    pk::Sprite* pebble = pebbleSprite();
    pebble->setPosition(320, 680);
    pebble->runAction(pk::RepeatForever::create(pk::RotateBy::create(4.0f, 360)));
    // Runs beside the rotation as an action of its own. The two moves cancel out, so the pebble is
    // back at its starting height every 1.6 s and does not drift.
    pebble->runAction(pk::RepeatForever::create(
        pk::Sequence::create(pk::MoveBy::create(0.8f, {0, 30}), pk::MoveBy::create(0.8f, {0, -30}))));
    addChild(pebble, 1, kTagSprite);

    pk::Label* greeting = pk::Label::create(kGreeting, kFont, 64);
    greeting->setPosition(320, 430);
    greeting->setColor({255, 236, 170});
    addChild(greeting, 2, kTagLabel);

    pk::Label* taps = pk::Label::create(tapsText(0), kFont, 32);
    taps->setPosition(320, 150);
    addChild(taps, 2, kTagTapsLabel);

    // Created empty here, so that the dialog callback only has to set the text.
    pk::Label* answer = pk::Label::create("", kFont, 32);
    answer->setPosition(320, 350);
    answer->setColor({255, 236, 170});
    addChild(answer, 2, kTagAnswerLabel);

    pk::Menu* menu = pk::Menu::create();
    // The callbacks capture the layer itself, so they must not run once it is gone.
    menu->addChild(button("点我", {230, 140, 60, 255}, {180, 100, 40, 255}, kItemX, kItemY, kTagMenuItem,
                          [this] { itemTapped(); }));
    menu->addChild(button("对话框", {90, 160, 90, 255}, {60, 120, 60, 255}, kDialogItemX, kDialogItemY,
                          kTagDialogItem, [this] { showDialog(); }));
    menu->addChild(button("抽签", {150, 110, 190, 255}, {110, 80, 150, 255}, kDrawItemX, kDrawItemY,
                          kTagDrawItem, [this] { drawFortune(); }));
    addChild(menu, 3, kTagMenu);

    pk::Label* fortune = pk::Label::create("", kFont, 32);
    fortune->setPosition(320, 925);
    addChild(fortune, 2, kTagFortuneLabel);
    pk::Label* welcome = pk::Label::create("", kFont, 28);
    welcome->setPosition(320, 60);
    addChild(welcome, 2, kTagWelcomeLabel);
    addNameBox();
    m_delegates.setAlertDelegate(this);
    return true;
}

void DemoLayer::addNameBox() {
    // The background picture has the same 360 x 70 size as the edit box it is made for.
    auto* background = pk::Sprite::createWithTexture(
        pk::Texture2D::createWithImage(pillImage(360, 70, {240, 240, 230, 255})));
    pk::EditBox* box = pk::EditBox::create({360, 70}, background);
    box->setPosition(320, 560);
    box->setFont(kFont, 32);
    box->setFontColor({40, 40, 40});
    box->setPlaceHolder("名字");
    box->setMaxLength(kNameMaxLength);
    box->setDelegate(this);
    addChild(box, 3, kTagNameBox);
    pk::Label* greeting = pk::Label::create("", kFont, 32);
    greeting->setPosition(320, 495);
    addChild(greeting, 2, kTagNameLabel);
}

void DemoLayer::itemTapped() {
    // Counted before the label is looked up, so taps() is right even without the label.
    ++m_taps;
    pk::AudioEngine::sharedEngine()->playEffect(kTapSound);
    if (auto* label = dynamic_cast<pk::Label*>(getChildByTag(kTagTapsLabel))) {
        label->setString(tapsText(m_taps));
    }
    pk::Log::info("demo: menu item tapped (" + std::to_string(m_taps) + ")");
}

void DemoLayer::showDialog() {
    NativeAlertView::show(kDialogTitle, kDialogMessage, kDialogTag, this, kCancelTitle, kConfirmTitle);
}

void DemoLayer::dialogButtonClickedCallback(int tag, int button) {
    m_answeredTag = tag;
    m_answeredButton = button;
    if (auto* label = dynamic_cast<pk::Label*>(getChildByTag(kTagAnswerLabel))) {
        // Buttons 0 and 1 match the order in which showDialog() passes the titles; other numbers
        // show as "?".
        const char* choice = button == 0 ? kCancelTitle : button == 1 ? kConfirmTitle : "?";
        label->setString(std::string(kAnswerPrefix) + choice);
    }
    pk::Log::info("demo: dialog " + std::to_string(tag) + " answered with button " + std::to_string(button));
}

void DemoLayer::drawFortune() {
    // The cast to an unsigned type comes before the remainder, so the index stays within 0 to 2; a
    // draw of 7 gives 1, the second fortune.
    const char* fortune = kFortunes[static_cast<std::size_t>(pk::Random::lrand48()) % kFortunes.size()];
    if (auto* label = dynamic_cast<pk::Label*>(getChildByTag(kTagFortuneLabel))) {
        label->setString(fortune);
    }
}

void DemoLayer::editBoxReturn(pk::EditBox* box) {
    if (auto* label = dynamic_cast<pk::Label*>(getChildByTag(kTagNameLabel))) {
        // An empty name clears the greeting instead of leaving the prefix standing alone.
        label->setString(box->getText().empty() ? "" : kNamePrefix + box->getText());
    }
}

void DemoLayer::welcomeBack() {
    ++m_returns;
    if (auto* label = dynamic_cast<pk::Label*>(getChildByTag(kTagWelcomeLabel))) {
        label->setString("欢迎回来 " + std::to_string(m_returns));
    }
}

} // namespace app

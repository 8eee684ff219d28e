/*
 * Lists the stocked foods in a scroll view and takes one choice through a native dialog. A touched
 * item puts its food ID in m_foodID and opens the dialog; the answer is stored, handled after a
 * short delay and, on yes, passed to FoodStore::eat. The result either rebuilds the list or posts
 * a notification to the parent and closes the layer. The close button is off from the choice until
 * the answer is handled.
 */
#include "game/care/FoodModalLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "game/app/ScreenFactory.h"
#include "game/bridge/NativeAlertView.h"
#include "game/care/FoodRules.h"
#include "game/care/FoodStore.h"
#include "game/care/RoomNotice.h"
#include "game/util/MenuItemImageEX.h"

#include <vector>

namespace {

// One key names the delayed answer, so that a newer answer or onExit() can cancel it.
constexpr const char* kAnswerKey = "FoodModalLayer.answer";
constexpr pk::Color4B kShade{51, 51, 51, 150};

} // namespace

FoodModalLayer::FoodModalLayer() : m_scroll(this) {}

FoodModalLayer::~FoodModalLayer() = default;

FoodModalLayer* FoodModalLayer::create() {
    return ScreenFactory::create<FoodModalLayer>();
}

pk::Scene* FoodModalLayer::scene() {
    // A modal of the room: not a screen of its own for the analytics.
    return ScreenFactory::scene<FoodModalLayer>(nullptr);
}

bool FoodModalLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    takeEveryTouch(kTouchPriority);

    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    addChild(pk::LayerColor::create(kShade));

    pk::Sprite* back = pk::Sprite::create("food_back.png");
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back);
    const pk::Size backSize = back->getContentSize();

    auto* close = MenuItemImageEX::create("common_close.png", "common_close_selected.png");
    close->setCallback([this](pk::Ref*) { closeButtonAction(); });
    close->setTag(asInt(FoodListTag::CloseButton));
    pk::Menu* closeMenu = pk::Menu::create(close);
    closeMenu->setTouchPriority(kMenuTouchPriority);
    closeMenu->setPosition(backSize.width - kCloseInsetX, backSize.height + kCloseRaiseY);
    addChild(closeMenu, asInt(FoodListZ::CloseMenu), asInt(FoodListTag::CloseMenu));

    pk::ScrollView* scroll = pk::ScrollView::create({backSize.width, backSize.height - kScrollInsetHeight});
    scroll->setDirection(pk::ScrollViewDirection::Vertical);
    scroll->setTouchPriority(kScrollTouchPriority);
    scroll->setDelegate(this);
    scroll->setPosition(0, kScrollY);
    addChild(scroll, asInt(FoodListZ::ScrollView), asInt(FoodListTag::ScrollView));
    // Must come after the scroll view is added, since buildList() finds it by tag.
    buildList();
    return true;
}

// Fills the scroll view from the current stock. It runs at init and again when a confirmed food
// could not be eaten, so it has to replace what an earlier run left.
void FoodModalLayer::buildList() {
    auto* scroll = dynamic_cast<pk::ScrollView*>(getChildByTag(asInt(FoodListTag::ScrollView)));
    if (!scroll) {
        return;
    }
    // The first build finds no menu here; a rebuild removes the old one, so that two lists never
    // overlap.
    if (pk::Node* old = scroll->getContainer()->getChildByTag(asInt(FoodListTag::FoodMenu))) {
        scroll->removeChild(old);
    }
    const std::vector<FoodStock> stock = FoodStore::stock();
    const int n = static_cast<int>(stock.size());
    pk::Menu* menu = pk::Menu::create();
    menu->setTouchPriority(kMenuTouchPriority);
    menu->setPosition(0, 0);
    pk::Size itemSize;
    for (int i = 0; i < n; ++i) {
        auto* item = MenuItemImageEX::create("food_fream.png", "food_fream_selected.png", this,
                                             menu_selector(FoodModalLayer::foodSelectedAlearView));
        itemSize = item->getContentSize();
        // Positions count down from the top, so the first stock row is highest. With 3 rows of
        // height 120, the items sit at y = 260, 140 and 20.
        item->setPosition(0, n * itemSize.height - i * itemSize.height - kItemTopInset);
        // The tag carries the food ID to foodSelectedAlearView(), which subtracts the same base.
        item->setTag(stock[i].foodID + asInt(FoodListTag::ItemBase));
        pk::Label* label =
            pk::Label::create(FoodRules::listLabel(stock[i].name, stock[i].amount), kFont, kLabelFontSize);
        label->setColor({0, 0, 0});
        label->setPosition(itemSize.width / 2, itemSize.height / 2);
        item->addChild(label, asInt(FoodListZ::ItemLabel), asInt(FoodListTag::ItemLabel));
        menu->addChild(item);
    }
    scroll->addChild(menu, asInt(FoodListZ::FoodMenu), asInt(FoodListTag::FoodMenu));
    // Each build makes a new menu, so the scroll helper has to be given it in place of the removed
    // one.
    m_scroll.setMenu(menu);
    scroll->setContentSize({itemSize.width, n * itemSize.height});
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    scroll->setContentOffset({win.width / 2, scroll->minContainerOffset().y});
}

void FoodModalLayer::onEnter() {
    pk::Layer::onEnter();
}

void FoodModalLayer::onExit() {
    // The scheduled lambda captures a bare this, so the pending answer is cancelled and the
    // delegate slot released before the layer leaves.
    unschedule(kAnswerKey);
    m_delegates.release();
    pk::Layer::onExit();
}

void FoodModalLayer::scrollViewDidScroll(pk::ScrollView*) {
    m_scroll.scrolled();
}

void FoodModalLayer::scrollViewDidZoom(pk::ScrollView*) {}

void FoodModalLayer::scrollEnd() {
    m_scroll.scrollEnd();
}

void FoodModalLayer::btnOff(bool off) {
    if (pk::Node* menu = getChildByTag(asInt(FoodListTag::CloseMenu))) {
        if (auto* close = dynamic_cast<pk::MenuItem*>(menu->getChildByTag(asInt(FoodListTag::CloseButton)))) {
            close->setEnabled(!off);
        }
    }
}

// Opens the confirmation for the touched item. Nothing is eaten yet; m_foodID keeps the choice
// until the answer has been handled.
void FoodModalLayer::foodSelectedAlearView(pk::Ref* sender) {
    auto* item = dynamic_cast<pk::Node*>(sender);
    if (!item) {
        return;
    }
    // Keeps the player from closing the list while the question is open;
    // dialogButtonClickedCallbackSchedule() turns the button on again.
    btnOff(true);
    m_foodID = item->getTag() - asInt(FoodListTag::ItemBase);
    const std::string message = FoodRules::confirmMessage(FoodStore::nameOf(m_foodID));
    m_delegates.setAlertDelegate(this);
    NativeAlertView::show(kDialogTitle, message.c_str(), kDialogTag, this, kDialogNo, kDialogYes);
}

void FoodModalLayer::dialogButtonClickedCallback(int tag, int button) {
    m_dialogTag = tag;
    m_dialogButton = button;
    // A second answer within the delay replaces the first, so a single choice is handled once,
    // with the latest values.
    unschedule(kAnswerKey);
    scheduleOnce([this](float) { dialogButtonClickedCallbackSchedule(); }, kAnswerKey, kAnswerDelay);
}

void FoodModalLayer::dialogButtonClickedCallbackSchedule() {
    // Comes before the checks, so that a "no" also gives the close button back.
    btnOff(false);
    // An answer with another tag, or a button other than 1, leaves the list open and the stock
    // untouched.
    if (m_dialogTag != kDialogTag || m_dialogButton != kYesButton) {
        return;
    }
    switch (FoodStore::eat(m_foodID)) {
    case FoodAnswer::Full:
        // Posted before closing, because getParent() no longer gives the room once the layer has
        // been removed.
        RoomNotice::post(getParent(), kFullNotification, nullptr, m_fullHandler);
        closeButtonAction();
        return;
    case FoodAnswer::Vanished:
    case FoodAnswer::Refused:
        // The list showed a food that is gone, or the meal was not stored: show what is
        // really left.
        buildList();
        return;
    case FoodAnswer::Eaten:
        // The member holds a reference to the number while its bare pointer is posted. By now the
        // stock and the meal are already stored.
        m_payload = pk::Integer::create(m_foodID);
        RoomNotice::post(getParent(), kStartNotification, m_payload.get(), m_startHandler);
        closeButtonAction();
        return;
    }
}

void FoodModalLayer::closeButtonAction() {
    // Kept alive to the end of this call: the menu that called it belongs to the layer.
    pk::RefPtr<FoodModalLayer> self(this);
    removeFromParent();
}

void FoodModalLayer::setRoomHandlers(RoomNotice::Handler start, RoomNotice::Handler full) {
    m_startHandler = std::move(start);
    m_fullHandler = std::move(full);
}

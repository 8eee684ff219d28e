#include "game/care/NameInputLayer.h"

#include "engine/base/Integer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/ScreenFactory.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/NativeAlertView.h"
#include "game/care/NameRules.h"
#include "game/care/RoomNotice.h"
#include "game/store/UserModel.h"

#include <memory>

namespace {

constexpr pk::Color3B kBlack{0, 0, 0};
constexpr pk::Color3B kRed{255, 0, 0};

} // namespace

NameInputLayer* NameInputLayer::create() {
    // The advert would cover the page.
    BannerAdViewController_Jni::hideBannerAdView();
    return ScreenFactory::create<NameInputLayer>();
}

pk::Scene* NameInputLayer::scene() {
    // A modal of the room: not a screen of its own for the analytics.
    return ScreenFactory::scene<NameInputLayer>(nullptr);
}

bool NameInputLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    takeEveryTouch(kTouchPriority);

    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Sprite* back = pk::Sprite::create("loginbonus_back.png");
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back, asInt(NameInputZ::Panel), asInt(NameInputTag::Panel));
    const pk::Point panel = back->getPosition();
    const pk::Size panelSize = back->getContentSize();

    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    m_introduction = user && user->getTutorial() == kTutorialNamed;
    if (m_introduction) {
        buildIntroductionPage(panel, panelSize);
    } else {
        buildNamingPage(panel, panelSize);
    }

    auto* ok = pk::MenuItemImage::create("food_ok.png", "food_ok_on.png",
                                         [this](pk::Ref*) { nameSaveButtonAction(); });
    ok->setTag(asInt(NameInputTag::OkButton));
    pk::Menu* menu = pk::Menu::create(ok);
    menu->setTouchPriority(kControlTouchPriority);
    menu->setPosition(panel.x, 0.4f * panel.y);
    addChild(menu, asInt(NameInputZ::OkMenu), asInt(NameInputTag::OkMenu));
    return true;
}

void NameInputLayer::buildIntroductionPage(const pk::Point& panel, const pk::Size& panelSize) {
    // The box stands on its point and the text sits at its foot, so the eight lines fill the
    // panel's upper part and end above the OK button.
    pk::Label* text = pk::Label::create(kIntroduction, kFont, kIntroductionFontSize,
                                        {0.8f * panelSize.width, 0.7f * panelSize.height},
                                        pk::TextAlignment::Center, pk::VerticalTextAlignment::Bottom);
    text->setColor(kBlack);
    text->setAnchorPoint({0.5f, 0});
    text->setPosition(panel.x, 0.8f * panel.y);
    addChild(text, asInt(NameInputZ::Introduction), asInt(NameInputTag::Introduction));
}

void NameInputLayer::buildNamingPage(const pk::Point& panel, const pk::Size& panelSize) {
    pk::Label* title = pk::Label::create(kTitle, kTitleFont, kTitleFontSize);
    title->setColor(kBlack);
    title->setPosition(panel.x, 1.4f * panel.y);
    addChild(title, asInt(NameInputZ::Title), asInt(NameInputTag::Title));

    pk::Label* note = pk::Label::create(kNote, kFont, kNoteFontSize);
    note->setColor(kRed);
    note->setPosition(panel.x, 0.8f * panel.y);
    addChild(note, asInt(NameInputZ::Note), asInt(NameInputTag::Note));

    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::EditBox* box = pk::EditBox::create({0.7f * panelSize.width, 0.05f * panelSize.height},
                                           pk::Scale9Sprite::create("common_name_input.png"));
    box->setPosition(win.width / 2, panel.y);
    box->setMaxLength(NameRules::kMaxNameLength);
    box->setReturnType(pk::KeyboardReturnType::Done);
    box->setPlaceHolder(kPlaceholder);
    box->setFontColor(kBlack);
    box->setDelegate(this);
    box->setTouchPriority(kControlTouchPriority);
    addChild(box, asInt(NameInputZ::EditBox), asInt(NameInputTag::EditBox));
    m_editBox = box;
}

void NameInputLayer::onEnter() {
    pk::Layer::onEnter();
}

void NameInputLayer::onExit() {
    pk::Layer::onExit();
}

// The delegate has nothing to do while the player types, because the text is read from the box
// when OK is pressed.
void NameInputLayer::editBoxEditingDidBegin(pk::EditBox*) {}
void NameInputLayer::editBoxEditingDidEnd(pk::EditBox*) {}
void NameInputLayer::editBoxTextChanged(pk::EditBox*, const std::string&) {}
void NameInputLayer::editBoxReturn(pk::EditBox*) {}

void NameInputLayer::closeModal() {
    // Kept alive to the end of this call: the menu that called it belongs to the layer.
    pk::RefPtr<NameInputLayer> self(this);
    removeFromParent();
}

int NameInputLayer::wlen(const std::string& text) {
    return NameRules::wlen(text);
}

void NameInputLayer::nameSaveButtonAction() {
    if (m_introduction) {
        BannerAdViewController_Jni::showBannerAdView();
        closeModal();
        return;
    }
    const std::string name = m_editBox ? m_editBox->getText() : std::string();
    if (const char* refusal = NameRules::refusal(name)) {
        NativeAlertView::show("", refusal, kRefusalDialogTag, nullptr, kRefusalButton, nullptr);
        return;
    }
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (user) {
        user->setUserName(name.c_str());
        if (!UserModel::storePlayer(*user)) {
            NativeAlertView::show("", kNotStoredMessage, kRefusalDialogTag, nullptr, kRefusalButton, nullptr);
            return;
        }
    }
    pk::RefPtr<pk::Integer> greeting(pk::Integer::create(kGreeting));
    RoomNotice::post(getParent(), kBowNotification, greeting.get(), m_bowHandler);
    closeModal();
}

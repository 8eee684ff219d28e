/*
 * Builds the settings screen and passes each change on to where it is kept. init() adds the
 * backdrop and four sections, each a picture with its controls placed from the picture's edges.
 * The sound and mosaic buttons change the stored value first and then show the state that comes
 * back, while the name is read from its box only when OK is pressed. m_soundItem, m_mosaicItem and
 * m_editBox link the building steps to the later handlers.
 */
#include "game/books/SettingLayer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/app/SoundManager.h"
#include "game/books/BookTags.h"
#include "game/books/SettingStore.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/care/NameRules.h"
#include "game/store/UserModel.h"

#include <memory>
#include <optional>

namespace {

constexpr pk::Color4B kWhite{255, 255, 255, 255};
constexpr pk::Color3B kBlack{0, 0, 0};

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

} // namespace

pk::Scene* SettingLayer::scene() {
    return ScreenFactory::scene<SettingLayer>(kViewName);
}

// Lets the other menu open the settings without knowing this class.
pk::Scene* openSettings() {
    return SettingLayer::scene();
}

SettingLayer* SettingLayer::create() {
    return ScreenFactory::create<SettingLayer>();
}

bool SettingLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    addBackdrop();
    addSoundSection();
    addNameSection();
    addSnsSection();
    addMosaicSection();
    setTouchEnabled(true);
    setTouchMode(pk::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    return true;
}

// Claims each touch that reaches the layer; together with setSwallowsTouches(true) this keeps taps
// from going on to anything beneath.
bool SettingLayer::touchBegan(pk::Touch*) {
    return true;
}

void SettingLayer::addBackdrop() {
    const pk::Size win = winSize();
    // Neither the white fill nor the picture is given a depth, so the order of adding is what
    // keeps the picture on top.
    addChild(pk::LayerColor::create(kWhite, win.width, win.height));
    pk::Sprite* back = pk::Sprite::create("other_back.png");
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back);
    pk::Sprite* title = pk::Sprite::create("setting_title.png");
    title->setPosition(win.width / 2, win.height - kTitleBelowTop);
    addChild(title, asInt(SettingsDepth::Title), asInt(SettingsTag::Title));

    // The callbacks on this screen capture a bare `this`, so an item must not fire once its layer
    // is gone.
    auto* home = pk::MenuItemImage::create("common_home.png", "common_home_selected.png",
                                           [this](pk::Ref*) { homeButtonAction(); });
    home->setTag(asInt(SettingsTag::HomeButton));
    addButton(home, {kHomeX, win.height - kHomeBelowTop}, asInt(SettingsTag::HomeMenu));
}

// Centres the picture across the window at a share of its height: 0.72 of 1136 is about 818. The
// section is returned so that the caller can place controls from its edges; these are added to the
// layer, not to the section, and so use the layer's coordinates.
pk::Sprite* SettingLayer::addSection(const char* picture, float heightShare, int tag) {
    const pk::Size win = winSize();
    pk::Sprite* section = pk::Sprite::create(picture);
    section->setPosition(win.width / 2, heightShare * win.height);
    addChild(section, asInt(SettingsDepth::Section), tag);
    return section;
}

void SettingLayer::addButton(pk::MenuItem* item, const pk::Point& position, int menuTag) {
    pk::Menu* menu = pk::Menu::create(item);
    menu->setPosition(position);
    addChild(menu, asInt(SettingsDepth::Menu), menuTag);
}

// Called when a toggle is built and again after a change, so that its picture follows the stored
// state and not the press.
void SettingLayer::showLook(pk::MenuItem* item, bool selected) {
    selected ? item->selected() : item->unselected();
}

void SettingLayer::addSoundSection() {
    pk::Sprite* section = addSection("setting_music.png", kSoundY, asInt(SettingsTag::SoundSection));
    const pk::Point at = section->getPosition();
    const float right = at.x + section->getContentSize().width / 2;
    auto* toggle =
        pk::MenuItemImage::create("sound_on.png", "sound_off.png", [this](pk::Ref*) { soundButtonAction(); });
    toggle->setTag(asInt(SettingsTag::SoundButton));
    // Measured from the section's right edge: a section 600 wide, centred at 320, ends at 620, so
    // the toggle lies at 510.
    addButton(toggle, {right - kToggleInset, at.y}, asInt(SettingsTag::SoundMenu));
    m_soundItem = toggle;
    m_soundStatus = SoundManager::sharedManager()->getSoundStatus();
    // Negated because the second picture is the one for sound off: with the sound on, the item
    // stays unselected and shows sound_on.png.
    showLook(toggle, !m_soundStatus);
}

void SettingLayer::addNameSection() {
    pk::Sprite* section = addSection("setting_name.png", kNameY, asInt(SettingsTag::NameSection));
    const pk::Point at = section->getPosition();
    const pk::Size size = section->getContentSize();
    const pk::Size win = winSize();

    pk::EditBox* box = pk::EditBox::create({win.width / 2, size.height / 5},
                                           pk::Scale9Sprite::create("common_name_input.png"));
    // Right of the section's own label, with the hint and OK below.
    const float left = at.x - size.width / 2;
    const float right = at.x + size.width / 2;
    // A quarter of the window is half the box's width, so the box ends 40 inside the section. With
    // a window 640 wide and a section ending at 620 the centre is 620 - 40 - 160 = 420, and the
    // box runs from 260 to 580.
    box->setPosition(right - kNameBoxInset - win.width / 4, at.y + kNameRowShiftY);
    box->setFontColor(kBlack);
    box->setMaxLength(NameRules::kMaxNameLength);
    box->setReturnType(pk::KeyboardReturnType::Done);
    // The layer must implement all four edit box callbacks, though none of them saves anything.
    box->setDelegate(this);
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    const char* name = user ? user->getUserName() : nullptr;
    // No player, no name and an empty name are treated alike: the box stays empty and shows the
    // placeholder.
    if (name && *name) {
        box->setText(name);
    } else {
        box->setPlaceHolder(kPlaceholder);
        box->setPlaceholderFontSize(kPlaceholderFontSize);
    }
    addChild(box, asInt(SettingsDepth::NameBox), asInt(SettingsTag::NameBox));
    m_editBox = box;

    pk::Label* hint = pk::Label::create(kHint, kFont, kHintFontSize);
    hint->setColor(kBlack);
    // Anchored at its left edge, so the hint starts 40 inside the section however long the text
    // is.
    hint->setAnchorPoint({0, 0.5f});
    hint->setPosition(left + kHintInset, at.y - kNameRowShiftY);
    addChild(hint, asInt(SettingsDepth::Hint), asInt(SettingsTag::Hint));

    auto* ok = pk::MenuItemImage::create("setting_ok.png", "setting_ok.png",
                                         [this](pk::Ref*) { nameSaveButtonAction(); });
    ok->setTag(asInt(SettingsTag::OkButton));
    addButton(ok, {right - kOkInset, at.y - kNameRowShiftY}, asInt(SettingsTag::OkMenu));
}

void SettingLayer::addSnsSection() {
    pk::Sprite* section = addSection("setting_sns.png", kSnsY, asInt(SettingsTag::SnsSection));
    const pk::Point at = section->getPosition();
    const float right = at.x + section->getContentSize().width / 2;
    // Not a toggle: both looks use the same picture, and the item is not kept in a member.
    auto* logout =
        pk::MenuItemImage::create("logout.png", "logout.png", [this](pk::Ref*) { logoutButtonAction(); });
    logout->setTag(asInt(SettingsTag::LogoutButton));
    addButton(logout, {right - kToggleInset, at.y}, asInt(SettingsTag::LogoutMenu));
}

void SettingLayer::addMosaicSection() {
    pk::Sprite* section = addSection("setting_g.png", kMosaicY, asInt(SettingsTag::MosaicSection));
    const pk::Point at = section->getPosition();
    const float right = at.x + section->getContentSize().width / 2;
    auto* toggle = pk::MenuItemImage::create("setting_correction.png", "setting_uncensored.png",
                                             [this](pk::Ref*) { GButtonAction(); });
    toggle->setTag(asInt(SettingsTag::MosaicButton));
    addButton(toggle, {right - kToggleInset, at.y}, asInt(SettingsTag::MosaicMenu));
    m_mosaicItem = toggle;
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    // Without a loaded player the flag counts as false, and the first picture is shown.
    showLook(toggle, user && user->getGMozaicFlg());
}

void SettingLayer::tell(const char* message) {
    NativeAlertView::show("", message, kDialogTag, nullptr, kDialogButton, nullptr);
}

void SettingLayer::homeButtonAction() {
    if (pk::Scene* other = openOtherMenu()) {
        pk::Director::sharedDirector()->replaceScene(other);
    }
}

// The new status is taken from the store's answer instead of flipping m_soundStatus here, so the
// member and the picture both follow what the store reports.
void SettingLayer::soundButtonAction() {
    m_soundStatus = SettingStore::toggleSound(*SoundManager::sharedManager());
    showLook(m_soundItem.get(), !m_soundStatus);
}

void SettingLayer::GButtonAction() {
    // An empty result leaves the picture as it was; otherwise it shows the value returned.
    if (std::optional<bool> mosaic = SettingStore::toggleMosaic()) {
        showLook(m_mosaicItem.get(), *mosaic);
    }
}

// rename() gets the text as typed, or an empty string if there is no box. It may return a message
// for the player; without one no dialog appears.
void SettingLayer::nameSaveButtonAction() {
    const std::string text = m_editBox ? m_editBox->getText() : std::string();
    if (std::optional<std::string> answer = SettingStore::rename(text)) {
        tell(answer->c_str());
    }
}

// One tap logs out of both services, and a single message covers the two.
void SettingLayer::logoutButtonAction() {
    SNSSystemUtil::sharedUtil()->facebookLogout();
    SNSSystemUtil::sharedUtil()->twitterLogout();
    tell(kLoggedOut);
}

int SettingLayer::wlen(const char* text) {
    // Null counts as length 0 and never reaches NameRules.
    return text ? NameRules::wlen(text) : 0;
}

void SettingLayer::editBoxEditingDidBegin(pk::EditBox*) {}
void SettingLayer::editBoxEditingDidEnd(pk::EditBox*) {}

// Only logs the length while the player types; the text itself is neither cut nor stored here.
void SettingLayer::editBoxTextChanged(pk::EditBox*, const std::string& text) {
    pk::Log::debug("文字数=" + std::to_string(wlen(text.c_str())));
}

// Leaving the keyboard does not save the name; only the OK button does, through
// nameSaveButtonAction().
void SettingLayer::editBoxReturn(pk::EditBox*) {}

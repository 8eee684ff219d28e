/*
 * Builds the common parts of the farm screen and plays a plant's life on it: the planting show,
 * the growing stages, the harvest and its popup. The plot and the halser are each one sprite,
 * reused from stage to stage, and m_plotStage and m_halserPose remember what is on view so that a
 * repeated request does nothing. A harvest clears both sprites and these marks, locks the home
 * button, and lets the player confirm the foods one by one before harvestShown is called. Dialog
 * answers are held briefly and then passed to handleDialog.
 */
#include "game/farm/FarmBaseLayer.h"

#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveBy.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Random.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/Screens.h"
#include "game/bridge/NativeAlertView.h"
#include "game/farm/FarmMath.h"
#include "game/farm/FarmStore.h"
#include "game/farm/FarmTags.h"
#include "game/store/UserModel.h"
#include "game/util/MenuItemImageEX.h"

#include <cstdio>

namespace {

constexpr const char* kAnswerKey = "farmDialogAnswer";

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

// The pattern must take exactly one int. The result is cut at 63 characters, the buffer less its
// closing zero.
std::string format(const char* pattern, int a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

// "farm_plant%d%s_%d_1.png": no letter while growing, the variety's letter once flowering.
std::string plantFrame(int stage, char letter, int frame) {
    const std::string variety = stage >= FarmMath::kFlowering ? std::string(1, letter) : std::string();
    char text[64];
    std::snprintf(text, sizeof text, "farm_plant%d%s_%d_1.png", stage, variety.c_str(), frame);
    return text;
}

pk::Animation* twoFrames(const std::string& first, const std::string& second, float seconds) {
    pk::Animation* animation = pk::Animation::create();
    animation->addSpriteFrameWithFileName(first);
    animation->addSpriteFrameWithFileName(second);
    // The time counts for each picture, so one round of both takes twice `seconds`.
    animation->setDelayPerUnit(seconds);
    return animation;
}

// Shows the picture at once, before the first animation step replaces it.
void setPicture(pk::Sprite* sprite, const std::string& picture) {
    if (pk::Texture2D* texture = pk::TextureCache::sharedTextureCache()->addImage(picture)) {
        sprite->setTexture(texture);
        // The rectangle must follow the texture: the new picture may differ in size, and the old
        // rectangle would crop it or reach past its edge.
        sprite->setTextureRect({{0, 0}, texture->getContentSize()});
    }
}

// An animation of a single frame, used as a step in a sequence: it puts the picture on the sprite
// and holds the sequence there for the given time.
pk::FiniteTimeAction* showFor(const std::string& picture, float seconds) {
    pk::Animation* animation = pk::Animation::create();
    animation->addSpriteFrameWithFileName(picture);
    animation->setDelayPerUnit(seconds);
    return pk::Animate::create(animation);
}

} // namespace

// --- parts of the screen

pk::Size FarmBaseLayer::backgroundSize() const {
    // Without a background the window's size is used, so atBackground then gives plain fractions
    // of the window.
    return m_background ? m_background->getContentSize() : winSize();
}

// Turns fractions of the background into a point of this layer. The background is centred, so its
// corner can lie outside the window: with a window 960 high and a background 1136 high, fy = 0
// gives (960 - 1136) / 2 = -88, fy = 0.5 gives 480 and fy = 1 gives 1048.
pk::Point FarmBaseLayer::atBackground(float fx, float fy) const {
    const pk::Size size = backgroundSize();
    const pk::Size win = winSize();
    return {(win.width - size.width) / 2 + fx * size.width,
            (win.height - size.height) / 2 + fy * size.height};
}

pk::Point FarmBaseLayer::plotPlace() const {
    return {winSize().width / 2, winSize().height / 2 - kPlotDown};
}

int FarmBaseLayer::seedAmount() const {
    return FarmStore::seedCount();
}

// Call this before the parts that are placed with atBackground or backgroundSize; they are placed
// once and do not move when the background arrives later.
void FarmBaseLayer::addBackground() {
    m_background = pk::Sprite::create("farm_back_1_1.jpg");
    m_background->setPosition(winSize().width / 2, winSize().height / 2);
    addChild(m_background.get(), asInt(FarmBaseDepth::Background), asInt(FarmBaseTag::Background));
}

// Lays a menu item without a picture over the whole owner. As a child of the owner it moves along
// with it, but its size is taken once and does not follow a later change of picture. The menu is
// returned so that the caller can set its touch priority.
pk::Menu* FarmBaseLayer::addInvisibleButton(pk::Node* owner, int menuTag, int itemTag,
                                            std::function<void(pk::Ref*)> action) {
    pk::MenuItem* item = pk::MenuItem::create(std::move(action));
    item->setContentSize(owner->getContentSize());
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(owner->getContentSize().width / 2, owner->getContentSize().height / 2);
    item->setTag(itemTag);
    pk::Menu* menu = pk::Menu::create(item);
    menu->setPosition(0, 0);
    owner->addChild(menu, 1, menuTag);
    return menu;
}

void FarmBaseLayer::addDwarves() {
    const int count = FarmMath::dwarfCount(FarmStore::farmLevel());
    for (int i = 0; i < count; ++i) {
        pk::Sprite* dwarf = pk::Sprite::create("dwarf_ac1_1_1.png");
        const float rx = pk::Random::fraction();
        const float ry = pk::Random::fraction();
        dwarf->setPosition(FarmMath::dwarfPoint(rx, ry, backgroundSize()));
        // Counting up from DwarfBase gives each dwarf a tag of its own.
        addChild(dwarf, asInt(FarmBaseDepth::Dwarf), asInt(FarmBaseTag::DwarfBase) + i);
        dwarf->runAction(pk::RepeatForever::create(
            pk::Animate::create(twoFrames("dwarf_ac1_1_1.png", "dwarf_ac1_2_1.png", kDwarfFrameSeconds))));
        addInvisibleButton(dwarf, asInt(FarmBaseTag::DwarfButton), asInt(FarmBaseTag::DwarfButton),
                           [this](pk::Ref* sender) { dwarfTouchDown(sender); })
            ->setTouchPriority(kDecorationTouchPriority);
        m_dwarves.emplace_back(dwarf);
        dwarfAnimation(dwarf);
    }
}

// Walks the dwarf to a random point and then calls itself for the next one, so the walk has no end
// of its own. A repeated action would not do, since each leg needs a fresh target. The time does
// not depend on the distance, so long legs are walked faster. The sequence runs on the dwarf
// itself and ends when the dwarf's actions are stopped.
void FarmBaseLayer::dwarfAnimation(pk::Node* dwarf) {
    const float rx = pk::Random::fraction();
    const float ry = pk::Random::fraction();
    const float seconds = 1 + pk::Random::fraction();
    const pk::Point to = FarmMath::dwarfPoint(rx, ry, backgroundSize());
    const pk::Point from = dwarf->getPosition();
    // Its own action tag, so the frame animation goes on while it walks.
    pk::Action* walk = pk::Sequence::create(pk::MoveBy::create(seconds, {to.x - from.x, to.y - from.y}),
                                            pk::CallFunc::create([this, dwarf] { dwarfAnimation(dwarf); }));
    dwarf->runAction(walk);
}

void FarmBaseLayer::addSeedMenu(pk::MenuItem* item, const std::string& label) {
    const pk::Size size = item->getContentSize();
    item->setTag(asInt(FarmBaseTag::SeedButton));
    m_seedMenu = pk::Menu::create(item);
    const pk::Point corner = atBackground(kSeedCorner.x, kSeedCorner.y);
    // Puts the item's right and bottom edges on the corner point, as the item is centred on the
    // menu's position. For an item of 100 by 60 and a corner at (600, 20) the centre is (550, 50).
    m_seedMenu->setPosition(corner.x - size.width / 2, corner.y + size.height / 2);
    item->setPosition(0, 0);
    addChild(m_seedMenu.get(), asInt(FarmBaseDepth::Menus), asInt(FarmBaseTag::SeedMenu));
    m_seedLabel = pk::Label::create(label, kFont, kSeedLabelShare * size.height);
    m_seedLabel->setColor(pk::Color3B::black());
    m_seedLabel->setPosition(kSeedLabelAt.x * size.width, kSeedLabelAt.y * size.height);
    // The label hangs on the item, so its place and font size are shares of the item's size.
    item->addChild(m_seedLabel.get(), 1, asInt(FarmBaseTag::SeedLabel));
}

void FarmBaseLayer::setSeedLabel(const std::string& text) {
    if (m_seedLabel) {
        m_seedLabel->setString(text);
    }
}

pk::Menu* FarmBaseLayer::addHomeMenu(int menuTag) {
    auto* home = pk::MenuItemImage::create("common_home.png", "common_home_selected.png", this,
                                           menu_selector(FarmBaseLayer::mainButtonAction));
    home->setTag(asInt(FarmBaseTag::HomeButton));
    pk::Menu* menu = pk::Menu::create(home);
    const pk::Size size = home->getContentSize();
    const pk::Point corner = atBackground(kHomeCorner.x, kHomeCorner.y);
    // Here the corner point is the item's top left: half the width is added and half the height
    // taken away.
    menu->setPosition(corner.x + size.width / 2, corner.y - size.height / 2);
    home->setPosition(0, 0);
    addChild(menu, asInt(FarmBaseDepth::Menus), menuTag);
    return menu;
}

void FarmBaseLayer::addArrow() {
    m_arrowSprite = pk::Sprite::create("main_arrow.png");
    addChild(m_arrowSprite.get(), asInt(FarmBaseDepth::Arrow), asInt(FarmBaseTag::Arrow));
}

// --- the plot

pk::Sprite* FarmBaseLayer::makePlot(const pk::Point& at) {
    // The picture only gives the sprite a size to start with; plantAction and runPlantingShow put
    // their own over it. The tap button made below keeps this first picture's size.
    m_plotSprite = pk::Sprite::create(plantFrame(1, 'a', 1));
    m_plotSprite->setPosition(at);
    addChild(m_plotSprite.get(), asInt(FarmBaseDepth::Plot));
    // Asked once per plot sprite. A plot made without a button stays without one until a harvest
    // removes it and a new one is made.
    if (plotTappable()) {
        addInvisibleButton(m_plotSprite.get(), asInt(FarmBaseTag::PlotMenu), asInt(FarmBaseTag::PlotButton),
                           [this](pk::Ref* sender) { sproutTouchUpInside(sender); });
    }
    return m_plotSprite.get();
}

// Shows a growth stage on the plot, making the sprite if there is none. The same stage again is
// ignored, so the running animation does not start over.
void FarmBaseLayer::plantAction(int stage) {
    if (stage == m_plotStage) {
        return;
    }
    m_plotStage = stage;
    if (m_plotSprite) {
        // This also ends a planting show still running on the plot, along with callbacks it has
        // not reached. The place is set again because that show leaves the seed where it dropped.
        m_plotSprite->stopAllActions();
        m_plotSprite->setPosition(plotPlace());
    } else {
        makePlot(plotPlace());
    }
    pk::Node* button = m_plotSprite->getChildByTag(asInt(FarmBaseTag::PlotMenu));
    if (button) {
        // Hidden by default and shown again only from kFlowering on, so a plant that is still
        // growing cannot be tapped.
        button->setVisible(false);
    }
    char letter = 'a';
    if (stage >= FarmMath::kFlowering) {
        if (button) {
            button->setVisible(true);
        }
        // The variety is looked up only once the plant flowers, because earlier pictures carry no
        // letter.
        letter = FarmMath::varietyLetter(FarmStore::plantVariety());
    }
    setPicture(m_plotSprite.get(), plantFrame(stage, letter, 1));
    m_plotSprite->runAction(pk::RepeatForever::create(pk::Animate::create(
        twoFrames(plantFrame(stage, letter, 1), plantFrame(stage, letter, 2), kPlantFrameSeconds))));
    m_plotSprite->setTag(stage);
}

// Changes the halser's pose. Poses other than 3 alternate between two pictures; pose 3 is a still
// picture that brings the harvest hint with it.
void FarmBaseLayer::halserAction(int pose) {
    if (pose == m_halserPose) {
        return;
    }
    m_halserPose = pose;
    if (m_halserSprite) {
        m_halserSprite->stopAllActions();
    } else {
        m_halserSprite = pk::Sprite::create("halser_ac1_1_1.png");
        const pk::Size size = m_halserSprite->getContentSize();
        const pk::Point corner = atBackground(kHalserCorner.x, kHalserCorner.y);
        // The corner point is the sprite's top right, so half of each side is taken away.
        m_halserSprite->setPosition(corner.x - size.width / 2, corner.y - size.height / 2);
        addChild(m_halserSprite.get(), asInt(FarmBaseDepth::Halser), asInt(FarmBaseTag::Halser));
        addInvisibleButton(m_halserSprite.get(), asInt(FarmBaseTag::HalserButton),
                           asInt(FarmBaseTag::HalserButton),
                           [this](pk::Ref* sender) { halserTouchUpInside(sender); })
            ->setTouchPriority(kDecorationTouchPriority);
    }
    setPicture(m_halserSprite.get(), format("halser_ac%d_1_1.png", pose));
    if (pose == 3) {
        // The hint hangs on the background and not on the halser, so it outlasts a change of pose.
        // The search by tag keeps a second one from being added when pose 3 comes back.
        if (m_harvestHint && m_background && !m_background->getChildByTag(asInt(FarmBaseTag::HarvestHint))) {
            pk::Sprite* hint = pk::Sprite::create("harvest_text.png");
            // The background's own space: the halser's place less the background's corner.
            const pk::Point origin = atBackground(0, 0);
            const pk::Point at = m_halserSprite->getPosition();
            // With the halser at (500, 700) and the background's corner at (0, -88), the hint's
            // place is (500, 788) before the raise.
            hint->setPosition(at.x - origin.x, at.y - origin.y + kHintRaise * backgroundSize().height);
            m_background->addChild(hint, 1, asInt(FarmBaseTag::HarvestHint));
        }
        return;
    }
    char first[64];
    char second[64];
    std::snprintf(first, sizeof first, "halser_ac%d_%d_1.png", pose, 1);
    std::snprintf(second, sizeof second, "halser_ac%d_%d_1.png", pose, 2);
    m_halserSprite->runAction(
        pk::RepeatForever::create(pk::Animate::create(twoFrames(first, second, kHalserFrameSeconds))));
}

// Plays the planting on the plot sprite: the seed picture, the drop, afterDrop, the earth frames,
// afterBurial. Both callbacks run inside this one sequence, so anything that stops the plot's
// actions during afterDrop also cancels the burial and its callback. m_plotStage is left alone;
// the sprout appears only when plantAction is called with a stage that differs from it.
void FarmBaseLayer::runPlantingShow(std::function<void()> afterDrop, std::function<void()> afterBurial) {
    if (!m_plotSprite) {
        // Only a new sprite starts from the height of kSeedDropFrom; an existing plot starts its
        // drop from where it stands.
        makePlot({winSize().width / 2, winSize().height / 2 + kSeedDropFrom});
    }
    m_plotSprite->stopAllActions();
    pk::Animation* earth = pk::Animation::create();
    for (int i = 1; i <= kEarthFrames; ++i) {
        earth->addSpriteFrameWithFileName(format("farm_earth%d_1.png", i));
    }
    earth->setDelayPerUnit(kEarthSeconds);
    m_plotSprite->runAction(pk::Sequence::create(
        showFor("farm_pip.png", kPipSeconds),
        pk::MoveTo::create(kDropSeconds, {winSize().width / 2, winSize().height / 2 - kSeedDropTo}),
        pk::CallFunc::create(std::move(afterDrop)), pk::Animate::create(earth),
        pk::CallFunc::create(std::move(afterBurial))));
}

// --- the harvest

void FarmBaseLayer::sproutTouchUpInside(pk::Ref*) {}

// Needs a plot sprite, so a stage must have been shown before. The foods are copied into a member
// because the steps that draw them run later, after the caller's array may be gone.
void FarmBaseLayer::runHarvestShow(char letter, const std::array<int, 3>& foods) {
    m_harvestedFoods = foods;
    m_plotStage = FarmMath::kHarvesting;
    m_plotSprite->setTag(FarmMath::kHarvesting);
    m_plotSprite->stopAllActions();
    if (pk::Node* button = m_plotSprite->getChildByTag(asInt(FarmBaseTag::PlotMenu))) {
        // Hiding the button keeps a second tap from starting the harvest again while the show
        // runs.
        button->setVisible(false);
    }
    pk::Animation* ripe = twoFrames(plantFrame(FarmMath::kHarvesting, letter, 1),
                                    plantFrame(FarmMath::kHarvesting, letter, 2), kHarvestFrameSeconds);
    ripe->setLoops(kHarvestLoops);
    pk::Animation* sparkle = twoFrames("kirakira_main1.png", "kirakira_main2.png", kHarvestFrameSeconds);
    sparkle->setLoops(kHarvestLoops);
    // The ripe plant plays through its loops first. The sparkle and the foods then start together,
    // and the foods stay for as long as the sparkle lasts, since the sequence waits for the longer
    // part of the Spawn. Removing the foods comes before harvestAction, which takes the plot
    // sprite itself away.
    m_plotSprite->runAction(
        pk::Sequence::create(pk::Animate::create(ripe),
                             pk::Spawn::create(pk::Animate::create(sparkle),
                                               pk::CallFunc::create([this] { harvestAnimFoodSet(); })),
                             pk::CallFunc::create([this] { harvestAnimFoodRemove(); }),
                             pk::CallFunc::create([this] { harvestAction(); })));
    m_foodsLeft = FarmMath::kHarvestCount;
}

void FarmBaseLayer::harvestAnimFoodSet() {
    if (m_plotSprite) {
        const pk::Size size = m_plotSprite->getContentSize();
        for (int i = 0; i < FarmMath::kHarvestCount; ++i) {
            pk::Sprite* food = pk::Sprite::create(format("food_farm%02d_1.png", m_harvestedFoods[i]));
            food->setPosition(kHarvestFoodAt[i].x * size.width, kHarvestFoodAt[i].y * size.height);
            // The foods get one, two and three times the HarvestFood tag, and
            // harvestAnimFoodRemove counts through the same multiples to find them.
            m_plotSprite->addChild(food, 2, asInt(FarmBaseTag::HarvestFood) * (i + 1));
        }
    }
    if (m_background) {
        // The hint has done its work once the foods are out, and being on the background it would
        // not go away with the halser.
        m_background->removeChildByTag(asInt(FarmBaseTag::HarvestHint));
    }
}

void FarmBaseLayer::harvestAnimFoodRemove() {
    if (m_plotSprite) {
        for (int i = 1; i <= FarmMath::kHarvestCount; ++i) {
            m_plotSprite->removeChildByTag(asInt(FarmBaseTag::HarvestFood) * i);
        }
    }
    pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
    // The growth is reset and flushed before the popup opens, so the plant does not count as grown
    // any more even if the app is closed while the popup is up.
    defaults->setIntegerForKey(kPlantGrowthKey, 0);
    defaults->flush();
}

// Clears the field and opens the popup with the harvested foods. Sprites are removed and their
// members set to null, so that the next plantAction and halserAction build new ones.
void FarmBaseLayer::harvestAction() {
    if (m_plotSprite) {
        m_plotSprite->removeFromParent();
        m_plotSprite = nullptr;
    }
    if (m_halserSprite) {
        m_halserSprite->removeFromParent();
        m_halserSprite = nullptr;
    }
    // Without these resets a call with the last stage or pose would be taken for a repeat and draw
    // nothing.
    m_plotStage = 0;
    m_halserPose = 0;
    // Home and the rest of the screen stay locked until the last food is confirmed in
    // foodOkButtonTouchUp.
    m_homeEnabled = false;
    m_busy = true;
    addChild(pk::LayerColor::create(kShade), asInt(FarmBaseDepth::Popup), asInt(FarmBaseTag::PopupShade));
    m_foodPopup = pk::Sprite::create("farm_pop.png");
    m_foodPopup->setPosition(atBackground(0.5f, 0.5f));
    addChild(m_foodPopup.get(), asInt(FarmBaseDepth::Popup) + 1, asInt(FarmBaseTag::Popup));
    const pk::Size size = m_foodPopup->getContentSize();
    // The preview starts with the last food, because the OK button counts downwards.
    m_foodPreview = pk::Sprite::create(format("food_farm_Preview%02d_1.png", m_harvestedFoods[2]));
    m_foodPreview->setPosition(kPreviewAt.x * size.width, kPreviewAt.y * size.height);
    m_foodPopup->addChild(m_foodPreview.get(), 1, asInt(FarmBaseTag::Preview));
    auto* ok = pk::MenuItemImage::create("food_ok.png", "food_ok_on.png", this,
                                         menu_selector(FarmBaseLayer::foodOkButtonTouchUp));
    ok->setTag(asInt(FarmBaseTag::OkButton));
    m_foodOkMenu = pk::Menu::create(ok);
    m_foodOkMenu->setPosition(0, 0);
    ok->setPosition(kOkAt.x * size.width, kOkAt.y * size.height);
    m_foodPopup->addChild(m_foodOkMenu.get(), 2, asInt(FarmBaseTag::OkMenu));
    if (m_arrowSprite) {
        // The arrow is shown only when there is a seed left to plant.
        m_arrowSprite->setVisible(seedAmount() > 0);
    }
}

// Each tap confirms one food. Starting from three with food [2] on view, the first tap leaves 2
// and shows [1], the second leaves 1 and shows [0], and the third leaves 0 and closes the popup.
void FarmBaseLayer::foodOkButtonTouchUp(pk::Ref*) {
    const int left = --m_foodsLeft;
    if (left > 0) {
        if (m_foodPreview) {
            setPicture(m_foodPreview.get(),
                       format("food_farm_Preview%02d_1.png", m_harvestedFoods[left - 1]));
            // Two foods of the same kind share a picture, so the fade is what tells the player
            // that the next one has come.
            m_foodPreview->runAction(pk::Sequence::create(pk::FadeOut::create(kPreviewFadeSeconds),
                                                          pk::FadeIn::create(kPreviewFadeSeconds)));
        }
        return;
    }
    // The shade is a child of this layer and not of the popup, so it has to be removed separately.
    removeChildByTag(asInt(FarmBaseTag::PopupShade));
    if (m_foodPopup) {
        m_foodPopup->removeFromParent();
    }
    m_foodPopup = nullptr;
    m_foodPreview = nullptr;
    m_foodOkMenu = nullptr;
    m_foodsLeft = 0;
    m_homeEnabled = true;
    m_busy = false;
    if (m_seedMenu) {
        m_seedMenu->setVisible(true);
    }
    // Comes last, so that harvestShown finds the popup gone, the home button open and the screen
    // no longer busy.
    harvestShown();
}

// --- buttons

void FarmBaseLayer::mainButtonAction(pk::Ref* sender) {
    // The flag covers both the popup, during which home is locked, and a second tap after the room
    // has been requested. It is cleared before the scene is opened.
    if (!m_homeEnabled) {
        return;
    }
    if (auto* item = dynamic_cast<pk::MenuItem*>(sender)) {
        item->setEnabled(false);
    }
    m_homeEnabled = false;
    if (pk::Scene* room = openRoom(kRoomEntryNormal)) {
        pk::Director::sharedDirector()->replaceScene(room);
    }
}

void FarmBaseLayer::halserTouchUpInside(pk::Ref*) {}

void FarmBaseLayer::dwarfTouchDown(pk::Ref*) {}

// --- dialogs

void FarmBaseLayer::dialog(const char* title, const std::string& message, int tag, const char* cancel,
                           const char* others) {
    // Set before the dialog opens, so that its answer finds this layer.
    m_delegates.setAlertDelegate(this);
    NativeAlertView::show(title, message.c_str(), tag, this, cancel, others);
}

void FarmBaseLayer::showSeedCountDialog() {
    std::unique_ptr<UserModel> user = FarmStore::plotRecord();
    // Without a record the message is made for 0 coins.
    const int coins = user ? user->getCoin() : 0;
    // The cancel place also carries an offer, 10 seeds for 300 coins, beside 1 for 30 and 5 for
    // 150. All three come to 30 coins a seed.
    dialog("购买", FarmMath::seedCountMessage(coins), kDialogSeedCount, "300金币 = 10个",
           "30金币 = 1个, 150金币 = 5个");
}

// Keeps the answer and handles it kAnswerDelay later, in a step of this layer's own schedule.
void FarmBaseLayer::dialogButtonClickedCallback(int tag, int button) {
    m_dialogTag = tag;
    m_dialogButton = button;
    // Drops an answer still waiting under the same key. If two arrive within the delay, only the
    // later one reaches handleDialog, and the wait starts again.
    unschedule(kAnswerKey);
    scheduleOnce([this](float) { dialogButtonClickedCallbackSchedule(); }, kAnswerKey, kAnswerDelay);
}

void FarmBaseLayer::dialogButtonClickedCallbackSchedule() {
    handleDialog(m_dialogTag, m_dialogButton);
}

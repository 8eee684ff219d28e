/*
 * Runs the first-time farm as a chain of numbered balloon steps. m_step holds the step to run
 * next; a tap on the balloon, the end of a planting, growing or harvest show, or a closed seed
 * count dialog calls tutorialBaloonTouchUpInside, which runs that step and usually sets the
 * following one. Planting and buying start at the seed button, the harvest at step 7, and each
 * goes through FarmStore before anything is shown. The progress code is stored after planting,
 * with the harvest and at the end, so init can pick up the chain at step 0, 3 or 10.
 */
#include "game/farm/FarmTutorialLayer.h"

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/farm/FarmMath.h"
#include "game/farm/FarmStore.h"
#include "game/farm/FarmTags.h"
#include "game/store/UserModel.h"

namespace {

// The farm food every tutorial harvest brings (catalogue food 2).
constexpr int kTutorialFood = 1;

// Moves by the offset and back by its negative, so each round ends where it began. The moves are
// relative: the node must stand at its resting place when the action starts.
pk::Action* bob(const pk::Point& by) {
    return pk::RepeatForever::create(
        pk::Sequence::create(pk::MoveBy::create(FarmTutorialLayer::kArrowBobSeconds, by),
                             pk::MoveBy::create(FarmTutorialLayer::kArrowBobSeconds, {-by.x, -by.y})));
}

} // namespace

pk::Scene* FarmTutorialLayer::scene() {
    return ScreenFactory::scene<FarmTutorialLayer>(kViewName);
}

pk::Scene* openFarmTutorial() {
    return FarmTutorialLayer::scene();
}

FarmTutorialLayer* FarmTutorialLayer::create() {
    return ScreenFactory::create<FarmTutorialLayer>();
}

// Maps the stored code to the step that shows its result: 301 resumes at 3 with the seed in the
// ground, 303 at 10 with the purchase. Any other code, 500 included, starts from 0.
int FarmTutorialLayer::startStep(int tutorial) {
    switch (tutorial) {
    case FarmRules::kTutorialPlanted:
        return 3;
    case FarmRules::kTutorialHarvested:
        return 10;
    default:
        return 0;
    }
}

bool FarmTutorialLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    // Read before anything is built: without a user row there is no progress to resume, and the
    // layer is not created.
    std::unique_ptr<UserModel> user = FarmStore::plotRecord();
    if (!user) {
        return false;
    }
    m_harvestHint = false;
    BannerAdViewController_Jni::hideBannerAdView();
    pk::SpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    pk::TextureCache::sharedTextureCache()->removeUnusedTextures();
    m_step = startStep(user->getTutorial());

    addBackground();
    addDwarves();
    m_seedCount = seedAmount();
    auto* seed = pk::MenuItemImage::create("farm_seed.png", "farm_seed_selected.png", this,
                                           menu_selector(FarmTutorialLayer::speciesButtonAction));
    addSeedMenu(seed, FarmMath::countLabel(m_seedCount));
    // Step 3 is resumed with a seed already in the ground, so the seed button is hidden.
    m_seedMenu->setVisible(m_step != 3);
    m_homeMenu = addHomeMenu(asInt(FarmTutorialTag::HomeMenu));
    // Leaving by the home button is held back until step 14 has stored the end of the tutorial.
    m_homeMenu->setEnabled(false);
    m_homeEnabled = true;

    m_balloon = pk::Sprite::create("main_balloon5.png");
    m_balloon->setPosition(centre());
    addChild(m_balloon.get(), asInt(FarmTutorialDepth::Balloon), asInt(FarmTutorialTag::Balloon));
    addArrow();
    // Shows the first balloon by running the starting step as a tap would. It comes last because
    // the steps use the balloon, the arrow and both menus.
    tutorialBaloonTouchUpInside();
    return true;
}

// --- places

pk::Point FarmTutorialLayer::centre() const {
    return atBackground(0.5f, 0.5f);
}

// Lowers the balloon's centre by half its height, so its upper edge lies at kTopShare. With a
// background from 0 to 1000 and a balloon 200 high, that is 980 - 100 = 880.
pk::Point FarmTutorialLayer::top() const {
    const pk::Point at = atBackground(0.5f, kTopShare);
    return {at.x, at.y - m_balloon->getContentSize().height / 2};
}

// Rests the arrow on the balloon's upper edge: centre 400, balloon height 200 and arrow height 60
// give 400 + 100 + 30 = 530. It reads the balloon's present position, so steps place the balloon
// first and the arrow after it.
pk::Point FarmTutorialLayer::aboveBalloon() const {
    const pk::Point at = m_balloon->getPosition();
    return {at.x, at.y + m_balloon->getContentSize().height / 2 + m_arrowSprite->getContentSize().height / 2};
}

pk::Point FarmTutorialLayer::belowBalloon() const {
    const pk::Point at = m_balloon->getPosition();
    return {at.x, at.y - m_balloon->getContentSize().height / 2 - m_arrowSprite->getContentSize().height / 2};
}

pk::Point FarmTutorialLayer::atSeedButton() const {
    return {m_balloon->getPosition().x, m_seedMenu->getPosition().y + m_arrowSprite->getContentSize().height};
}

// --- balloon and arrow

void FarmTutorialLayer::setTutorialBaloon(const std::string& text, const pk::Point& at) {
    // Step 14 drops the balloon, so a later call has to build a new one.
    if (!m_balloon) {
        m_balloon = pk::Sprite::create("main_balloon5.png");
        addChild(m_balloon.get(), asInt(FarmTutorialDepth::Balloon), asInt(FarmTutorialTag::Balloon));
    }
    m_balloon->setPosition(at);
    // The label and the tap button are rebuilt for each text. A button hidden earlier is therefore
    // back after this call, and a step that wants it hidden must call showBalloonButton(false)
    // afterwards.
    m_balloon->removeAllChildren();
    const pk::Size size = m_balloon->getContentSize();
    pk::Label* label = pk::Label::create(text, kFont, kBalloonFontShare * size.height);
    label->setColor(pk::Color3B::black());
    label->setPosition(size.width / 2, size.height / 2);
    m_balloon->addChild(label, 1, asInt(FarmTutorialTag::BalloonText));
    pk::MenuItem* button =
        pk::MenuItem::create([this](pk::Ref* sender) { tutorialBaloonTouchUpInside(sender); });
    button->setContentSize(size);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(size.width / 2, size.height / 2);
    button->setTag(asInt(FarmTutorialTag::BalloonButton));
    pk::Menu* menu = pk::Menu::create(button);
    // With the menu at the balloon's origin, the button's position is in the balloon's own
    // coordinates and it covers the whole picture.
    menu->setPosition(0, 0);
    m_balloon->addChild(menu, asInt(FarmTutorialDepth::BalloonButton), asInt(FarmTutorialTag::BalloonMenu));
}

// Steps 1, 10 and 12 hide the button because they move on through the seed button, step 4 because
// the growing show moves it on.
void FarmTutorialLayer::showBalloonButton(bool shown) {
    if (pk::Node* menu =
            m_balloon ? m_balloon->getChildByTag(asInt(FarmTutorialTag::BalloonMenu)) : nullptr) {
        menu->setVisible(shown);
    }
}

void FarmTutorialLayer::showBalloonAndArrow(bool shown) {
    if (m_balloon) {
        m_balloon->setVisible(shown);
    }
    m_arrowSprite->setVisible(shown);
}

// Stops the running bob first; otherwise two would add up, and the new one would start from a
// shifted place. An arrow 60 high rises 18 and returns. The rotation is left as it was, so steps
// that turn the arrow also have to turn it back.
void FarmTutorialLayer::setTutorialArrow(const pk::Point& at) {
    m_arrowSprite->stopAllActions();
    m_arrowSprite->setPosition(at);
    m_arrowSprite->runAction(bob({0, kArrowBobShare * m_arrowSprite->getContentSize().height}));
}

void FarmTutorialLayer::enableSeedMenu(bool enabled) {
    m_seedMenu->setEnabled(enabled);
}

// --- the steps

void FarmTutorialLayer::tutorialBaloonTouchUpInside(pk::Ref*) {
    runStep(m_step);
}

void FarmTutorialLayer::runStep(int step) {
    // Most steps leave the balloon where the one before put it.
    const pk::Point here = m_balloon ? m_balloon->getPosition() : centre();
    switch (step) {
    case 0:
        setTutorialBaloon("土地里面会长出来大叔的\n食物哦。", centre());
        enableSeedMenu(false);
        setTutorialArrow(aboveBalloon());
        m_step = 1;
        break;
    case 1:
        setTutorialBaloon("首先把种子种下！", here);
        enableSeedMenu(true);
        setTutorialArrow(atSeedButton());
        showBalloonButton(false);
        m_step = 2;
        break;
    // Entered from the end of the planting show; speciesButtonAction hid the balloon and arrow, so
    // they are shown again here.
    case 2:
        setTutorialBaloon("种子已经种好了", here);
        showBalloonAndArrow(true);
        setTutorialArrow(aboveBalloon());
        // Not stored, the step stays: the next tap on the balloon tries again.
        if (FarmStore::storeTutorial(FarmRules::kTutorialPlanted)) {
            m_step = 3;
        }
        break;
    // Also the entry after a restart with code 301, so the sprout and the pose are set here and
    // not in step 2.
    case 3:
        setTutorialBaloon("种子大约需要\n１个小时可以长成！", centre());
        setTutorialArrow(aboveBalloon());
        plantAction(1);
        halserAction(1);
        m_step = 4;
        break;
    case 4:
        setTutorialBaloon("这次就让它稍微\n快点长成吧。", top());
        m_arrowSprite->setVisible(false);
        showBalloonButton(false);
        // Set before the show starts, since its last action runs whatever step m_step names.
        m_step = 5;
        tutorialGrawAction();
        break;
    case 5:
        setTutorialBaloon("花开后，就可以收获了。", here);
        setTutorialArrow(belowBalloon());
        // The balloon is at the top of the background now, so the arrow goes under it, turned
        // round. Step 10 turns it back.
        m_arrowSprite->setRotation(180);
        m_arrowSprite->setVisible(true);
        m_step = 6;
        break;
    case 6:
        setTutorialBaloon("点击收获", here);
        m_step = 7;
        break;
    case 7:
        // sproutTouchUpInside does nothing without a plot sprite, so a flowering plant is put
        // there when none is shown.
        if (!m_plotSprite) {
            plantAction(FarmMath::kFlowering);
        }
        m_seedMenu->setVisible(false);
        showBalloonAndArrow(false);
        // Set before the harvest, because harvestShown runs m_step when the show ends. There are
        // no steps 8 and 9.
        m_step = 10;
        sproutTouchUpInside(nullptr);
        break;
    case 10:
        setTutorialBaloon("试试用金币购买种子吧", centre());
        showBalloonAndArrow(true);
        m_arrowSprite->setRotation(0);
        setTutorialArrow(atSeedButton());
        showBalloonButton(false);
        m_step = 11;
        break;
    // Runs once the seed count dialog is answered; the seed button rests until step 12 asks for
    // the second planting.
    case 11:
        setTutorialBaloon("可以购买的种子数量增长了", here);
        enableSeedMenu(false);
        setTutorialArrow(aboveBalloon());
        m_step = 12;
        break;
    case 12:
        setTutorialBaloon("收获完成后\n就可以再种下种子了哟！", here);
        enableSeedMenu(true);
        setTutorialArrow(atSeedButton());
        showBalloonButton(false);
        m_step = 13;
        break;
    case 13:
        setTutorialBaloon("慢慢就可以长出食物了", here);
        showBalloonAndArrow(true);
        setTutorialArrow(aboveBalloon());
        m_step = 14;
        break;
    case 14: {
        // Not stored, the tutorial is not over: the balloon stays and its next tap tries again.
        if (!FarmStore::storeTutorial(FarmRules::kTutorialDone)) {
            break;
        }
        m_homeMenu->setEnabled(true);
        m_balloon->removeFromParent();
        m_balloon = nullptr;
        const pk::Size arrow = m_arrowSprite->getContentSize();
        // The arrow moves to the background's upper left corner, turned by 90 degrees, and bobs
        // sideways. With a width of 60 its centre is 90 from the left edge and it swings by 18.
        const pk::Point corner = atBackground(0, 1);
        m_arrowSprite->stopAllActions();
        m_arrowSprite->setPosition(corner.x + kHomeArrowWidths * arrow.width, corner.y - arrow.height / 2);
        m_arrowSprite->setRotation(90);
        m_arrowSprite->setVisible(true);
        m_arrowSprite->runAction(bob({kArrowBobShare * arrow.width, 0}));
        m_step = kStepDone;
        break;
    }
    // Reached with a step that has no case, kStepDone among them.
    default:
        setTutorialBaloon("TutorialError", here);
        break;
    }
}

// Stage 2 comes at once, stage 3 after one second, stage 4 with the second pose after two, and the
// flower after three. The closing call then runs step 5, which step 4 has already set.
void FarmTutorialLayer::tutorialGrawAction() {
    runAction(pk::Sequence::create(
        pk::CallFunc::create([this] { tutorialPlantAction(2); }), pk::DelayTime::create(kGrowSeconds),
        pk::CallFunc::create([this] { tutorialPlantAction(3); }), pk::DelayTime::create(kGrowSeconds),
        pk::CallFunc::create([this] {
            tutorialPlantAction(4);
            tutorialHalserAction(2);
        }),
        pk::DelayTime::create(kGrowSeconds),
        pk::CallFunc::create([this] { tutorialPlantAction(FarmMath::kFlowering); }),
        pk::CallFunc::create([this] { tutorialBaloonTouchUpInside(); })));
}

void FarmTutorialLayer::tutorialPlantAction(int stage) {
    if (stage == 3) {
        setTutorialBaloon("长出来了！", top());
        // m_step is already 5 here, so a tap on the new balloon would announce the flower before
        // it has grown.
        showBalloonButton(false);
    }
    plantAction(stage);
}

void FarmTutorialLayer::tutorialHalserAction(int pose) {
    halserAction(pose);
}

// --- planting, harvest and purchase

void FarmTutorialLayer::speciesButtonAction(pk::Ref*) {
    // At step 11 the same button opens the purchase instead of planting. It is switched off
    // meanwhile; dismissing the dialog switches it on again.
    if (m_step == 11) {
        dialog("购买", "使用金币购买种子吧", kDialogBuy, "是");
        enableSeedMenu(false);
        return;
    }
    // The tutorial plants even without a seed; the stock only never goes below 0. A planting
    // the store refused is not shown: the step waits for another tap.
    const FarmStore::Planting planting = FarmStore::plant(false);
    if (!planting.planted) {
        return;
    }
    showBalloonAndArrow(false);
    m_seedCount = planting.seeds;
    m_seedMenu->setVisible(false);
    // When the show ends, the callback runs step 2 after the first planting and step 13 after the
    // second.
    runPlantingShow([this] { tutorialBaloonTouchUpInside(); }, [] {});
    setSeedLabel(FarmMath::countLabel(m_seedCount));
}

void FarmTutorialLayer::sproutTouchUpInside(pk::Ref*) {
    if (!m_plotSprite) {
        return;
    }
    // The variety is read before the harvest, which clears the plot it belongs to.
    const char letter = FarmMath::varietyLetter(FarmStore::plantVariety());
    const std::array<int, 3> foods{kTutorialFood, kTutorialFood, kTutorialFood};
    // A harvest the store refused stays in the ground.
    if (!FarmStore::harvest({foods.begin(), foods.end()}, FarmRules::kTutorialHarvested)) {
        return;
    }
    m_busy = true;
    runHarvestShow(letter, foods);
}

void FarmTutorialLayer::harvestShown() {
    tutorialBaloonTouchUpInside();
}

void FarmTutorialLayer::handleDialog(int tag, int button) {
    switch (tag) {
    case kDialogBuy:
        // A negative button means the dialog was dismissed.
        if (button >= 0) {
            showSeedCountDialog();
        } else {
            // Dismissed: the seed button works again so the step can still be done.
            enableSeedMenu(true);
        }
        break;
    case kDialogSeedCount: {
        const std::optional<SeedOffer> offer = FarmMath::seedOffer(button);
        const SeedPurchase purchase = offer ? FarmStore::buySeeds(*offer) : SeedPurchase{};
        if (offer && !purchase.bought) {
            dialog("购买失败", "金币不够。", kDialogShort, "OK");
        } else if (purchase.bought) {
            m_seedCount = purchase.seeds;
            setSeedLabel(FarmMath::countLabel(m_seedCount));
        }
        // The tutorial goes on whether or not seeds were bought, so a player short of coins is not
        // held at this step.
        tutorialBaloonTouchUpInside();
        break;
    }
    default:
        break;
    }
}

/*
 * Runs the farm screen on top of the shared base layer: init builds the scene from the stored plot
 * record, and farmSchedule then keeps reloading that record so the plant grows while the screen is
 * open. Planting and harvesting write to the store first and animate afterwards. During those
 * shows m_busy keeps farmSchedule off the plot. Dialog answers arrive in handleDialog, where one
 * dialog can lead to the next, from buying seeds to buying coins.
 */
#include "game/farm/FarmLayer.h"

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/NativeAlertView.h"
#include "game/care/Fairies.h"
#include "game/care/ShowFairyAlert.h"
#include "game/farm/FarmMath.h"
#include "game/farm/FarmStore.h"
#include "game/farm/FarmTags.h"
#include "game/store/UserModel.h"
#include "game/util/MenuItemImageEX.h"

#include <string>

namespace {

constexpr const char* kScheduleKey = "farmSchedule";

} // namespace

pk::Scene* FarmLayer::scene() {
    return ScreenFactory::scene<FarmLayer>(kViewName);
}

pk::Scene* openFarm() {
    return FarmLayer::scene();
}

FarmLayer* FarmLayer::create() {
    return ScreenFactory::create<FarmLayer>();
}

bool FarmLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    m_delegates.setBillingDelegate(this);
    // Without a player record init fails. A planted plot whose time was unset comes back with the
    // current time, so the growth stage below can be computed.
    std::unique_ptr<UserModel> user = FarmStore::plotRecord();
    if (!user) {
        return false;
    }
    m_busy = false;
    addBackground();
    addDwarves();

    const int seeds = seedAmount();
    MenuItemImageEX* seed = MenuItemImageEX::create("farm_seed.png", "farm_seed_selected.png", this,
                                                    menu_selector(FarmLayer::speciesButtonAction));
    seed->setLongPressSelector(this, menu_selector(FarmLayer::longPressAction),
                               MenuItemImageEX::kLongPressSeconds);
    addSeedMenu(seed, FarmMath::entryLabel(seeds));

    const bool planted = user->getPlantSeedFlg();
    if (planted) {
        // Needs the seed menu made above, because a planted plot hides it: one plot takes one seed
        // at a time.
        showPlot(*user);
        m_seedMenu->setVisible(false);
    }
    addHomeMenu(asInt(FarmTag::HomeMenu));
    m_homeEnabled = true;

    addArrow();
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    m_arrowSprite->setPosition(win.width / 2 + kArrowRight, kArrowY);
    m_arrowSprite->runAction(pk::RepeatForever::create(
        pk::Sequence::create(pk::MoveBy::create(kArrowBobSeconds, {0, -kArrowBob}),
                             pk::MoveBy::create(kArrowBobSeconds, {0, kArrowBob}))));
    // The arrow points out the seed button only while a tap can plant, so it needs both a seed in
    // stock and an empty plot.
    m_arrowSprite->setVisible(seeds > 0 && !planted);

    schedule([this](float dt) { farmSchedule(dt); }, kScheduleKey);
    BannerAdViewController_Jni::showBannerAdView();
    return true;
}

void FarmLayer::showPlot(const UserModel& user) {
    // The stage comes from elapsed time, not from a counter, so growth goes on while the screen is
    // closed. For example, 1250 s after planting gives stage 3 and pose 1, and 1800 s gives stage
    // 4 and pose 2.
    const int stage = FarmMath::growthStage(pk::Clock::now(), user.getSeedTime());
    plantAction(stage);
    halserAction(FarmMath::halserPose(stage));
}

void FarmLayer::farmSchedule(float) {
    // The store already says planted while the seed is still falling, so without this check the
    // stage 1 plot would appear before the burial ends.
    if (m_busy) {
        return;
    }
    std::unique_ptr<UserModel> user = FarmStore::plotRecord();
    if (!user || !user->getPlantSeedFlg()) {
        return;
    }
    showPlot(*user);
}

void FarmLayer::speciesButtonAction(pk::Ref*) {
    m_arrowSprite->setVisible(false);
    m_busy = true;
    const FarmStore::Planting planting = FarmStore::plant(true);
    if (!planting.planted) {
        m_busy = false;
        // A write the store refused leaves noSeed false, so the purchase dialog opens only for an
        // empty stock.
        if (planting.noSeed) {
            dialog("购买", "使用金币购买种子吧", kDialogBuy, "是");
        }
        // A seed the store did not take is not shown going in.
        return;
    }
    m_seedMenu->setVisible(false);
    runPlantingShow([] {}, [this] { seedAnimationFinish(); });
    setSeedLabel(FarmMath::countLabel(planting.seeds));
}

void FarmLayer::seedAnimationFinish() {
    // Draws the first stage directly, then clears m_busy so farmSchedule takes over from the
    // stored time.
    plantAction(1);
    m_busy = false;
}

void FarmLayer::longPressAction(pk::Ref* sender) {
    auto* item = dynamic_cast<pk::Node*>(sender);
    if (item && item->getTag() == asInt(FarmBaseTag::SeedButton)) {
        offerFairy(Fairies::kSeedButton);
    }
}

void FarmLayer::dwarfTouchDown(pk::Ref*) {
    offerFairy(Fairies::kFarmDwarf);
}

void FarmLayer::offerFairy(int fairy) {
    // Clears an earlier alert so that repeated presses do not stack them. The new one is added
    // before the fairy is tried and taken off again when none is granted.
    removeChildByTag(asInt(FarmTag::FairyAlert));
    ShowFairyAlert* alert = ShowFairyAlert::create();
    addChild(alert, asInt(FarmDepth::FairyAlert), asInt(FarmTag::FairyAlert));
    // Earned away from the room: it flies there at the next visit.
    if (!alert->addFairyAndShowAlert(fairy, true)) {
        alert->removeFromParent();
    }
}

void FarmLayer::sproutTouchUpInside(pk::Ref*) {
    // The plot sprite's tag is compared with the flowering stage, so taps on a younger plant or an
    // empty plot do nothing.
    if (!m_plotSprite || m_plotSprite->getTag() != FarmMath::kFlowering) {
        return;
    }
    // Read before the harvest, which resets the stored variety to 0. Asked afterwards,
    // plantVariety would draw and store a new one, and the show could display another flower.
    const char letter = FarmMath::varietyLetter(FarmStore::plantVariety());
    const std::vector<int> drawn = FarmStore::drawHarvest();
    // The crop is stored before the show starts, so leaving mid-show loses nothing.
    if (!FarmStore::harvest(drawn)) {
        return;
    }
    m_homeEnabled = false;
    m_busy = true;
    // Indexing up to 2 relies on drawHarvest returning kHarvestCount foods, which is 3.
    runHarvestShow(letter, {drawn[0], drawn[1], drawn[2]});
    halserAction(3);
}

void FarmLayer::handleDialog(int tag, int button) {
    switch (tag) {
    case kDialogBuy:
        // A dismissal (-1) is no answer.
        if (button >= 0) {
            showSeedCountDialog();
        }
        break;
    case kDialogSeedCount: {
        // A dismissal or an unknown button yields no offer and ends the purchase without touching
        // the store.
        const std::optional<SeedOffer> offer = FarmMath::seedOffer(button);
        if (!offer) {
            break;
        }
        const SeedPurchase purchase = FarmStore::buySeeds(*offer);
        if (!purchase.bought) {
            dialog("购买金币", "想要购买种子需要的金币吗？", kDialogCoinOffer, "不了", CoinShop::kFarmOffer);
            break;
        }
        setSeedLabel(FarmMath::countLabel(purchase.seeds));
        if (purchase.seeds > 0) {
            m_arrowSprite->setVisible(true);
        }
        break;
    }
    case kDialogCoinOffer:
        CoinShop::buy(button, m_delegates, this);
        break;
    // The answer to the failed purchase dialog ends here and changes nothing.
    default:
        break;
    }
}

// The coins are already stored (the coin shop credits them before any screen hears of it).
void FarmLayer::onSuccess(const char* productId) {
    const std::string message = CoinShop::boughtMessage(productId ? productId : "");
    NativeAlertView::show("购买金币", message.c_str(), kDialogCoinBought, nullptr, "OK", nullptr);
}

void FarmLayer::onCancel() {
    dialog("购买金币", "购买失败", kDialogFailed, "确认");
}

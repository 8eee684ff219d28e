/*
 * Builds the heart strip and keeps it in step with the stored player record. A repeating tick
 * reloads the record, lets HeartStore refill hearts and redraws the countdown and the hearts. The
 * two "+" buttons lead through native dialogs: showAlertView opens one,
 * dialogButtonClickedCallback acts on the answer, and that may open the next dialog or start a
 * coin purchase, whose result comes back through onSuccess. The flag m_pushed spans the time from
 * opening to answer, so a press in between does nothing. Since m_user is replaced at every reload,
 * no reference to the old record may be held across one.
 */
#include "game/jump/LifeLayer.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/Foreground.h"
#include "game/app/ScreenFactory.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/NativeAlertView.h"
#include "game/jump/CoinPurchaseRow.h"
#include "game/jump/GameMainLayer.h"
#include "game/jump/HeartRules.h"
#include "game/jump/HeartStore.h"
#include "game/jump/JumpTags.h"
#include "game/jump/LifeLayerDelegate.h"
#include "game/store/UserModel.h"

// One flag for the whole class, so it outlives any single strip.
bool LifeLayer::s_isUpdate = false;

LifeLayer* LifeLayer::create() {
    return ScreenFactory::create<LifeLayer>();
}

// m_user is still empty when it is handed to keepRecord; reloadUser fills it right after.
LifeLayer::LifeLayer() {
    m_delegates.keepRecord(m_user);
    reloadUser();
    // Whoever asked for a purchase before has left; the strip asks for its own.
    InAppBilling::setDelegate(nullptr);
}

// Defaulted here rather than in the header, because unique_ptr needs the full UserModel type to
// delete it and the header only declares that class.
LifeLayer::~LifeLayer() = default;

void LifeLayer::reloadUser() {
    m_user = UserModel::loadPlayerOrNew();
}

// Positions are shares of the visible size: at 640 by 960 the hearts stand at x 128, 192 and 256,
// all at y 240. Hearts start with the empty picture and take their real state from
// updateHeartSprite at the end.
bool LifeLayer::init() {
    if (!pk::Layer::init())
        return false;
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    const float rowY = kHeartsHeightShare * visible.height;
    m_pushed = false;
    for (int i = 0; i < 3; ++i) {
        m_hearts[i] = pk::Sprite::create(kHeartOff);
        m_hearts[i]->setPosition(kHeartWidthShares[i] * visible.width, rowY);
        addChild(m_hearts[i].get(), asInt(HeartStripDepth::HeartBase), asInt(HeartStripTag::HeartBase) + i);
    }

    pk::Sprite* clock = pk::Sprite::create("game_time.png");
    clock->setAnchorPoint({0, 0.5f});
    clock->setPosition(kClockWidthShare * visible.width, rowY);
    addChild(clock, asInt(HeartStripDepth::Clock), asInt(HeartStripTag::Clock));
    // The label stays empty until updateTimerLabel first runs. Its anchor is the left edge, so a
    // text of changing length does not shift its start.
    m_timerLabel = pk::Label::create("", kFontName, kTimerFontSize);
    m_timerLabel->setColor(pk::Color3B::white());
    m_timerLabel->setAnchorPoint({0, 0.5f});
    m_timerLabel->setPosition(
        clock->getPositionX() + kTimerLabelShare * clock->getContentSize().width + kTimerLabelOffset, rowY);
    addChild(m_timerLabel.get(), asInt(HeartStripDepth::TimerLabel), asInt(HeartStripTag::TimerLabel));

    pk::MenuItemImage* heartPlus =
        pk::MenuItemImage::create("game_heartpuls.png", "game_heartpuls_selected.png", this,
                                  menu_selector(LifeLayer::purchaseButtonAction));
    heartPlus->setTag(asInt(HeartStripTag::HeartItem));
    m_heartMenu = pk::Menu::create(heartPlus);
    m_heartMenu->setPosition(kHeartPlusWidthShare * visible.width, rowY);
    addChild(m_heartMenu, asInt(HeartStripDepth::HeartMenu), asInt(HeartStripTag::HeartMenu));

    const CoinPurchaseRow::Row row =
        CoinPurchaseRow::add(this,
                             {asInt(HeartStripTag::CoinMenu), asInt(HeartStripTag::CoinItem),
                              asInt(HeartStripTag::CoinLabel), asInt(HeartStripTag::CoinPicture)},
                             m_user->getCoin(), this, menu_selector(LifeLayer::purchaseCoin));
    m_coinMenu = row.menu;
    m_coinLabel = row.label;
    m_delegates.setCoinDisplay(this);

    // Up to this tutorial stage only the heart "+" is switched off; the coin "+" keeps working.
    if (m_user->getTutorial() <= HeartRules::kTutorialNoHeartPurchase)
        m_heartMenu->setEnabled(false);
    updateHeartSprite();
    schedule(schedule_selector(LifeLayer::updateTimerLabel), kTickSeconds);
    return true;
}

void LifeLayer::btnoff(bool off) {
    m_coinMenu->setEnabled(!off);
}

void LifeLayer::setMenusEnabled(bool enabled) {
    m_coinMenu->setEnabled(enabled);
    m_heartMenu->setEnabled(enabled);
}

// Hearts fill from the left: with a count of 2, indexes 0 and 1 are on and index 2 is off. It
// reads m_user as it stands, so callers reload first if the store may have changed.
void LifeLayer::updateHeartSprite() {
    for (int i = 0; i < 3; ++i)
        GameMainLayer::showPicture(m_hearts[i].get(), i < m_user->getHeartCount() ? kHeartOn : kHeartOff);
}

int LifeLayer::calcurateRepairingHeartCount() const {
    return HeartRules::repairingHeartCount(m_user->getLastPlayTime(),
                                           static_cast<std::int64_t>(pk::Clock::now()));
}

void LifeLayer::updateTimerLabel(float /*dt*/) {
    // One reading of the clock serves both the refill and the text, so the countdown cannot
    // disagree with the hearts just granted.
    const auto now = static_cast<std::int64_t>(pk::Clock::now());
    reloadUser();
    // After a refused write the record is loaded again, so the label and hearts show what is
    // stored.
    if (HeartStore::refill(*m_user, now) == HeartStore::Written::Refused)
        reloadUser();
    m_timerLabel->setString(HeartRules::timerText(HeartStore::read(*m_user), now));
    updateHeartSprite();
}

void LifeLayer::openDialog() {
    m_pushed = true;
    if (m_delegate)
        m_delegate->getPushStates(true);
}

// Has to run for every answered dialog: while m_pushed stays true, both "+" handlers return at
// once.
void LifeLayer::closeDialog() {
    m_pushed = false;
    if (m_delegate)
        m_delegate->getPushStates(false);
}

void LifeLayer::purchaseButtonAction(pk::Ref* /*sender*/) {
    if (m_pushed)
        return;
    reloadUser();
    // With 0 to 2 hearts the player is offered hearts; with 3 there is no room for more, so the
    // coin offer opens instead.
    showAlertView(m_user->getHeartCount() <= 2 ? kDialogHeartOffer : kDialogHeartsFullCoins);
}

void LifeLayer::purchaseCoin(pk::Ref* /*sender*/) {
    if (m_pushed)
        return;
    // This dialog has its own tag, which showAlertView does not handle, so the flag is set here
    // directly.
    openDialog();
    m_delegates.setAlertDelegate(this);
    NativeAlertView::show("购买金币", "要购买红心吗？", kDialogBuyCoins, this, "不了", CoinShop::kOffer);
}

// Picks the texts by tag, then opens the dialog. The defaults are the coin offer with a declining
// first button; cases override what differs. An unknown tag returns before openDialog, so the
// buttons are not left blocked.
void LifeLayer::showAlertView(int tag) {
    const char* title = "购买金币";
    const char* message = nullptr;
    const char* first = "不了";
    std::string others = CoinShop::kOffer;
    switch (tag) {
    case kDialogHeartOffer:
        title = "红心不够";
        message = "要使用金币购买红心吗？";
        // The titles depend on the heart count in m_user, and the number of the button pressed is
        // later taken as the number of hearts to buy.
        others = HeartRules::heartOfferTitles(m_user->getHeartCount());
        if (others.empty()) {
            // A count with no offer opens nothing, so nothing is left waiting for an answer.
            closeDialog();
            return;
        }
        break;
    case kDialogHeartsFullCoins:
        message = "要购买红心吗？";
        break;
    case kDialogTooFewCoins:
        message = "金币不够了。想要购买金币吗？";
        break;
    case kDialogBoughtMoreHearts:
        message = "购买金币成功。要继续购买红心吗？";
        others = "是";
        break;
    case kDialogBought:
        message = "购买金币成功。";
        first = "OK";
        others.clear();
        break;
    case kDialogHeartsFull:
        title = "回复红心失败。";
        message = "红心已经回复到3个了。";
        first = "OK";
        others.clear();
        break;
    default:
        return;
    }
    // Every dialog of the strip holds the screen's buttons until it is answered.
    openDialog();
    m_delegates.setAlertDelegate(this);
    // An empty list of further titles is passed as null, which leaves a dialog with the first
    // button alone.
    NativeAlertView::show(title, message, tag, this, first, others.empty() ? nullptr : others.c_str());
}

// hearts is the button number from the offer. Only a completed purchase schedules the coin label's
// refresh here; a full strip or too few coins leads to another dialog.
void LifeLayer::addHeartCountAndCoin(int hearts, int /*coins*/) {
    // The coins are read afresh: the record is reloaded before every change.
    reloadUser();
    switch (HeartStore::buyHearts(*m_user, hearts)) {
    case HeartStore::Purchase::Bought:
        scheduleOnce([this](float) { onSuccessDidFinish(); }, "onSuccessDidFinish", kAnswerDelay);
        updateHeartSprite();
        break;
    case HeartStore::Purchase::Refused:
        // What the store refused is not shown: the strip goes back to the stored record.
        reloadUser();
        updateHeartSprite();
        break;
    case HeartStore::Purchase::TooFewCoins:
        showAlertView(kDialogTooFewCoins);
        break;
    case HeartStore::Purchase::Full:
        showAlertView(kDialogHeartsFull);
        break;
    }
}

void LifeLayer::dialogButtonClickedCallback(int tag, int button) {
    // Closing comes first because the branches below may open a new dialog, which sets the flag
    // again; closing afterwards would clear it under an open dialog.
    closeDialog();
    // Button 0 is the first, declining or confirming one, so nothing follows it.
    if (button <= 0)
        return;
    switch (tag) {
    case kDialogBuyCoins:
    case kDialogHeartsFullCoins:
    case kDialogTooFewCoins:
        if (!CoinShop::buy(button, m_delegates, this))
            return;
        break;
    case kDialogHeartOffer:
        reloadUser();
        // The price is per heart: button 2 needs twice kHeartPrice, and exactly that amount is
        // enough.
        if (m_user->getCoin() < HeartRules::kHeartPrice * button)
            showAlertView(kDialogTooFewCoins);
        else
            addHeartCountAndCoin(button, m_user->getCoin());
        break;
    case kDialogBoughtMoreHearts:
        showAlertView(kDialogHeartOffer);
        break;
    default:
        return;
    }
    scheduleOnce([this](float) { onSuccessDidFinish(); }, "onSuccessDidFinish", kAnswerDelay);
}

void LifeLayer::onSuccess(const char* /*productId*/) {
    // The coins are stored before this answer comes.
    reloadUser();
    // With full hearts the dialog only confirms the coins; otherwise it also offers to go on to
    // hearts.
    showAlertView(m_user->getHeartCount() >= HeartRules::kMaxHearts ? kDialogBought
                                                                    : kDialogBoughtMoreHearts);
}

void LifeLayer::onCancel() {}

void LifeLayer::onSuccessDidFinish() {
    reloadUser();
    m_coinLabel->setString(std::to_string(CoinShop::balance()));
}

// Only raises the flag; the tick does not read it.
void resumeHeartsOnForeground() {
    LifeLayer::setIsUpdate(true);
}

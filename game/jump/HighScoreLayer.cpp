/*
 * Shows the player's best score and the coins of the run just played, and offers a tweet, a coin
 * purchase and the ways onward. Tweeting is a chain of callbacks: screenshot, network check, login
 * if needed, send form, then a busy overlay that the send answer removes. Buying coins is a second
 * chain, from an alert through CoinShop to the billing answers, which refresh the record and the
 * coin label. Delayed steps are scheduled on the layer itself, and the answers arrive through the
 * delegates registered in m_delegates.
 */
#include "game/jump/HighScoreLayer.h"
#include "game/app/Screens.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/MiscUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/jump/CoinPurchaseRow.h"
#include "game/jump/JumpBackButton.h"
#include "game/jump/JumpTags.h"
#include "game/store/UserModel.h"

pk::Scene* HighScoreLayer::scene(int distance, int runCoins) {
    return ScreenFactory::scene<HighScoreLayer>(kScreenName, distance, runCoins);
}

pk::Scene* openHighScore(int distance, int runCoins) {
    return HighScoreLayer::scene(distance, runCoins);
}

HighScoreLayer* HighScoreLayer::create(int distance, int runCoins) {
    return ScreenFactory::create<HighScoreLayer>(distance, runCoins);
}

// Loads the record before init reads the coin balance and high score from it. The social and
// billing delegates are set here for the whole life of the screen, while the alert delegate is set
// just before its alert.
HighScoreLayer::HighScoreLayer() {
    m_delegates.keepRecord(m_user);
    reloadUser();
    m_delegates.setSocialDelegate(this);
    m_delegates.setBillingDelegate(this);
}

HighScoreLayer::~HighScoreLayer() = default;

// Swaps in a new record object and destroys the old one, so pointers into the former record must
// not be kept across this call.
void HighScoreLayer::reloadUser() {
    m_user = UserModel::loadPlayerOrNew();
}

bool HighScoreLayer::init(int distance, int runCoins) {
    if (!pk::Layer::init())
        return false;
    // Both figures are kept for the share screen opened by closeButtonAction. The distance is not
    // drawn here; only the run's coins are.
    m_distance = distance;
    m_runCoins = runCoins;
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    const float midX = visible.width / 2;

    pk::Sprite* background = pk::Sprite::create("game_highscores_back.png");
    background->setPosition(midX, visible.height / 2);
    addChild(background, asInt(HighScoreDepth::Background), asInt(HighScoreTag::Background));
    JumpBackButton::add(this, {asInt(HighScoreTag::BackMenu), asInt(HighScoreTag::BackItem)}, 2, this,
                        menu_selector(HighScoreLayer::backButtonAction));
    pk::Sprite* panel = pk::Sprite::create("game_back2.png");
    panel->setPosition(midX + kPanelOffsetX, kPanelHeightShare * visible.height);
    addChild(panel, asInt(HighScoreDepth::Panel), asInt(HighScoreTag::Panel));

    // The row's label is kept because onSuccessDidFinish writes the new balance into it without a
    // null check, so it must exist before a finished purchase is reported.
    m_coinLabel = CoinPurchaseRow::add(this,
                                       {asInt(HighScoreTag::CoinMenu), asInt(HighScoreTag::CoinItem),
                                        asInt(HighScoreTag::CoinLabel), asInt(HighScoreTag::CoinPicture)},
                                       m_user->getCoin(), this, menu_selector(HighScoreLayer::purchaseCoin))
                      .label;
    m_delegates.setCoinDisplay(this);

    pk::MenuItemImage* close =
        pk::MenuItemImage::create("game_ranking_close.png", "game_ranking_close.png", this,
                                  menu_selector(HighScoreLayer::closeButtonAction));
    close->setTag(asInt(HighScoreTag::CloseItem));
    pk::MenuItemImage* tweet = pk::MenuItemImage::create("game_tweet.png", "game_tweet.png", this,
                                                         menu_selector(HighScoreLayer::twitterButtonAction));
    tweet->setTag(asInt(HighScoreTag::TweetItem));
    pk::Menu* menu = pk::Menu::create(close, tweet);
    // The items get their places from this alignment, so the menu itself is moved to the row's
    // position, where other menus stay at the origin with items placed one by one.
    menu->alignItemsHorizontallyWithPadding(kMenuPadding);
    menu->setPosition(midX, kMenuHeightShare * visible.height);
    addChild(menu, asInt(HighScoreDepth::Menu), asInt(HighScoreTag::Menu));

    pk::Sprite* title = pk::Sprite::create("game_highscores_title.png");
    title->setPosition(midX, kTitleHeightShare * visible.height);
    addChild(title, asInt(HighScoreDepth::Title), asInt(HighScoreTag::Title));
    // Comes from the stored record, not from the distance passed in, so a new best has to be
    // stored before this screen is created.
    pk::Label* best = pk::Label::create(MiscUtil::intToCommaSeparateString(m_user->getHighScore()), kFontName,
                                        kHighScoreFontSize);
    best->setColor(pk::Color3B::black());
    best->setPosition(midX, kHighScoreHeightShare * visible.height);
    addChild(best, asInt(HighScoreDepth::HighScore), asInt(HighScoreTag::HighScore));
    // The coin picture stands left of the middle and the number right of it, at the same height,
    // so the two read as one line.
    pk::Sprite* coin = pk::Sprite::create("common_coin.png");
    coin->setPosition(midX - kCoinPictureOffset, kCoinsHeightShare * visible.height);
    addChild(coin, asInt(HighScoreDepth::RunCoinPicture), asInt(HighScoreTag::RunCoinPicture));
    pk::Label* coins = pk::Label::create(std::to_string(runCoins), kFontName, kRunCoinsFontSize);
    coins->setColor(pk::Color3B::black());
    coins->setPosition(midX + kRunCoinsOffset, kCoinsHeightShare * visible.height);
    addChild(coins, asInt(HighScoreDepth::RunCoins), asInt(HighScoreTag::RunCoins));
    return true;
}

void HighScoreLayer::backButtonAction(pk::Ref* /*sender*/) {
    if (pk::Scene* top = openJumpTop())
        pk::Director::sharedDirector()->replaceScene(top);
}

// Hands the run's figures on unchanged. Without a scene to show, this screen simply stays.
void HighScoreLayer::closeButtonAction(pk::Ref* /*sender*/) {
    if (pk::Scene* share = openShare(m_distance, m_runCoins))
        pk::Director::sharedDirector()->replaceScene(share);
}

// Gives the screenshot helper two steps, saving the picture and opening the Twitter dialog. The
// dialog is kept apart from the save because the end of saving is reported later, through
// saveScreenShotDidFinishedHandler.
void HighScoreLayer::twitterButtonAction(pk::Ref* /*sender*/) {
    m_screenShot.begin([this] { saveScreenShot(); }, [this] { twitterShowDialog(); });
}

void HighScoreLayer::saveScreenShot() {
    GameApp::saveScreenShot();
}

void HighScoreLayer::saveScreenShotDidFinishedHandler() {
    m_screenShot.saveScreenShotDidFinished();
}

// Goes one of three ways: offline shows an alert and stops, logged out starts the login and waits
// for onTWLoginSuccess, logged in opens the form directly.
void HighScoreLayer::twitterShowDialog() {
    if (!NetWorkUtil::isConnect()) {
        // No delegate is passed, as there is nothing to do once this alert is closed.
        NativeAlertView::show("Offline", "网络连接不上哦", kDialogResult, nullptr, "Close", nullptr);
        return;
    }
    m_delegates.setSocialDelegate(this);
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    if (!sns->isTwitterLogin()) {
        sns->twitterLogin();
        return;
    }
    // Already logged in: no login answer will come, so the form opens now.
    sendMessageTwitter();
}

// The name is copied into a member because the form opens only after a delay, when the caller's
// pointer may no longer be valid. A null name becomes an empty string, as assigning null to a
// std::string is undefined.
void HighScoreLayer::onTWLoginSuccess(const char* name) {
    m_twitterUserName = name ? name : "";
    scheduleOnce([this](float) { sendMessageTwitter(); }, "sendMessageTwitter", kAnswerDelay);
}

void HighScoreLayer::sendMessageTwitter() {
    SNSSystemUtil::sharedUtil()->showSNSSendFormDialogModeTwitter(m_twitterUserName.c_str());
    // The busy overlay follows the form by one kAnswerDelay; the cancel, complete and error
    // answers all take it away through scheduleStopIndicator.
    scheduleOnce([this](float) { showIndicator(); }, "showIndicator", kAnswerDelay);
}

void HighScoreLayer::scheduleStopIndicator() {
    // After the overlay's own 0.01 s, so an answer that comes at once still finds it to remove.
    scheduleOnce([this](float) { stopIndicator(); }, "stopIndicator", 2 * kAnswerDelay);
}

void HighScoreLayer::onTWLoginCancel() {
    scheduleStopIndicator();
}

void HighScoreLayer::onTWSendComplete() {
    scheduleStopIndicator();
}

void HighScoreLayer::onTWSendError() {
    scheduleStopIndicator();
}

// Closing the form without sending is an answer too, and without this the overlay would stay over
// the screen.
void HighScoreLayer::onSNSSendCancel() {
    scheduleStopIndicator();
}

void HighScoreLayer::showIndicator() {
    m_indicator.showIndicator(asInt(HighScoreDepth::Indicator));
}

void HighScoreLayer::stopIndicator() {
    m_indicator.stopIndicator();
}

void HighScoreLayer::purchaseCoin(pk::Ref* /*sender*/) {
    // Must come before the alert, whose answer starts the purchase in dialogButtonClickedCallback.
    m_delegates.setAlertDelegate(this);
    NativeAlertView::show("购买金币", "要购买红心吗？", kDialogBuyCoins, this, "不了", CoinShop::kOffer);
}

// The button index goes to CoinShop::buy as it is, whichever button was pressed, so the choice of
// product is made there. Other tags are ignored.
void HighScoreLayer::dialogButtonClickedCallback(int tag, int button) {
    if (tag == kDialogBuyCoins)
        CoinShop::buy(button, m_delegates, this);
}

// Renews the record and confirms the purchase, but leaves the label alone; onSuccessDidFinish
// changes that.
void HighScoreLayer::onSuccess(const char* productId) {
    // The coins are stored before this answer comes.
    reloadUser();
    NativeAlertView::show("购买金币", CoinShop::boughtMessage(productId ? productId : "").c_str(),
                          kDialogResult, nullptr, "OK", nullptr);
}

// Empty because this screen changes neither its label nor its record before a purchase succeeds,
// so a cancel has nothing to undo.
void HighScoreLayer::onCancel() {}

void HighScoreLayer::onSuccessDidFinish() {
    reloadUser();
    // The figure is taken from CoinShop::balance(), not from the record just reloaded, so the
    // label does not depend on m_user.
    m_coinLabel->setString(std::to_string(CoinShop::balance()));
}

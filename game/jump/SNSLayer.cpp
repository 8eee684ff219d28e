/*
 * Builds the screen that shows a run's result and drives its share, replay and back buttons. A
 * share button locks the share items, has a screenshot saved and then runs the chosen network's
 * show step, which unlocks them again. Twitter and Facebook log in first when needed and go on in
 * the login callbacks, while LINE is started as an app with the screenshot's path. The player
 * record is read again before a replay and before a score is sent, so these steps do not rely on
 * the copy loaded at construction.
 */
#include "game/jump/SNSLayer.h"
#include "game/app/Screens.h"
#include "game/care/Fairies.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/MiscUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/care/ShowFairyAlert.h"
#include "game/jump/JumpBackButton.h"
#include "game/jump/JumpTags.h"
#include "game/jump/LifeLayer.h"
#include "game/store/UserModel.h"

pk::Scene* SNSLayer::scene(int distance, int runCoins) {
    return ScreenFactory::scene<SNSLayer>(kScreenName, distance, runCoins);
}

// The free-function way in, like openRanking() and openJumpTop() used further down: a caller needs
// no SNSLayer type.
pk::Scene* openShare(int distance, int runCoins) {
    return SNSLayer::scene(distance, runCoins);
}

SNSLayer* SNSLayer::create(int distance, int runCoins) {
    return ScreenFactory::create<SNSLayer>(distance, runCoins);
}

// The slot is handed m_user while it is still null, and reloadUser() then fills it. The record
// must be loaded here because init() reads it without a null check.
SNSLayer::SNSLayer() {
    m_delegates.keepRecord(m_user);
    reloadUser();
    m_delegates.setSocialDelegate(this);
}

// Defaulted here and not in the header, since deleting the record needs the complete UserModel.
SNSLayer::~SNSLayer() = default;

// Frees the record held before, so no pointer into the old one may be kept across this call.
// Callers use m_user unchecked straight afterwards, hence the variant that makes a new record
// instead of loadPlayer(), whose result can be null.
void SNSLayer::reloadUser() {
    m_user = UserModel::loadPlayerOrNew();
}

// Returns false before any child is made when the base layer fails.
bool SNSLayer::init(int distance, int runCoins) {
    if (!pk::Layer::init())
        return false;
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    const float midX = visible.width / 2;

    pk::Sprite* background = pk::Sprite::create("main_back_1_1.jpg");
    background->setPosition(midX, visible.height / 2);
    addChild(background, asInt(JumpShareDepth::Background), asInt(JumpShareTag::Background));
    JumpBackButton::add(this, {asInt(JumpShareTag::BackMenu), asInt(JumpShareTag::BackItem)}, 2, this,
                        menu_selector(SNSLayer::backButtonAction));
    pk::Sprite* panel = pk::Sprite::create("game_back2.png");
    panel->setPosition(midX, kPanelHeightShare * visible.height);
    addChild(panel, asInt(JumpShareDepth::Panel), asInt(JumpShareTag::Panel));
    pk::MenuItemImage* replay =
        pk::MenuItemImage::create("game_ranking_play.png", "game_ranking_play_selected.png", this,
                                  menu_selector(SNSLayer::replayButtonAction));
    replay->setTag(asInt(JumpShareTag::ReplayItem));
    replay->setPosition(midX, kReplayHeightShare * visible.height);
    pk::Menu* replayMenu = pk::Menu::create(replay);
    // With the menu at the origin, the replay item's own position counts in layer coordinates. The
    // share menu works the other way round: its items are lined up first and the menu itself is
    // placed.
    replayMenu->setPosition(0, 0);
    addChild(replayMenu, asInt(JumpShareDepth::ReplayMenu), asInt(JumpShareTag::ReplayMenu));

    // The three share items are kept in members so that setShareItemsEnabled() can reach them
    // later.
    m_twitterItem = pk::MenuItemImage::create("game_twitter.png", "game_twitter.png", this,
                                              menu_selector(SNSLayer::twitterButtonAction));
    m_twitterItem->setTag(asInt(JumpShareTag::TwitterItem));
    m_facebookItem = pk::MenuItemImage::create("game_facebook.png", "game_facebook.png", this,
                                               menu_selector(SNSLayer::facebookButtonAction));
    m_facebookItem->setTag(asInt(JumpShareTag::FacebookItem));
    m_lineItem = pk::MenuItemImage::create("game_line.png", "game_line.png", this,
                                           menu_selector(SNSLayer::lineButtonAction));
    m_lineItem->setTag(asInt(JumpShareTag::LineItem));
    pk::Menu* shareMenu = pk::Menu::create(m_twitterItem, m_facebookItem, m_lineItem);
    shareMenu->alignItemsHorizontallyWithPadding(kMenuPadding);
    shareMenu->setPosition(midX, kShareHeightShare * visible.height);
    addChild(shareMenu, asInt(JumpShareDepth::ShareMenu), asInt(JumpShareTag::ShareMenu));

    struct Text {
        std::string text;
        float size;
        float x;
        float heightShare;
        int tag;
    };
    // One row per label. The best score comes from the stored record, the distance and coins from
    // the arguments. The coins go through std::to_string, so 1200 is shown without a separator.
    const Text texts[] = {
        {"score", kScoreTitleFontSize, midX, kScoreTitleHeightShare, asInt(JumpShareTag::ScoreTitle)},
        {MiscUtil::intToCommaSeparateString(distance), kDistanceFontSize, midX, kDistanceHeightShare,
         asInt(JumpShareTag::Distance)},
        {"best score " + MiscUtil::intToCommaSeparateString(m_user->getHighScore()), kBestFontSize, midX,
         kBestHeightShare, asInt(JumpShareTag::BestScore)},
        {std::to_string(runCoins), kRunCoinsFontSize, midX + kRunCoinsOffset, kCoinsHeightShare,
         asInt(JumpShareTag::RunCoins)},
    };
    for (const Text& t : texts) {
        pk::Label* label = pk::Label::create(t.text, kFontName, t.size);
        label->setColor(pk::Color3B::black());
        label->setPosition(t.x, t.heightShare * visible.height);
        addChild(label, asInt(JumpShareDepth::Texts), t.tag);
    }
    // Shares its height with the coin count: on a view 640 wide and 960 high the picture is at x
    // 285, the number at x 325, both at y 480.
    pk::Sprite* coin = pk::Sprite::create("common_coin.png");
    coin->setPosition(midX - kCoinPictureOffset, kCoinsHeightShare * visible.height);
    addChild(coin, asInt(JumpShareDepth::CoinPicture), asInt(JumpShareTag::CoinPicture));

    m_lifeLayer = LifeLayer::create();
    m_lifeLayer->setBaseLayer(kScreenName);
    m_lifeLayer->setPosition(0, kLifeLayerY);
    addChild(m_lifeLayer, asInt(JumpShareDepth::LifeLayer), asInt(JumpShareTag::LifeLayer));

    // The test also covers a count below zero.
    if (m_user->getHeartCount() <= 0)
        // Refused, nothing is shown; the next visit without hearts brings it.
        (void)ShowFairyAlert::addFairy(Fairies::kShareNoHearts, true);
    return true;
}

// Needs the items that init() creates; before that the pointers are null.
void SNSLayer::setShareItemsEnabled(bool enabled) {
    for (pk::MenuItem* item : {m_twitterItem, m_facebookItem, m_lineItem})
        item->setEnabled(enabled);
}

// Locking comes first so that a second tap cannot begin another screenshot while one is under way.
// The show step passed in has to switch the items on again, since nothing else does: Twitter and
// Facebook do it through readyToShare(), LINE directly.
void SNSLayer::share(void (SNSLayer::*show)()) {
    setShareItemsEnabled(false);
    m_screenShot.begin([this] { saveScreenShot(); }, [this, show] { (this->*show)(); });
}

void SNSLayer::twitterButtonAction(pk::Ref* /*sender*/) {
    share(&SNSLayer::twitterShowDialog);
}

void SNSLayer::facebookButtonAction(pk::Ref* /*sender*/) {
    share(&SNSLayer::facebookShowDialog);
}

void SNSLayer::lineButtonAction(pk::Ref* /*sender*/) {
    share(&SNSLayer::lineShowDialog);
}

void SNSLayer::saveScreenShot() {
    GameApp::saveScreenShot();
}

// The report that a waiting show step depends on: until it arrives, that step does not run and the
// share items stay off.
void SNSLayer::saveScreenShotDidFinishedHandler() {
    m_screenShot.saveScreenShotDidFinished();
}

void SNSLayer::tell(const char* title, const char* message) {
    NativeAlertView::show(title, message, kDialogResult, nullptr, "OK", nullptr);
}

bool SNSLayer::readyToShare() {
    // Done before the network check, so that the offline return also leaves the buttons usable.
    setShareItemsEnabled(true);
    if (!NetWorkUtil::isConnect()) {
        NativeAlertView::show("Offline", "网络连接不上哦", kDialogResult, nullptr, "Close", nullptr);
        return false;
    }
    // Registered again just before the login or form, so that the answer comes to this layer.
    m_delegates.setSocialDelegate(this);
    return true;
}

// Without a login this only starts one and returns; onTWLoginSuccess() then opens the form.
void SNSLayer::twitterShowDialog() {
    if (!readyToShare())
        return;
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    if (!sns->isTwitterLogin()) {
        sns->twitterLogin();
        return;
    }
    // Already logged in: no login answer will come, so the form opens now.
    sns->showSNSSendFormDialogModeTwitter(m_twitterUserName.c_str());
}

// Both ways end in sendToFacebook(): at once when logged in, otherwise from onFBLoginSuccess().
void SNSLayer::facebookShowDialog() {
    if (!readyToShare())
        return;
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    if (!sns->isFacebookLogin()) {
        sns->facebookLogin();
        return;
    }
    sendToFacebook();
}

void SNSLayer::lineShowDialog() {
    setShareItemsEnabled(true);
    // Offered before the app check, so a player without LINE gets the offer too.
    offerFairy(Fairies::kShareLine);
    if (!IntentUtil::appInstalledOrNot(kLinePackage)) {
        NativeAlertView::show("", "LINE下载失败！", kDialogLineMissing, nullptr, "OK", nullptr);
        return;
    }
    if (!IntentUtil::launchLineApp(kLineScheme, GameApp::getScreenShotPath().c_str()))
        NativeAlertView::show("", "LINE启动失败。", kDialogLineStartFailed, nullptr, "OK", nullptr);
}

// Removing the old alert by its tag keeps at most one on the layer. The new one is attached before
// it is asked to show, and taken off again when it refuses, so no empty child stays behind.
void SNSLayer::offerFairy(int fairyID) {
    removeChildByTag(asInt(JumpShareTag::FairyAlert));
    ShowFairyAlert* alert = ShowFairyAlert::create();
    addChild(alert, asInt(JumpShareDepth::FairyAlert), asInt(JumpShareTag::FairyAlert));
    if (!alert->addFairyAndShowAlert(fairyID, true))
        alert->removeFromParentAndCleanup(true);
}

void SNSLayer::sendToFacebook() {
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    m_delegates.setSocialDelegate(this);
    // The best score may have been stored anew since this layer was made, so it is read fresh
    // before sending.
    reloadUser();
    sns->fbScoreSend(m_user->getHighScore());
    sns->showSNSSendFormDialogModeFacebook(m_facebookUserName.c_str());
}

// Stops the indicator 0.01 s later through the scheduler, not inside the answer's callback.
void SNSLayer::scheduleStopIndicator() {
    scheduleOnce([this](float) { stopIndicator(); }, "stopIndicator", kAnswerDelay);
}

void SNSLayer::stopIndicator() {
    m_indicator.stopIndicator();
}

// The name is remembered only if the login is confirmed, yet the form opens with the answer's name
// either way; a null name becomes an empty string.
void SNSLayer::onTWLoginSuccess(const char* name) {
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    if (sns->isTwitterLogin())
        m_twitterUserName = name ? name : "";
    // The form gets the name this answer brought, so it never lacks one.
    sns->showSNSSendFormDialogModeTwitter(name ? name : "");
    scheduleStopIndicator();
}

void SNSLayer::onFBLoginSuccess(const char* name) {
    // Must be set before sendToFacebook(), which passes this field to the form.
    m_facebookUserName = name ? name : "";
    sendToFacebook();
    scheduleStopIndicator();
}

void SNSLayer::onTWSendComplete() {
    tell("Twitter", "发信完成。");
    // Tied to a completed tweet, whereas LINE's offer is made in lineShowDialog(), as no callback
    // here reports a LINE share.
    offerFairy(Fairies::kShareTweet);
    scheduleStopIndicator();
}

void SNSLayer::onFBSendComplete() {
    tell("Facebook", "发信完成。");
    scheduleStopIndicator();
}

// The show step has already unlocked the share items, so the player can try again at once.
void SNSLayer::onTWSendError() {
    tell("Twitter", "发信失败");
    scheduleStopIndicator();
}

void SNSLayer::onFBSendError() {
    tell("Facebook", "发信失败");
    scheduleStopIndicator();
}

void SNSLayer::onTWLoginCancel() {
    tell("Twitter", "登陆失败");
}

void SNSLayer::onFBLoginCancel() {
    tell("Facebook", "登陆失败");
    scheduleStopIndicator();
}

void SNSLayer::onSNSSendCancel() {
    scheduleStopIndicator();
}

// Zero hearts bring the alert, one is enough to go on. No heart is taken here; the player is led
// to the ranking screen. If no scene could be made, this screen stays.
void SNSLayer::replayButtonAction(pk::Ref* /*sender*/) {
    reloadUser();
    if (m_user->getHeartCount() >= 1) {
        if (pk::Scene* ranking = openRanking())
            pk::Director::sharedDirector()->replaceScene(ranking);
        return;
    }
    showNoHeartAlert();
}

void SNSLayer::showNoHeartAlert() {
    // This dialog names the layer as its delegate, unlike the others here, which pass null.
    m_delegates.setAlertDelegate(this);
    NativeAlertView::show("No Life", "红心不足的话，是不能玩游戏的哦", kDialogResult, this, "OK", nullptr);
}

void SNSLayer::backButtonAction(pk::Ref* /*sender*/) {
    if (pk::Scene* top = openJumpTop())
        pk::Director::sharedDirector()->replaceScene(top);
}

// Nothing to decide: the dialogs of this screen have a single button and no follow-up.
void SNSLayer::dialogButtonClickedCallback(int /*tag*/, int /*button*/) {}

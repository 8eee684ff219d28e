/*
 * Runs the login bonus screen: the player picks one of nine boxes, Grumbo appears, and after a
 * short delay the visit is counted, drawn, stored and shown on a result panel with share and OK
 * buttons. The chosen box affects only the picture, as the rank is drawn later in countAndDraw.
 * The counters and reward go to the database, while the two cycle flags live in the user defaults
 * and are written after the database commit. Sharing takes a screenshot first, and its dialog
 * waits on m_sharing until the save is reported. OK leads on to the room, or to the next story
 * when the screen was opened from the tutorial.
 */
#include "game/home/LoginLayer.h"

#include "engine/action/MoveTo.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/io/NotificationCenter.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/care/Fairies.h"
#include "game/care/JsonUtil.h"
#include "game/care/ShowFairyAlert.h"
#include "game/home/HomeTags.h"
#include "game/home/LoginBonusRules.h"
#include "game/home/LoginBonusStore.h"
#include "game/server/ServerCommunicationManager.h"
#include "game/server/ServerPayload.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "game/store/UserStoryModel.h"

#include <cmath>
#include <cstdio>

namespace {

pk::Size winSize() {
    return pk::Director::sharedDirector()->getWinSize();
}

pk::Point middleOf(const pk::Size& size) {
    return {size.width / 2, size.height / 2};
}

} // namespace

pk::Scene* LoginLayer::scene(int from) {
    return ScreenFactory::scene<LoginLayer>(kViewName, from);
}

pk::Scene* openLoginBonus(int from) {
    return LoginLayer::scene(from);
}

LoginLayer* LoginLayer::create(int from) {
    return ScreenFactory::create<LoginLayer>(from);
}

// Pairs with addObserver in init, so that a finished screenshot is not reported to a destroyed
// layer.
LoginLayer::~LoginLayer() {
    pk::NotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

// The order matters: addDayCount reads m_user, and both it and addBoxes place their nodes on the
// m_background that addBackground creates. Without a user record the screen refuses to open.
bool LoginLayer::init(int from) {
    if (!pk::Layer::init()) {
        return false;
    }
    m_from = from;
    m_user = UserModel::loadPlayer();
    if (!m_user) {
        pk::Log::error("LoginLayer: there is no user record");
        return false;
    }
    setTouchMode(pk::TouchMode::OneByOne);
    setTouchEnabled(true);
    // A first bonus ever starts a fresh cycle.
    if (m_user->getTotalLoginNum() == 0) {
        setLoginBonusLuckWith(0);
    }
    addBackground();
    addDayCount();
    addBoxes();
    BannerAdViewController_Jni::hideBannerAdView();
    pk::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(LoginLayer::saveScreenShotDidFinishedHandler),
        GameApp::kSaveScreenShotDidFinished);
    return true;
}

void LoginLayer::addBackground() {
    m_background = pk::Sprite::create("loginbonus_back.jpg");
    m_background->setPosition(middleOf(winSize()));
    addChild(m_background.get(), asInt(LoginDepth::Background), asInt(LoginTag::Background));
    // The titles, the frame and the boxes are children of the background, so their positions are
    // measured in its content size and not in the window's.
    const pk::Size size = m_background->getContentSize();
    m_title = pk::Sprite::create("loginbonus_title.png");
    m_title->setPosition(size.width / 2, size.height / 2 * kTitleHalfHeights);
    m_background->addChild(m_title.get(), asInt(LoginDepth::Title), asInt(LoginTag::Title));
    m_titleStep = 0;
    schedule(schedule_selector(LoginLayer::titleAnimation), kTitleStepSeconds);
    pk::Sprite* title2 = pk::Sprite::create("loginbonus_title2.png");
    title2->setPosition(size.width / 2, size.height / 2 * kTitle2HalfHeights);
    m_background->addChild(title2, asInt(LoginDepth::Title2), asInt(LoginTag::Title2));
}

void LoginLayer::addDayCount() {
    const pk::Size size = m_background->getContentSize();
    pk::Sprite* frame = pk::Sprite::create("loginbonus_frame.png");
    frame->setPosition(size.width / 2, size.height / 2 * kFrameHalfHeights);
    m_background->addChild(frame, asInt(LoginDepth::Frame), asInt(LoginTag::Frame));
    // The day a draw will count; nothing is stored before the draw, so leaving early counts nothing.
    const int day = LoginBonusRules::shownDayCount(m_user->getTotalLoginNum(), m_user->getLastLoginDate(),
                                                   pk::Clock::now());
    char text[64];
    std::snprintf(text, sizeof text, "通算%d日登陆中", day);
    pk::Label* label = pk::Label::create(text, kFontName, kDayFontSize);
    label->setColor({0, 0, 0});
    const pk::Size frameSize = frame->getContentSize();
    label->setPosition(frameSize.width / 2, frameSize.height / 2 * kDayLabelHalfHeights);
    frame->addChild(label, asInt(LoginDepth::DayLabel), asInt(LoginTag::DayLabel));
}

void LoginLayer::addBoxes() {
    char name[64];
    // The tag from 1 to 9 ties a box together: it numbers the picture, gives the grid place as tag
    // - 1, and later selects Grumbo's picture and offset in pickBox.
    for (int tag = 1; tag <= LoginBonusRules::kBoxCount; ++tag) {
        std::snprintf(name, sizeof name, "loginbonus_frame_%d.png", tag);
        pk::Sprite* box = pk::Sprite::create(name);
        box->setPosition(getBoxPosition(tag - 1));
        m_background->addChild(box, asInt(LoginDepth::Box), tag);
        m_boxes.emplace_back(box);
    }
}

// Stored as 1 or 0, and countAndDraw takes just 1 as set. The flush writes the flag out at once
// instead of leaving it to a later save.
void LoginLayer::setLoginBonusLuckWith(int luck) {
    pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
    defaults->setIntegerForKey(kLuckKey, luck);
    defaults->flush();
}

void LoginLayer::setLoginBonusUnLuckWith(int unluck) {
    pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
    defaults->setIntegerForKey(kUnLuckKey, unluck);
    defaults->flush();
}

pk::Point LoginLayer::getBoxPosition(int index) const {
    return LoginBonusRules::boxPosition(index, m_background->getContentSize());
}

// Each call starts a move to the next of four points and advances the step, which wraps from 3 to
// 0, so the scheduled calls keep the title shaking.
void LoginLayer::titleAnimation(float) {
    m_title->runAction(
        pk::MoveTo::create(kTitleMoveSeconds, LoginBonusRules::titleShakePosition(m_titleStep, winSize())));
    m_titleStep = (m_titleStep + 1) % 4;
}

// Returns true whether or not a box was hit. At most one box is picked per touch, as the loop
// stops at the first match.
bool LoginLayer::touchBegan(pk::Touch* touch) {
    if (m_boxes.empty()) {
        return true;
    }
    // Box positions are in the background's space, so the touch has to be converted to it before
    // the comparison.
    const pk::Point at = m_background->convertToNodeSpace(touch->getLocation());
    for (const pk::RefPtr<pk::Sprite>& box : m_boxes) {
        const pk::Size size = box->getContentSize();
        const float width = std::trunc(size.width);
        const float height = std::trunc(size.height);
        // The position is the box's centre, so half the size is taken off to get the corner: a box
        // 150 wide at x 320 covers 245 to 395.
        const pk::Rect area(box->getPosition() - pk::Point{width / 2, height / 2}, pk::Size{width, height});
        if (area.containsPoint(at)) {
            pickBox(box.get());
            break;
        }
    }
    return true;
}

void LoginLayer::pickBox(pk::Sprite* box) {
    // Switched off before anything else, so that a second touch cannot pick another box and
    // schedule a second draw.
    setTouchEnabled(false);
    char name[64];
    std::snprintf(name, sizeof name, "loginbonus_grumbo_%d_%d.png", box->getTag(), 1);
    pk::Sprite* grumbo = pk::Sprite::create(name);
    // Index 4 is the centre box, and the offset moves Grumbo from there according to the picked
    // box: tag 1 adds (20, 12), tag 5 adds (-2, 27).
    grumbo->setPosition(getBoxPosition(4) + LoginBonusRules::grumboOffset(box->getTag()));
    m_background->addChild(grumbo, asInt(LoginDepth::Grumbo), asInt(LoginTag::Grumbo));
    scheduleOnce(schedule_selector(LoginLayer::lotteryResult), kRevealSeconds);
}

// Runs once, after the reveal delay. The draw is stored before the panel is built, so the player
// sees a reward only when it has been kept.
void LoginLayer::lotteryResult(float) {
    // Only the background itself fades: the result panel on it stays solid.
    m_background->setCascadeOpacityEnabled(false);
    m_background->setOpacity(kDimmedOpacity);
    m_background->setColor(kDimmedTint);
    // The dim layer lies above the boxes and Grumbo but below the result panel, by their depths of
    // 3 and 4.
    pk::LayerColor* dim = pk::LayerColor::create(kDimColor);
    dim->setPosition(0, 0);
    m_background->addChild(dim, asInt(LoginDepth::Dim), asInt(LoginTag::Dim));
    m_rank = countAndDraw();
    showResult(m_rank);
}

// Returns the rank from 1 to 7, or 0 when the visit was no new day or the store refused the write;
// showResult then leaves out the prize. On a new day nothing is kept unless the whole batch
// commits.
int LoginLayer::countAndDraw() {
    // Fresh from the store: the server's restore may have changed the record since the screen opened.
    if (std::unique_ptr<UserModel> fresh = UserModel::loadPlayer()) {
        m_user = std::move(fresh);
    }
    const LoginBonusRules::Count count = LoginBonusRules::countLogin(
        m_user->getTotalLoginNum(), m_user->getLoginInRow(), m_user->getLastLoginDate(), pk::Clock::now());
    // Sets the counters on the record in memory only. On a new day grantReward writes them
    // together with the reward.
    if (count.store) {
        m_user->setTotalLoginNum(count.totalLoginNum);
        m_user->setLoginInRow(count.loginInRow);
        m_user->setLastLoginDate(static_cast<std::int64_t>(count.lastLoginDate));
    }
    if (!count.newDay) {
        if (count.store) {
            // Only a future date put back to now, which nothing shown reads; refused, the next
            // launch puts it back again.
            (void)UserModel::storePlayer(*m_user);
        }
        return 0;
    }
    // The total count drives the cycle, not the days in a row, so a missed day does not restart
    // it: the 15th counted login is day 1 of the third cycle.
    const int cycleDay = LoginBonusRules::cycleDay(count.count);
    pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
    const bool luck = defaults->getIntegerForKey(kLuckKey, 0) == 1;
    const bool unluck = defaults->getIntegerForKey(kUnLuckKey, 0) == 1;
    const LoginBonusRules::Draw draw =
        LoginBonusRules::draw(cycleDay, m_user->getTutorial(), luck, unluck, &LoginBonusRules::drawRank);
    // The day, its reward and its fairy are stored together: a visit cut short counts nothing,
    // and a fairy refused alone would never come again, as its login count has passed.
    bool kept = false;
    {
        // Encloses the batch that grantReward opens itself. kept becomes true only when both
        // commits succeed, and leaving the scope without a commit keeps neither the reward nor the
        // fairy.
        SQLiteWrapper::BatchScope batch;
        if (LoginBonusStore::grantReward(*m_user, draw.rank)) {
            if (std::optional<int> fairy = LoginBonusRules::loginFairy(count.totalLoginNum)) {
                // False also when the fairy may not come yet; only a refused write fails the batch.
                (void)ShowFairyAlert::addFairy(*fairy, true);
            }
            kept = batch.commit();
        }
    }
    if (!kept) {
        pk::Log::error("LoginLayer: the login bonus could not be stored");
        // Nothing of it is kept in the screen's record either: what is shown is what is stored.
        if (std::unique_ptr<UserModel> stored = UserModel::loadPlayer()) {
            m_user = std::move(stored);
        }
        return 0;
    }
    // Written only after the commit: a refused draw must not use up the cycle's win or its worst
    // rank, since the player may draw again for the same day.
    setLoginBonusLuckWith(draw.luck ? 1 : 0);
    setLoginBonusUnLuckWith(draw.unluck ? 1 : 0);
    serverCommonTrans();
    return draw.rank;
}

// Offline, or while the player has no real user ID, nothing is sent; the bonus already stored on
// the device stands either way.
void LoginLayer::serverCommonTrans() {
    if (!NetWorkUtil::isConnect() || !ServerPayload::isRealUserID(ServerPayload::userIDOf(*m_user))) {
        return;
    }
    ServerCommunicationManager::create()->sendServerUserLoginHistory();
}

// The word comes from the character data for the drawn rank, and a fixed word stands in when that
// data cannot be opened, so the panel has a text in that case too.
std::string LoginLayer::luckWord(int rank) const {
    JsonUtil data;
    if (!data.openCharacterData()) {
        return kFallbackLuckWord;
    }
    return data.getLuckWord(rank);
}

// The panel is a child of the background, and everything on it is placed by the panel's own size.
// The OK button is added for rank 0 as well, because it is the way off this screen.
void LoginLayer::showResult(int rank) {
    pk::Sprite* panel = pk::Sprite::create("loginbonus_back.png");
    panel->setPosition(middleOf(m_background->getContentSize()));
    m_background->addChild(panel, asInt(LoginDepth::Panel), asInt(LoginTag::Panel));
    const pk::Size size = panel->getContentSize();
    char name[64];
    std::vector<pk::MenuItem*> items;
    // A visit that was no new day has nothing to show or share: only the way on.
    if (rank > 0) {
        std::snprintf(name, sizeof name, "loginbonus_luck_%d.png", rank);
        pk::Sprite* luck = pk::Sprite::create(name);
        luck->setPosition(size.width / 2, size.height / 2 + kLuckRise);
        // The positions are the panel's own: our panel is smaller than the screen.
        panel->addChild(luck, asInt(LoginDepth::Luck), asInt(LoginTag::Luck));
        // Has to match LoginBonusRules::reward, where the win rank pays coins and the other ranks
        // pay seeds.
        pk::Sprite* reward = pk::Sprite::create(rank == LoginBonusRules::kWinRank ? "loginbonus_coin.png"
                                                                                  : "loginbonus_tane.png");
        reward->setPosition(size.width / 2, size.height / 2 + kRewardRise);
        panel->addChild(reward, asInt(LoginDepth::Reward), asInt(LoginTag::Reward));
        pk::Label* word = pk::Label::create(luckWord(rank), kFontName, kWordFontSize);
        word->setColor({0, 0, 0});
        word->setPosition(size.width / 2, size.height / 2 - kWordDrop);
        panel->addChild(word, asInt(LoginDepth::LuckWord), asInt(LoginTag::LuckWord));
        pk::MenuItemImage* share =
            pk::MenuItemImage::create("loginbonus_share.png", "loginbonus_share_selected.png", this,
                                      menu_selector(LoginLayer::shareButtonAction));
        share->setPosition(size.width / 2 - kShareLeft, size.height / 2 * kButtonsHalfHeights);
        share->setTag(asInt(LoginTag::ShareButton));
        items.push_back(share);
    }
    pk::MenuItemImage* ok = pk::MenuItemImage::create("loginbonus_ok.png", "loginbonus_ok_selected.png", this,
                                                      menu_selector(LoginLayer::okButtonAction));
    ok->setPosition(size.width - kOkInset, size.height / 2 * kButtonsHalfHeights);
    ok->setTag(asInt(LoginTag::OkButton));
    items.push_back(ok);
    pk::Menu* menu = pk::Menu::createWithItems(items);
    // At the origin the items' positions count from the panel's corner, in the same measure as the
    // pictures above.
    menu->setPosition(0, 0);
    panel->addChild(menu, asInt(LoginDepth::ResultMenu), asInt(LoginTag::ResultMenu));
}

void LoginLayer::okButtonAction(pk::Ref* sender) {
    if (auto* item = dynamic_cast<pk::MenuItem*>(sender)) {
        // Disabled at once, so that a second tap does not replace the scene again while the change
        // is under way.
        item->setEnabled(false);
    }
    // The number of stored story records serves as the number of the story to open: with 3
    // records, story 3 opens. It is used only on the way from the tutorial.
    const int stories = static_cast<int>(UserStoryModel::findAll().size());
    if (m_from == kFromTutorial) {
        openStory(stories);
        return;
    }
    pk::Director::sharedDirector()->replaceScene(openRoom(kRoomEntryNormal));
}

void LoginLayer::openStory(int story) {
    // The leading :: is needed, because the member of the same name hides the free function. When
    // that returns no scene the room opens instead, so the player is not left here.
    pk::Scene* next = ::openStory(story, kStoryMode);
    pk::Director::sharedDirector()->replaceScene(next ? next : openRoom(kRoomEntryNormal));
}

// --- sharing

void LoginLayer::shareButtonAction(pk::Ref*) {
    // Set before both callbacks are scheduled. They have the same delay, and if the dialog's turn
    // came first it would find the flag set and schedule itself again, so their order does not
    // matter.
    m_sharing = true;
    scheduleOnce([this](float) { createScreenShot(); }, "screenShot", kDeferSeconds);
    scheduleOnce([this](float) { showShareDialog(); }, "shareDialog", kDeferSeconds);
}

// The buttons are hidden around the screenshot call to keep them out of the picture, then shown
// again. If the panel or menu is not found, the picture is still requested.
void LoginLayer::createScreenShot() {
    pk::Node* panel = m_background->getChildByTag(asInt(LoginTag::Panel));
    pk::Node* menu = panel ? panel->getChildByTag(asInt(LoginTag::ResultMenu)) : nullptr;
    if (menu) {
        menu->setVisible(false);
    }
    GameApp::saveScreenShot();
    if (menu) {
        menu->setVisible(true);
    }
}

// Clearing the flag is what lets showShareDialog stop rescheduling itself and open the dialog.
void LoginLayer::saveScreenShotDidFinishedHandler(pk::Ref*) {
    m_sharing = false;
}

void LoginLayer::showShareDialog() {
    if (m_sharing) {
        // The picture is not saved yet: ask again on the next beat.
        scheduleOnce([this](float) { showShareDialog(); }, "shareDialog", kDeferSeconds);
        return;
    }
    dialog("占卜结果出现错误！", kShareDialogTag, "取消", "Twitter , LINE", true);
}

// With answered set, this layer is registered as the delegate before the alert is shown and gets
// the button press. Otherwise the alert is a plain message with no callback to the layer.
void LoginLayer::dialog(const char* message, int tag, const char* cancel, const char* others, bool answered) {
    if (answered) {
        m_delegates.setAlertDelegate(this);
    }
    NativeAlertView::show("", message, tag, answered ? this : nullptr, cancel, others);
}

// Only the share dialog's buttons act; answers from the two LINE failure dialogs end at the tag
// check. Button 1 is Twitter and 2 is LINE, in the order of the names passed to the dialog, and
// other values do nothing.
void LoginLayer::dialogButtonClickedCallback(int tag, int button) {
    if (tag != kShareDialogTag) {
        return;
    }
    if (button == 1) {
        scheduleOnce([this](float) { showIndicator(); }, "indicator", kDeferSeconds);
        SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
        // Registered before the login or the form starts, as the answers arrive through the TW and
        // SNS callbacks below. Each ending there, whether sent, failed or cancelled, takes the
        // indicator away again.
        m_delegates.setSocialDelegate(this);
        if (!sns->isTwitterLogin()) {
            sns->twitterLogin();
            return;
        }
        // Already logged in: no login answer will come, so the send form opens at once.
        sns->showSNSSendFormDialogModeTwitter("");
    } else if (button == 2) {
        scheduleOnce([this](float) { LineActive(); }, "line", kDeferSeconds);
    }
}

// Second half of the path for a player who was not logged in: the form opens now, with an empty
// text when none was given.
void LoginLayer::onTWLoginSuccess(const char* text) {
    SNSSystemUtil::sharedUtil()->showSNSSendFormDialogModeTwitter(text ? text : "");
}

// The fairy is tied to a completed tweet, so the error and cancel callbacks do not add it.
void LoginLayer::onTWSendComplete() {
    stopIndicatorSoon();
    dialog("发信完成！", 0, "OK", nullptr, false);
    // Refused, nothing is shown; the next tweet brings it.
    (void)ShowFairyAlert::addFairy(Fairies::kLoginTweet, true);
}

void LoginLayer::onTWSendError() {
    stopIndicatorSoon();
    dialog("发信失败", 0, "OK", nullptr, false);
}

void LoginLayer::onTWLoginCancel() {
    stopIndicatorSoon();
}

void LoginLayer::onSNSSendCancel() {
    stopIndicatorSoon();
}

void LoginLayer::LineActive() {
    // Checked first, so that a missing app and a failed start get their own messages. The picture
    // handed over is finished by now, since the dialog leading here opens only after the save is
    // reported.
    if (!IntentUtil::appInstalledOrNot(kLinePackage)) {
        dialog("LINE下载失败！", kLineMissingDialogTag, "OK", nullptr, true);
        return;
    }
    if (!IntentUtil::launchLineApp(kLineScheme, GameApp::getScreenShotPath().c_str())) {
        dialog("LINE启动失败。", kLineFailedDialogTag, "OK", nullptr, true);
    }
}

void LoginLayer::showIndicator() {
    m_indicator.showIndicator(asInt(LoginDepth::Indicator));
}

// The pending show is cancelled first. Otherwise a cancel that came before the indicator's delay
// ran out would be followed by an indicator that nothing stops.
void LoginLayer::stopIndicator() {
    unschedule("indicator");
    m_indicator.stopIndicator();
}

// Shares its delay with the show, and either order ends with no indicator: a show that ran first
// is stopped, and one still waiting is unscheduled.
void LoginLayer::stopIndicatorSoon() {
    scheduleOnce([this](float) { stopIndicator(); }, "stopIndicator", kDeferSeconds);
}

/*
 * Shows the friends' ranking from Facebook and lets the player start a run from it. A logged-in
 * player's scores are fetched as soon as the screen is built; others first get a Facebook button.
 * Both ways meet in onFBLoginSuccess, which sends the player's high score and asks for the
 * friends' scores; the answer is parsed into m_ranking, sorted and shown in a table. The table's
 * callbacks read m_ranking directly, so it must be reloaded after each change. The play button is
 * separate from all this: it takes a heart from the stored record and switches scenes only once
 * that is stored.
 */
#include "game/jump/RankingLayer.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TableViewCell.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/jump/HeartStore.h"
#include "game/jump/JumpTags.h"
#include "game/store/UserModel.h"

pk::Scene* RankingLayer::scene() {
    return ScreenFactory::scene<RankingLayer>(kScreenName);
}

pk::Scene* openRanking() {
    return RankingLayer::scene();
}

RankingLayer* RankingLayer::create() {
    return ScreenFactory::create<RankingLayer>();
}

// The record is loaded in the initialiser list, so m_user is already filled when keepRecord
// receives it.
RankingLayer::RankingLayer() : m_user(UserModel::loadPlayerOrNew()) {
    m_delegates.keepRecord(m_user);
}

RankingLayer::~RankingLayer() = default;

// The background, title, panel and menu are there whatever the login state; only the last step
// depends on it. The table is left to showRanking, which needs the panel's size and position.
bool RankingLayer::init() {
    if (!pk::Layer::init())
        return false;
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    const pk::Point centre{visible.width / 2, visible.height / 2};

    m_background = pk::Sprite::create("game_ranking_back.png");
    m_background->setPosition(centre);
    addChild(m_background, asInt(RankingDepth::Background), asInt(RankingTag::Background));
    pk::Sprite* title = pk::Sprite::create("game_ranking.png");
    title->setPosition(visible.width / 2, kTitleHeightShare * visible.height);
    addChild(title, asInt(RankingDepth::Title), asInt(RankingTag::Title));
    m_panel = pk::Sprite::create("game_back2.png");
    m_panel->setPosition(centre);
    addChild(m_panel, asInt(RankingDepth::Panel), asInt(RankingTag::Panel));

    pk::MenuItemImage* back = pk::MenuItemImage::create("game_back.png", "game_back_selected.png", this,
                                                        menu_selector(RankingLayer::backButtonAction));
    back->setTag(asInt(RankingTag::BackItem));
    pk::MenuItemImage* play =
        pk::MenuItemImage::create("game_ranking_play.png", "game_ranking_play_selected.png", this,
                                  menu_selector(RankingLayer::playButtonAction));
    play->setTag(asInt(RankingTag::PlayItem));
    // Kept so that playButtonAction can switch this one item off while the back button keeps
    // working.
    m_playItem = play;
    pk::Menu* menu = pk::Menu::create(back, play);
    menu->alignItemsHorizontallyWithPadding(kMenuPadding);
    menu->setPosition(visible.width / 2, kMenuHeightShare * visible.height);
    addChild(menu, asInt(RankingDepth::Menu), asInt(RankingTag::Menu));

    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    if (sns->isFacebookLogin()) {
        // The host answers a login request made while logged in with the login success, which
        // fetches the scores.
        showIndicator();
        // The delegate is set before the request, so the answer finds this screen as its receiver.
        m_delegates.setSocialDelegate(this);
        sns->facebookLogin();
    } else {
        showFBLoginLayer();
    }
    return true;
}

void RankingLayer::showFBLoginLayer() {
    const pk::Size visible = pk::Director::sharedDirector()->getVisibleSize();
    pk::MenuItemImage* facebook = pk::MenuItemImage::create(
        "game_facebook.png", "game_facebook.png", this, menu_selector(RankingLayer::facebookButtonAction));
    facebook->setTag(asInt(RankingTag::Facebook));
    facebook->setPosition(visible.width / 2, kFacebookHeightShare * visible.height);
    pk::Menu* menu = pk::Menu::create(facebook);
    // With the menu at the origin, the item's own position is its position on the screen.
    menu->setPosition(0, 0);
    // The menu and its item share a tag. The menu is the layer's direct child, so showRanking's
    // removeChildByTag takes the menu away, and the item with it.
    addChild(menu, asInt(RankingDepth::Facebook), asInt(RankingTag::Facebook));
}

// Without a network only the offline dialog appears and no login is tried. A player who is already
// logged in needs no second login, so the method ends after setting the delegate.
void RankingLayer::facebookButtonAction(pk::Ref* /*sender*/) {
    if (!NetWorkUtil::isConnect()) {
        m_delegates.setAlertDelegate(this);
        NativeAlertView::show("Offline", "网络连接不上哦", kDialogOffline, this, "Cancel", nullptr);
        return;
    }
    m_delegates.setSocialDelegate(this);
    if (SNSSystemUtil::sharedUtil()->isFacebookLogin())
        return;
    // Both steps run shortly after the button's callback has returned, with the indicator
    // scheduled ahead of the login.
    scheduleOnce([this](float) { showIndicator(); }, "showIndicator", kAnswerDelay);
    scheduleOnce([this](float) { loginOnFacebook(); }, "loginOnFacebook", kAnswerDelay);
}

void RankingLayer::loginOnFacebook() {
    SNSSystemUtil::sharedUtil()->facebookLogin();
}

void RankingLayer::onFBLoginSuccess(const char* /*name*/) {
    SNSSystemUtil* sns = SNSSystemUtil::sharedUtil();
    m_delegates.setSocialDelegate(this);
    // The score goes out before the ranking is requested, so that the answer can already take it
    // into account. It is the high score of the record held in m_user, which is not reloaded here.
    sns->fbScoreSend(m_user->getHighScore());
    sns->requestFBFriendsScore();
}

// Logs out so that no half-finished login is left behind, then hides the indicator. A Facebook
// button on the screen stays, as only showRanking removes it.
void RankingLayer::onFBLoginCancel() {
    SNSSystemUtil::sharedUtil()->facebookLogout();
    scheduleOnce([this](float) { stopIndicator(); }, "stopIndicator", kAnswerDelay);
}

// m_ranking is left alone, so a table already shown keeps its rows.
void RankingLayer::onFBRequestError() {
    scheduleOnce([this](float) { stopIndicator(); }, "stopIndicator", kAnswerDelay);
}

void RankingLayer::onFBRequestComplete(const char* json) {
    // Each answer is the whole ranking: a second one replaces the first rather than doubling it.
    m_ranking = RankingRules::parseFriendsScores(json ? json : "");
    sortRanking();
    scheduleOnce([this](float) { showRanking(); }, "showRanking", kAnswerDelay);
    scheduleOnce([this](float) { stopIndicator(); }, "stopIndicator", kAnswerDelay);
}

void RankingLayer::sortRanking() {
    RankingRules::sortRanking(m_ranking);
}

// The table is built at the first answer and reused for later ones, which only reload it.
void RankingLayer::showRanking() {
    removeChildByTag(asInt(RankingTag::Facebook));
    if (!m_rankingTable) {
        const pk::Size panel = m_panel->getContentSize();
        const pk::Point at = m_panel->getPosition();
        // The table is the panel less an inset on every side. For example, a panel 500 wide
        // centred at x 320 with an inset of 20 gives a width of 460 starting at 320 - 250 + 20 =
        // 90, so it ends at 550, 20 short of the panel's right edge.
        m_rankingTable =
            pk::TableView::create(this, {panel.width - 2 * kTableInsetX, panel.height - 2 * kTableInsetY});
        m_rankingTable->setDelegate(this);
        m_rankingTable->setDirection(pk::ScrollViewDirection::Vertical);
        m_rankingTable->setVerticalFillOrder(pk::TableViewFillOrder::TopDown);
        m_rankingTable->setPosition(at.x - panel.width / 2 + kTableInsetX,
                                    at.y - panel.height / 2 + kTableInsetY);
        addChild(m_rankingTable.get(), asInt(RankingDepth::Table), asInt(RankingTag::Table));
    }
    m_rankingTable->reloadData();
}

unsigned RankingLayer::numberOfCellsInTableView(pk::TableView* /*table*/) {
    return static_cast<unsigned>(m_ranking.size());
}

// Rows are as wide as the table's view; tableCellAtIndex uses the same width to lay out its
// labels.
pk::Size RankingLayer::cellSizeForTable(pk::TableView* table) {
    return {table->getViewSize().width, kCellHeight};
}

// Builds one row, reusing a cell that scrolled out of view when the table has one. A reused cell
// still carries the children of its former row, so they are removed first; otherwise old and new
// labels would overlap.
pk::TableViewCell* RankingLayer::tableCellAtIndex(pk::TableView* table, unsigned idx) {
    pk::TableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
        cell = pk::TableViewCell::create();
    // The tag follows the row index, so a reused cell has to be tagged anew.
    cell->setTag(asInt(RankingTag::CellBase) + static_cast<int>(idx));
    // A new answer can shorten the ranking before the table is reloaded: such a row stays empty.
    if (idx >= m_ranking.size())
        return cell;
    const FaceBookRankingData& row = *m_ranking[idx];
    const float width = cellSizeForTable(table).width;

    if (pk::Sprite* crown = pk::Sprite::create("game_crown.png")) {
        crown->setPosition(kCrownX, kCellTextY);
        cell->addChild(crown, asInt(RankingCellDepth::Crown), asInt(RankingCellTag::Crown));
    } else {
        pk::Label* number = pk::Label::create(std::to_string(idx), kFontName, kCellFontSize);
        number->setColor(pk::Color3B::black());
        number->setPosition(kCrownX, kCellTextY);
        cell->addChild(number, asInt(RankingCellDepth::Crown), asInt(RankingCellTag::Crown));
    }
    pk::Sprite* line = pk::Sprite::create("game_ranking_line.png");
    line->setAnchorPoint({0, 0.5f});
    line->setPosition(0, 0);
    cell->addChild(line, asInt(RankingCellDepth::Line), asInt(RankingCellTag::Line));

    pk::Label* score = pk::Label::create(std::to_string(row.getScore()), kFontName, kCellFontSize);
    score->setColor(pk::Color3B::black());
    // Anchored at its right edge on the middle of the row, so scores of different lengths line up
    // on their last digit: in a row 460 wide they all end at x 230.
    score->setAnchorPoint({1, 0.5f});
    score->setPosition(width / 2, kCellTextY);
    cell->addChild(score, asInt(RankingCellDepth::Score), asInt(RankingCellTag::Score));
    pk::Label* name = pk::Label::create(row.getUserName(), kFontName, kCellFontSize);
    name->setColor(pk::Color3B::black());
    name->setPosition(score->getPositionX() +
                          (score->getContentSize().width + name->getContentSize().width) / 2 + kNameGap,
                      kCellTextY);
    cell->addChild(name, asInt(RankingCellDepth::Name), asInt(RankingCellTag::Name));
    return cell;
}

// Rows do not react to touches, and scrolling needs no extra work here.
void RankingLayer::tableCellTouched(pk::TableView* /*table*/, pk::TableViewCell* /*cell*/) {}

void RankingLayer::scrollViewDidScroll(pk::ScrollView* /*view*/) {}

void RankingLayer::scrollViewDidZoom(pk::ScrollView* /*view*/) {}

// Has three outcomes. If the store fails, the record is reloaded and the button comes back at
// once. If there is no heart to take, the button stays off until the dialog is answered. If a
// heart was taken, the button stays off while the scene is replaced.
void RankingLayer::playButtonAction(pk::Ref* /*sender*/) {
    // Off at the first press: a second tap before the scene changes takes no second heart.
    m_playItem->setEnabled(false);
    // The record loaded with the screen may be out of date by now, so the heart is taken from a
    // fresh one.
    m_user = UserModel::loadPlayerOrNew();
    const HeartStore::Run run =
        HeartStore::takeHeartForRun(*m_user, static_cast<std::int64_t>(pk::Clock::now()));
    // A heart the store did not take starts no run.
    if (!run.stored) {
        m_user = UserModel::loadPlayerOrNew();
        m_playItem->setEnabled(true);
        return;
    }
    if (!run.taken) {
        m_delegates.setAlertDelegate(this);
        NativeAlertView::show("No Life", "红心不足的话，是不能玩游戏的哦", kDialogNoHeart, this, "OK",
                              nullptr);
        return;
    }
    // Inside this condition run is the new scene and hides the heart result of the same name.
    if (pk::Scene* run = openJumpRun())
        pk::Director::sharedDirector()->replaceScene(run);
}

// Leaving takes no heart and stores nothing. If no scene was made, this screen stays.
void RankingLayer::backButtonAction(pk::Ref* /*sender*/) {
    if (pk::Scene* top = openJumpTop())
        pk::Director::sharedDirector()->replaceScene(top);
}

// Whichever button closed it, the no-heart dialog gives the play button back. The offline dialog
// switched nothing off, so its answer needs no action.
void RankingLayer::dialogButtonClickedCallback(int tag, int /*button*/) {
    if (tag == kDialogNoHeart)
        m_playItem->setEnabled(true);
}

// The indicator gets its own depth value, which sets where it is drawn among the screen's other
// children.
void RankingLayer::showIndicator() {
    m_indicator.showIndicator(asInt(RankingDepth::Indicator));
}

void RankingLayer::stopIndicator() {
    m_indicator.stopIndicator();
}

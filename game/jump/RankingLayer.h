/*
 * Holds the state of the ranking screen and joins four roles in one object: it feeds its own
 * table, hears the table's touches, and receives the Facebook and the native dialog answers. The
 * entries sit in one Ranking of counted references, a list that RankingRules parses and orders as
 * two separate steps. Objects come from the static functions, since the constructor is protected
 * and open to ScreenFactory as a friend.
 */
#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/NativeAlertViewDelegate.h"
#include "game/bridge/SNSSystemUtilDelegate.h"
#include "game/jump/RankingRules.h"
#include "game/util/IndicatorHelper.h"

#include <memory>

class ScreenFactory;
class UserModel;

// Between the game top and a run: the Facebook ranking of the player and the friends who play,
// and the play button that takes a heart and starts the run.
class RankingLayer : public pk::Layer,
                     public pk::TableViewDataSource,
                     public pk::TableViewDelegate,
                     public SNSSystemUtilDelegate,
                     public NativeAlertViewDelegate {
public:
    static constexpr const char* kScreenName = "RankingLayer";

    // The tags differ so that one dialogButtonClickedCallback can tell the two dialogs apart.
    static constexpr int kDialogOffline = 0;
    static constexpr int kDialogNoHeart = 401;

    static constexpr float kTitleHeightShare = 0.85f;
    static constexpr float kMenuHeightShare = 0.2f;
    static constexpr float kMenuPadding = 5;
    static constexpr float kFacebookHeightShare = 0.55f;
    static constexpr float kTableInsetX = 30;
    static constexpr float kTableInsetY = 25;
    static constexpr float kCellHeight = 100;
    static constexpr float kCrownX = 35;
    static constexpr float kCellTextY = 50;
    static constexpr float kNameGap = 5;
    static constexpr float kCellFontSize = 30;
    static constexpr float kAnswerDelay = 0.01f;
    static constexpr const char* kFontName = "SANS_SERIF";

    static pk::Scene* scene();
    static RankingLayer* create();
    bool init() override;
    // Defined out of line because UserModel is only forward-declared here, and unique_ptr needs
    // the complete type to delete it.
    ~RankingLayer() override;

    void showFBLoginLayer();
    void facebookButtonAction(pk::Ref* sender);
    void loginOnFacebook();
    void showRanking();
    void sortRanking();
    void playButtonAction(pk::Ref* sender);
    void backButtonAction(pk::Ref* sender);
    void showIndicator();
    void stopIndicator();

    unsigned numberOfCellsInTableView(pk::TableView* table) override;
    pk::Size cellSizeForTable(pk::TableView* table) override;
    pk::TableViewCell* tableCellAtIndex(pk::TableView* table, unsigned idx) override;
    void tableCellTouched(pk::TableView* table, pk::TableViewCell* cell) override;
    void scrollViewDidScroll(pk::ScrollView* view) override;
    void scrollViewDidZoom(pk::ScrollView* view) override;

    void onFBLoginSuccess(const char* name) override;
    void onFBLoginCancel() override;
    // Malformed text gives an empty list in RankingRules::parseFriendsScores, but a null json must
    // not reach it: a string_view cannot be built from a null pointer.
    void onFBRequestComplete(const char* json) override;
    void onFBRequestError() override;

    void dialogButtonClickedCallback(int tag, int button) override;

    pk::TableView* getRankingTable() const { return m_rankingTable.get(); }
    void setRankingTable(pk::TableView* table) { m_rankingTable = table; }
    // A reference to the live list, so iterators taken from it do not survive a refill.
    const Ranking& ranking() const { return m_ranking; }
    bool isIndicatorShown() const { return m_indicator.isShowing(); }

protected:
    RankingLayer();

private:
    friend class ScreenFactory;

    DelegateSlot m_delegates;
    std::unique_ptr<UserModel> m_user;
    Ranking m_ranking;
    IndicatorHelper m_indicator{this};
    // The plain pointers here own nothing and are null until set; the table is held by a counted
    // reference instead.
    pk::Sprite* m_background = nullptr;
    pk::Sprite* m_panel = nullptr;
    pk::RefPtr<pk::TableView> m_rankingTable;
    pk::MenuItem* m_playItem = nullptr;
};

#pragma once

#include "engine/Forward.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "game/util/ScrollCancel.h"

#include <string>

class MenuItemImageEX;

// The other menu ("其他"): a scrolling grid of buttons to the books, the stories, the chat, the
// help and information pages, the settings and the maker's pages, with a hidden secret button
// at the bottom of the grid and the promotion banner below it. Holding some buttons for 2 s
// brings a fairy instead of opening anything.
class OtherLayer : public pk::Layer, public pk::ScrollViewDelegate {
public:
    // The buttons; tag - 50 indexes the long-press fairies.
    static constexpr int kTagBooksButton = 50;
    static constexpr int kTagStoriesButton = 51;
    static constexpr int kTagChatButton = 52;
    static constexpr int kTagHelpButton = 53;
    static constexpr int kTagInformationButton = 55;
    static constexpr int kTagSettingsButton = 56;
    static constexpr int kTagFacebookButton = 57;
    static constexpr int kTagTwitterButton = 58;
    static constexpr int kTagHomeButton = 59;
    static constexpr int kTagButtonMenu = 60;
    static constexpr int kTagContent = 61;
    static constexpr int kTagScrollView = 62;
    static constexpr int kTagHomeMenu = 63;
    static constexpr int kTagBannerMenu = 64;
    static constexpr int kTagBanner = 65;
    static constexpr int kTagSecretButton = 66;
    static constexpr int kTagTitle = 67;
    static constexpr int kTagHeader = 68;
    static constexpr int kTagFairyAlert = 69;
    // The "new" badge, a child of the stories or books button.
    static constexpr int kTagNewBadge = 1;

    static constexpr int kZBack = 0;
    static constexpr int kZScroll = 1;
    static constexpr int kZButtons = 1;
    static constexpr int kZBanner = 1;
    static constexpr int kZHeader = 2;
    static constexpr int kZTitle = 3;
    static constexpr int kZHome = 4;
    static constexpr int kZFairyAlert = 5;

    static constexpr int kHomeTouchPriority = -131;
    static constexpr int kBannerTouchPriority = -131;
    static constexpr int kScrollTouchPriority = -130;
    static constexpr int kButtonTouchPriority = -129;

    static constexpr float kHomeX = 80;
    static constexpr float kHomeBelowTop = 60;
    static constexpr float kRowStep = 200;
    static constexpr float kSecretAboveBottom = 180;
    static constexpr float kBadgeX = 0.95f;
    static constexpr float kBadgeY = 0.85f;

    static constexpr const char* kTitleText = "其他";
    static constexpr const char* kFont = "SANS_SERIF";
    static constexpr float kTitleFontSize = 40;
    static constexpr const char* kViewName = "OtherLayer";

    static pk::Scene* scene();
    static OtherLayer* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void backButtonAction(pk::Ref* sender);
    void storyButtonAction(pk::Ref* sender);
    void zukanButtonAction(pk::Ref* sender);
    void chatButtonAction(pk::Ref* sender);
    void helpButtonAction(pk::Ref* sender);
    void infoButtonAction(pk::Ref* sender);
    void settingButtonAction(pk::Ref* sender);
    void facebookButtonAction(pk::Ref* sender);
    void twitterButtonAction(pk::Ref* sender);
    void secretButoonAction(pk::Ref* sender);
    void showAppliPromotion(pk::Ref* sender);
    void longPressAction(pk::Ref* sender);
    void showNakamapView();

    void scrollViewDidScroll(pk::ScrollView* view) override;
    void scrollEnd();
    bool isScrolling() const { return m_scroll.isScrolling(); }

protected:
    friend class ScreenFactory;
    OtherLayer();
    ~OtherLayer() override;

private:
    void addBackdrop();
    void addHomeButton();
    void addScrollGrid();
    void addNewBadges();
    void addBanner();
    MenuItemImageEX* makeButton(const char* normal, const char* selected, int tag,
                                pk::SelMenuHandler handler);
    void openAddress(const std::string& address);
    // Brings the fairy with its alert on this screen.
    void showFairy(int fairy);
    void openMangaBook();
    void openFriendBook();
    void replaceScene(pk::Scene* scene);

    ScrollCancel m_scroll;
};

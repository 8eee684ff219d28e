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

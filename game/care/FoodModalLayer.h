#pragma once

#include "engine/Forward.h"
#include "engine/base/Integer.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/NativeAlertViewDelegate.h"
#include "game/care/CareTags.h"
#include "game/care/RoomNotice.h"
#include "game/util/ModalLayer.h"
#include "game/util/ScrollCancel.h"

#include <string>

// The food list: a modal over the room with the stock in a scroll view. A food chosen and
// confirmed goes to the room (its parent) as the notification "Start" with the food's ID; a full
// stomach as "full".
class FoodModalLayer : public ModalLayer, public NativeAlertViewDelegate, public pk::ScrollViewDelegate {
public:
    static constexpr int kTouchPriority = -129;
    static constexpr int kMenuTouchPriority = -131;
    static constexpr int kScrollTouchPriority = -132;

    static constexpr int kDialogTag = 70;
    static constexpr const char* kDialogTitle = "食物";
    static constexpr const char* kDialogNo = "不了";
    static constexpr const char* kDialogYes = "是";
    static constexpr int kYesButton = 1;
    // The answer is handled this long after it arrives.
    static constexpr float kAnswerDelay = 0.1f;

    static constexpr const char* kStartNotification = "Start";
    static constexpr const char* kFullNotification = "full";

    static constexpr const char* kFont = "SANS_SERIF";
    static constexpr float kLabelFontSize = 40;
    // The scroll view is this much lower than the back picture, and sits this high.
    static constexpr float kScrollInsetHeight = 70;
    static constexpr float kScrollY = 170;
    static constexpr float kItemTopInset = 100;
    static constexpr float kCloseInsetX = 20;
    static constexpr float kCloseRaiseY = 150;

    static FoodModalLayer* create();
    static pk::Scene* scene();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void dialogButtonClickedCallback(int tag, int button) override;
    void scrollViewDidScroll(pk::ScrollView* view) override;
    void scrollViewDidZoom(pk::ScrollView* view) override;

    // Disables (true) or enables the close button.
    void btnOff(bool off);
    void foodSelectedAlearView(pk::Ref* sender);
    void closeButtonAction();
    void scrollEnd();
    void dialogButtonClickedCallbackSchedule();

    // How the room hears "Start" and "full": it is added as a one-shot observer with these
    // handlers just for the post. Without a handler the notification is still posted.
    void setRoomHandlers(RoomNotice::Handler start, RoomNotice::Handler full);

    int getChosenFoodID() const { return m_foodID; }
    bool isScrolling() const { return m_scroll.isScrolling(); }

protected:
    friend class ScreenFactory;
    FoodModalLayer();
    ~FoodModalLayer() override;

private:
    void buildList();

    int m_foodID = 0;
    int m_dialogTag = -1;
    int m_dialogButton = -1;
    ScrollCancel m_scroll;
    DelegateSlot m_delegates;
    pk::RefPtr<pk::Integer> m_payload;
    RoomNotice::Handler m_startHandler;
    RoomNotice::Handler m_fullHandler;
};

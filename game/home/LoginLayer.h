#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/bridge/DelegateSlot.h"
#include "game/bridge/NativeAlertViewDelegate.h"
#include "game/bridge/SNSSystemUtilDelegate.h"
#include "game/util/IndicatorHelper.h"

#include <memory>
#include <vector>

class UserModel;

// The daily login bonus: the running total of login days, nine boxes to pick from, and after a
// second the day's fortune (coins for rank 1, seeds for the others), with a share of the result
// on Twitter or LINE. OK leads to the room, or on in the tutorial's story chain.
class LoginLayer : public pk::Layer, public NativeAlertViewDelegate, public SNSSystemUtilDelegate {
public:
    // Stored defaults of the 7-day cycle.
    static constexpr const char* kLuckKey = "loginBnLuckKey";
    static constexpr const char* kUnLuckKey = "loginBnunLuckKey";

    static constexpr int kShareDialogTag = 150;
    static constexpr int kLineFailedDialogTag = 151;
    static constexpr int kLineMissingDialogTag = 152;

    static constexpr int kFromTitle = 0;
    static constexpr int kFromTutorial = 14;
    static constexpr int kStoryMode = 6;
    static constexpr float kTitleStepSeconds = 0.03f;
    static constexpr float kTitleMoveSeconds = 0.05f;
    static constexpr float kRevealSeconds = 1.0f;
    static constexpr float kDeferSeconds = 0.01f;
    static constexpr float kDayFontSize = 25;
    static constexpr float kWordFontSize = 40;
    static constexpr unsigned char kDimmedOpacity = 100;
    // Heights on the background as multiples of its half height; the day label's on its frame.
    static constexpr float kTitleHalfHeights = 1.7f;
    static constexpr float kTitle2HalfHeights = 1.375f;
    static constexpr float kFrameHalfHeights = 1.225f;
    static constexpr float kDayLabelHalfHeights = 0.9f;
    static constexpr pk::Color3B kDimmedTint{240, 240, 240};
    static constexpr pk::Color4B kDimColor{22, 22, 22, 150};
    // The result on its panel: offsets from the middle, the buttons' row in half heights, and the
    // OK button's inset from the right.
    static constexpr float kLuckRise = 300;
    static constexpr float kRewardRise = 95;
    static constexpr float kWordDrop = 120;
    static constexpr float kShareLeft = 150;
    static constexpr float kButtonsHalfHeights = 0.3f;
    static constexpr float kOkInset = 200;
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr const char* kFallbackLuckWord = "又是香蕉";
    static constexpr const char* kLinePackage = "jp.naver.line.android";
    static constexpr const char* kLineScheme = "line://";
    static constexpr const char* kViewName = "LoginLayer";

    // `from` is kFromTitle or kFromTutorial; null when the screen cannot be set up.
    static pk::Scene* scene(int from);
    static LoginLayer* create(int from);
    bool init(int from);

    static void setLoginBonusLuckWith(int luck);
    static void setLoginBonusUnLuckWith(int unluck);
    // Box `index` (0 to 8) on the background.
    pk::Point getBoxPosition(int index) const;

    void titleAnimation(float dt = 0);
    void lotteryResult(float dt = 0);
    void okButtonAction(pk::Ref* sender);
    void shareButtonAction(pk::Ref* sender = nullptr);
    void createScreenShot();
    void showShareDialog();
    void LineActive();
    void serverCommonTrans();
    void showIndicator();
    void stopIndicator();
    void saveScreenShotDidFinishedHandler(pk::Ref* sender);

    bool touchBegan(pk::Touch* touch) override;
    void dialogButtonClickedCallback(int tag, int button) override;
    void onTWLoginSuccess(const char* text) override;
    void onTWLoginCancel() override;
    void onTWSendComplete() override;
    void onTWSendError() override;
    void onSNSSendCancel() override;

    // What the visit drew: 0 before the draw and for a visit that was no new day.
    int getRank() const { return m_rank; }
    int getFrom() const { return m_from; }
    bool isSharing() const { return m_sharing; }
    Indicator* getIndicator() const { return m_indicator.getIndicator(); }

protected:
    LoginLayer() = default;
    ~LoginLayer() override;
    friend class ScreenFactory;

private:
    void addBackground();
    void addDayCount();
    void addBoxes();
    void pickBox(pk::Sprite* box);
    // Counts the day and draws; the rank, or 0 when there is nothing to draw.
    int countAndDraw();
    void showResult(int rank);
    std::string luckWord(int rank) const;
    void dialog(const char* message, int tag, const char* cancel, const char* others, bool answered);
    void stopIndicatorSoon();
    // The story chain goes on in the story viewer.
    void openStory(int story);

    pk::RefPtr<pk::Sprite> m_background;
    pk::RefPtr<pk::Sprite> m_title;
    int m_titleStep = 0;
    int m_from = kFromTitle;
    std::unique_ptr<UserModel> m_user;
    IndicatorHelper m_indicator{this};
    bool m_sharing = false;
    std::vector<pk::RefPtr<pk::Sprite>> m_boxes;

    DelegateSlot m_delegates;
    int m_rank = 0;
};

#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/util/IndicatorHelper.h"

#include <memory>
#include <string>

class HomeInfoPopManager;
class ScreenFactory;
class UserModel;

// The title screen: a background that grows with Grumbo's level, the blinking start button
// (the login bonus once a day, else the room), the character data refresh and, once a day for
// players past the tutorial, the notice pop-up.
class HomeLayer : public pk::Layer {
public:
    static constexpr const char* kViewName = "HomeLayer";
    static constexpr const char* kCharacterDebugPath =
        "/zel-tarvik/application/develop/grumbo_android/grumboData/grumbo_data.json";
    static constexpr const char* kCharacterReleasePath =
        "/zel-tarvik/application/grumbo_android/grumboData/grumbo_data.json";
    static constexpr const char* kCharacterFile = "grumboData.json";
    static constexpr const char* kPopDateKey = "popDate";
    static constexpr const char* kMusic = "main_bgm.mp3";

    static constexpr const char* kTitle = "top_title.png";
    static constexpr const char* kMaker = "top_zeltarvik.png";
    static constexpr const char* kStartButton = "top_touch.png";
    static constexpr float kTitleWidthDivisor = 2.8f;
    static constexpr float kTitleHeightShare = 0.82f;
    static constexpr float kMakerHeightShare = 0.05f;
    static constexpr float kStartHeightShare = 0.15f;
    static constexpr float kBlinkWait = 2.0f;
    static constexpr float kBlinkFade = 1.0f;
    static constexpr double kCharacterConnectTimeout = 5;
    static constexpr double kCharacterTimeout = 15;
    static constexpr std::size_t kMaxCharacterBytes = 1u << 20;

    // `from` is 0, or 14 in the tutorial's story chain (the start button then opens the bonus).
    static pk::Scene* scene(int from);
    static HomeLayer* create(int from);
    bool init(int from);
    ~HomeLayer() override;

    void startButtonAction(pk::Ref* item);
    // Keeps a character data answer that is 2xx and parses; replaces the copy whole.
    static void saveGrumboJson(const pk::HttpResponse& response);
    // "2013/01/01" when no notice was ever shown (and stores that).
    static std::string getLastPopDate();
    static void setShowPopDate();
    void popOpen();
    void stopIndicator();

    int getFrom() const { return m_from; }
    bool isIndicatorShowing() const { return m_indicator.isShowing(); }

protected:
    HomeLayer();

private:
    friend class ScreenFactory;

    void playMusic();
    void refreshCharacterData();
    void addBackground();
    void addTitle();
    void addStartButton();
    void checkNotice();
    static std::string today();
    static pk::Scene* loginBonusScene(int from);

    int m_from = 0;
    std::unique_ptr<UserModel> m_user;
    IndicatorHelper m_indicator;
    pk::RefPtr<HomeInfoPopManager> m_popManager;
};

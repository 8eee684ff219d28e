#pragma once

#include "engine/Forward.h"
#include "engine/app/Application.h"
#include "game/app/GameSettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The application object: launch, background and foreground, and the class-wide services the
// screens use (screenshot, promotion-page time). One per process, never destroyed.
class GameApp : public pk::Application {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kDesignHeight = 960;
    static constexpr const char* kDatabaseFileName = "jp.tk.zel.GrumboAndroid.db";
    static constexpr const char* kScreenShotFileName = "screenshot.png";
    static constexpr const char* kSaveScreenShotDidFinished = "GameAppSaveScreenShotDidFinished";
    static constexpr int kLastStory = 120;
    // True until the catalogue has been seeded.
    static constexpr const char* kFirstLaunchKey = "jp.tk.zel.AndroidGrumbo.ApplicationFirstLaunchKey";

    GameApp() = default;

    // Makes the first scene in place of the usual one (the desktop app's --start); a null scene
    // fails the launch.
    using FirstSceneSource = std::function<pk::Scene*()>;
    void setFirstSceneSource(FirstSceneSource source) { m_firstSceneSource = std::move(source); }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The resource folders in look-up order (the first that has a file wins): packaged folders,
    // then the downloaded pack's folders under the writable folder, then "Archive".
    static std::vector<std::string> searchPathList();
    // Replaces the file utilities' whole search list with searchPathList().
    static void initSearchPaths();

    // Draws the running scene into "screenshot.png" in the writable folder and then posts
    // kSaveScreenShotDidFinished, also when the file could not be written.
    static void saveScreenShot();
    // Where saveScreenShot writes, whether or not it has run.
    static std::string getScreenShotPath();

    // Host addresses, the API key, the maker's pages and the debug flag, given once before launch.
    static void setSettings(const GameSettings& settings) { m_settings = settings; }
    static const GameSettings& settings() { return m_settings; }

    static void setAppliPromotionOpenTime();
    static std::int64_t getAppliPromotionOpenTime() { return m_appliPromotionOpenTime; }

    static void updateTrust();
    static void fairyAppearanceDecision();

    // Plugs the app into the platform's surface entry: the first surface creates the one GameApp
    // and launches it; a re-created surface launches nothing again.
    static void registerNativeEntry();

    // The first-launch flag is still on, or the store holds no catalogue.
    static bool isFirstLaunch();
    // The store holds a seeded catalogue.
    static bool hasCatalogue();
    // Seeds the catalogue on a first launch and only then turns the flag off; true when it is
    // seeded.
    static bool seedOnFirstLaunch();

private:
    // The splash, which leads on to the resource update and the game.
    static pk::Scene* firstScene();
    // Asks the version gate whether an app update is forced.
    static void checkForcedUpdate();
    // Tells the heart strip the app is back; its refill compares stored times, so time away counts.
    static void resumeHeartsUpdate();

    static GameSettings m_settings;
    // The moment the promotion page was opened, 0 when it was not.
    static std::int64_t m_appliPromotionOpenTime;

    FirstSceneSource m_firstSceneSource;
};

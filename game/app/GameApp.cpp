#include "game/app/GameApp.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NotificationCenter.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/app/Foreground.h"
#include "game/app/Screens.h"
#include "game/app/SoundManager.h"
#include "game/app/SystemVersion.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/NativeEntry.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/store/LevelModel.h"
#include "game/store/ModelInitializer.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "game/store/UserRanges.h"

#include <cstdio>

std::int64_t GameApp::m_appliPromotionOpenTime = 0;
GameSettings GameApp::m_settings;

bool GameApp::applicationDidFinishLaunching() {
    // The view (frame size and drawing surface) is attached by whoever created the app.
    pk::Director* director = pk::Director::sharedDirector();
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, pk::ResolutionPolicy::ShowAll);
    SoundManager::sharedManager()->preloadSounds();
    director->setDisplayStats(false);
    initSearchPaths();

    // Only names the file: the store opens it for each operation and creates it on first use.
    SQLiteWrapper* store = SQLiteWrapper::sharedInstance();
    store->setDatabaseFileName(kDatabaseFileName);
    store->setDatabasePath(pk::FileUtils::sharedFileUtils()->getWritablePath() + kDatabaseFileName);
    // A record written by a damaged file or another program is held to its ranges before any
    // rule does arithmetic on it.
    UserRanges::clampStoredUser();
    // Shares attach the screenshot this class saves; one place names that file.
    SNSSystemUtil::setScreenShotPathSource(&GameApp::getScreenShotPath);

    pk::Scene* first = m_firstSceneSource ? m_firstSceneSource() : firstScene();
    if (!first) {
        return false;
    }
    director->runWithScene(first);
    checkForcedUpdate();
    updateTrust();
    // Purchases paid but not acknowledged (the game stopped before their credit) come again.
    CoinShop::restorePurchases();
    return true;
}

void GameApp::applicationDidEnterBackground() {
    pk::Director::sharedDirector()->stopAnimation();
    if (targetPlatform() == pk::TargetPlatform::Android) {
        pk::AudioEngine::sharedEngine()->pauseBackgroundMusic();
    }
}

void GameApp::applicationWillEnterForeground() {
    pk::Director::sharedDirector()->startAnimation();
    if (targetPlatform() == pk::TargetPlatform::Android) {
        pk::AudioEngine::sharedEngine()->resumeBackgroundMusic();
    }
    resumeHeartsUpdate();
    fairyAppearanceDecision();
    updateTrust();
    checkForcedUpdate();
    CoinShop::retryWaiting();
}

std::vector<std::string> GameApp::searchPathList() {
    std::vector<std::string> paths = {
        "Data",
        "animation/flies",
        "animation/food/food",
        "animation/friend/normal/action1",
        "animation/friend/ActionPattern1",
        "animation/friend/ActionPattern2",
        "animation/friend/ActionPattern3",
        "animation/friend/ActionPattern4",
        "animation/friend/ActionPattern5",
        "animation/friend/evolutionEffect",
        "animation/grumbo/bath",
        "animation/grumbo/bath/clean",
        "animation/grumbo/bow",
        "animation/grumbo/cleaning",
        "animation/grumbo/disease",
        "animation/grumbo/eat",
        "animation/grumbo/fullStomach",
        "animation/grumbo/handup",
        "animation/grumbo/hungry",
        "animation/grumbo/molt",
        "animation/grumbo/normal",
        "animation/grumbo/poripori",
        "animation/grumbo/sit",
        "animation/grumbo/skin",
        "animation/grumbo/stretch",
        "animation/grumbo/walk",
        "animation/yurukyara",
        "Application",
        "Application/3.5",
        "Application/4",
        "Clean",
        "Common",
        "Farm",
        "Farm/crop",
        "Farm/farm_foods",
        "Farm/food_farm",
        "Farm/food_farm_Preview",
        "Farm/halser",
        "Farm/plant",
        "fonts",
        "Food",
        "Food/food",
        "Game",
        "Game/game_material",
        "Game/GameMain",
        "gamefeat",
        "Home",
        "Home/back",
        "Home/loginbounus",
        "Home/loginbounus/loginbonus_grumbo",
        "HowToUse",
        "Main",
        "Main/back",
        "Main/balloon",
        "Main/button",
        "Main/friends_count",
        "Main/trash",
        "Other",
        "Setting",
        "sound/BGM",
        "sound/SE",
        "Story",
    };
    for (int story = 1; story <= kLastStory; ++story) {
        char folder[32];
        std::snprintf(folder, sizeof folder, "Story/%d_1", story);
        paths.emplace_back(folder);
    }
    paths.emplace_back("Zukan");
    paths.emplace_back("zukan2");
    // The pack's folders come after the packaged ones, so they only add files the app lacks.
    const std::string writable = pk::FileUtils::sharedFileUtils()->getWritablePath();
    for (const char* folder : {"Food", "Game", "Home", "HowToUse", "Clean", "Common", "Main", "Other"}) {
        paths.push_back(writable + "unziped/" + folder);
    }
    paths.emplace_back("Archive");
    return paths;
}

void GameApp::initSearchPaths() {
    pk::FileUtils::sharedFileUtils()->setSearchPaths(searchPathList());
}

std::string GameApp::getScreenShotPath() {
    return pk::FileUtils::sharedFileUtils()->getWritablePath() + kScreenShotFileName;
}

void GameApp::saveScreenShot() {
    const pk::Size size = pk::Director::sharedDirector()->getWinSize();
    pk::RenderTexture* texture =
        pk::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    texture->setPosition({size.width / 2, size.height / 2});
    texture->begin();
    texture->renderRunningScene();
    texture->end();
    // Listeners wait for the notice to go on, so a failed save (logged) still posts it.
    texture->saveToFile(getScreenShotPath(), pk::RenderTexture::Format::PNG);
    pk::NotificationCenter::sharedNotificationCenter()->postNotification(kSaveScreenShotDidFinished);
}

void GameApp::setAppliPromotionOpenTime() {
    m_appliPromotionOpenTime = pk::Clock::now();
}

void GameApp::updateTrust() {
    ::updateTrustOnForeground();
}

void GameApp::fairyAppearanceDecision() {
    // Measured from opening the promotion page to coming back; the time is used up either way.
    bringPromotionFairyIfDue(m_appliPromotionOpenTime);
    m_appliPromotionOpenTime = 0;
}

void GameApp::registerNativeEntry() {
    NativeEntry::shared()->setAppFactory(
        [](int width, int height) {
            pk::Director::sharedDirector()->setFrameSize(static_cast<float>(width),
                                                         static_cast<float>(height));
            // Lives as long as the process.
            GameApp* app = new GameApp();
            app->run();
        },
        // The canvas is drawn in software: a new surface leaves no drawing state to rebuild.
        nullptr);
}

pk::Scene* GameApp::firstScene() {
    return openSplash();
}

bool GameApp::isFirstLaunch() {
    // A store started afresh (a damaged database moved aside) counts as a first launch too.
    return pk::UserDefault::sharedUserDefault()->getBoolForKey(kFirstLaunchKey, true) || !hasCatalogue();
}

bool GameApp::hasCatalogue() {
    // Seeding commits all of it or nothing, so the level table tells whether it ever committed.
    return SQLiteWrapper::sharedInstance()->hasRows(LevelModel());
}

bool GameApp::seedOnFirstLaunch() {
    if (!isFirstLaunch()) {
        return true;
    }
    // A catalogue that committed is never seeded again (seeding resets the player's record): a
    // launch stopped between the commit and the flag only turns the flag off. The flag turns off
    // only once the seeding committed, so an interrupted or failed seeding is tried again.
    const bool seeded = hasCatalogue();
    if (!seeded && !ModelInitializer::initialize()) {
        pk::Log::error("seeding the catalogue failed; it is tried again at the next launch");
        return false;
    }
    if (!seeded) {
        pk::Log::info("the catalogue is seeded");
    }
    pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
    defaults->setBoolForKey(kFirstLaunchKey, false);
    defaults->flush();
    return true;
}

void GameApp::checkForcedUpdate() {
    SystemVersion::sharedInstance()->checkUpdate();
}

void GameApp::resumeHeartsUpdate() {
    resumeHeartsOnForeground();
}

#include "game/app/UpdateLayer.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PackDownloader.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppTags.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/server/ServerCommunicationManager.h"
#include "game/store/UserModel.h"
#include "game/store/UserStoryModel.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// One downloader for the process. It is made again only when the storage folder or the content
// host changed (another data folder); the old one's update is cancelled and no report of it comes.
pk::PackDownloader* g_downloader = nullptr;
// What g_downloader was made with: the content host and the storage folder.
std::string g_downloaderKey;

} // namespace

pk::Scene* UpdateLayer::scene() {
    return ScreenFactory::scene<UpdateLayer>(nullptr);
}

pk::Scene* openUpdate() {
    return UpdateLayer::scene();
}

UpdateLayer* UpdateLayer::create() {
    return ScreenFactory::create<UpdateLayer>();
}

void UpdateLayer::releaseDownloader() {
    delete g_downloader;
    g_downloader = nullptr;
    g_downloaderKey.clear();
}

UpdateLayer::UpdateLayer() : m_indicator(this) {}

UpdateLayer::~UpdateLayer() {
    // A report that arrives after the screen has gone is dropped.
    if (g_downloader && g_downloader->getDelegate() == this) {
        g_downloader->setDelegate(nullptr);
    }
}

bool UpdateLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    createDownloadedDir();
    pk::Director* director = pk::Director::sharedDirector();
    const pk::Size visible = director->getVisibleSize();
    const pk::Point origin = director->getVisibleOrigin();

    pk::Sprite* background = pk::Sprite::create(kBackground);
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background, asInt(UpdateDepth::Background), asInt(UpdateTag::Background));

    m_statusLabel = pk::Label::create(kGettingData, kFontName, kFontSize);
    m_statusLabel->setPosition(visible.width / 2, visible.height * kStatusHeightShare);
    // Over the busy overlay's dimming, which would turn the white text grey.
    addChild(m_statusLabel.get(), asInt(UpdateDepth::Indicator) + 1, asInt(UpdateTag::Status));

    showIndicator();
    update();
    return true;
}

void UpdateLayer::createDownloadedDir() {
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    m_storagePath = files->getWritablePath() + kStorageFolder;
    if (!files->createDirectory(m_storagePath)) {
        pk::Log::debug("update: cannot make the storage folder " + m_storagePath);
    }
}

pk::PackDownloader* UpdateLayer::getAssetsManager() {
    const std::string key = GameApp::settings().contentHost() + "\n" + m_storagePath;
    if (g_downloader && key != g_downloaderKey) {
        delete g_downloader;
        g_downloader = nullptr;
    }
    if (!g_downloader) {
        // Lives as long as the process, as the pack's keeper.
        g_downloader = new pk::PackDownloader(GameApp::settings().contentUrl(kPackPath),
                                              GameApp::settings().contentUrl(kVersionPath), m_storagePath);
        g_downloader->setConnectionTimeout(kConnectTimeout);
        g_downloader->setDelegate(this);
        g_downloaderKey = key;
    }
    return g_downloader;
}

void UpdateLayer::update() {
    setStatus("");
    if (GameApp::settings().contentHost().empty()) {
        // The request below then fails at once, as with no network.
        pk::Log::info("no content server set: playing offline");
    }
    // The screen that asks hears the reports.
    pk::PackDownloader* downloader = getAssetsManager();
    downloader->setDelegate(this);
    if (!downloader->update()) {
        pk::Log::debug("update: a pack update is already running");
    }
}

void UpdateLayer::showIndicator() {
    m_indicator.showIndicator(asInt(UpdateDepth::Indicator));
}

void UpdateLayer::stopIndicator() {
    m_indicator.stopIndicator();
}

void UpdateLayer::setStatus(const char* text) {
    if (m_statusLabel) {
        m_statusLabel->setString(text);
    }
}

void UpdateLayer::onProgress(int percent) {
    setStatus(kGettingData);
    char message[20];
    std::snprintf(message, sizeof message, kProgressFormat, percent);
    if (Indicator* indicator = m_indicator.getIndicator()) {
        indicator->setMessage(message);
    }
    if (percent == 100) {
        pk::Log::debug("update: pack downloaded (100%)");
    }
}

void UpdateLayer::onSuccess() {
    setStatus(kGettingData);
    pk::Log::debug("update: new pack in place");
    enter();
    playGame();
}

void UpdateLayer::onError(pk::PackDownloadError code) {
    switch (code) {
    case pk::PackDownloadError::NoNewVersion:
        pk::Log::debug("update: no new version");
        setStatus(kPleaseWait);
        stopIndicator();
        break;
    case pk::PackDownloadError::Network:
        pk::Log::debug(std::string("update: ") + kNetworkError + ", starting with the resources in place");
        setStatus(kNetworkError);
        stopIndicator();
        break;
    case pk::PackDownloadError::CreateFile:
    case pk::PackDownloadError::Uncompress:
        pk::Log::debug("update: the pack could not be put in place");
        break;
    }
    enterKeptPack();
    playGame();
}

void UpdateLayer::enter() {
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    const std::string folder = getAssetsManager()->packFilesPath();
    std::vector<std::string> paths = files->getSearchPathEntries();
    if (!paths.empty() && paths.front() == folder) {
        return;
    }
    paths.erase(std::remove(paths.begin(), paths.end(), folder), paths.end());
    paths.insert(paths.begin(), folder);
    files->setSearchPaths(paths);
}

void UpdateLayer::enterKeptPack() {
    if (getAssetsManager()->hasPack()) {
        enter();
    }
}

void UpdateLayer::reset() {
    setStatus(" ");
    pk::PackDownloader* downloader = getAssetsManager();
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    // The pack's files are gone from the search too.
    std::vector<std::string> paths = files->getSearchPathEntries();
    paths.erase(std::remove(paths.begin(), paths.end(), downloader->packFilesPath()), paths.end());
    files->setSearchPaths(paths);
    // Links are removed, never followed; nothing outside the writable folder is touched.
    files->removeDirectory(m_storagePath);
    downloader->deleteVersion();
    createDownloadedDir();
}

void UpdateLayer::playGame() {
    if (m_gameStarted) {
        return;
    }
    m_gameStarted = true;
    pk::Director* director = pk::Director::sharedDirector();
    director->setAnimationInterval(1.0 / 60);
    pk::Scene* next = gameScene();
    if (!next) {
        pk::Log::error("update: the game could not be started");
        return;
    }
    director->getRunningScene() ? director->replaceScene(next) : director->runWithScene(next);
    startServerChain();
}

pk::Scene* UpdateLayer::gameScene() {
    if (GameApp::isFirstLaunch() && GameApp::seedOnFirstLaunch()) {
        // A player who has moved on (the settings were lost, the store kept) sees no prologue
        // again. A failed seeding is tried again at the next launch; the title serves meanwhile.
        std::unique_ptr<UserModel> user = UserModel::loadPlayer();
        if (user && user->getTutorial() == kNewPlayerTutorial) {
            return prologueScene(static_cast<int>(UserStoryModel::findAll().size()));
        }
    }
    return openTitle(0);
}

pk::Scene* UpdateLayer::prologueScene(int story) {
    if (pk::Scene* prologue = openStory(story, kFirstStoryMode)) {
        return prologue;
    }
    // A catalogue without that story: straight on to where the prologue would end.
    return openTitle(kTitleFromChain);
}

void UpdateLayer::startServerChain() {
    ServerCommunicationManager::startUpSync();
}

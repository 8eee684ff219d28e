#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/io/PackDownloaderDelegate.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/util/IndicatorHelper.h"

#include <string>

class ScreenFactory;

// The resource update between the splash and the game: checks the content host for a newer
// resource pack, downloads and unpacks it with its progress over the spinner, then starts the
// game proper whatever the outcome: seeding and the prologue stories at the first launch, the
// title screen afterwards.
class UpdateLayer : public pk::Layer, public pk::PackDownloaderDelegate {
public:
    static constexpr const char* kPackPath =
        "/zel-tarvik/application/develop/grumbo_android/content/Archive.zip";
    static constexpr const char* kVersionPath =
        "/zel-tarvik/application/develop/grumbo_android/content/grumbo_resources_version";
    // Under the writable folder, which ends with a separator.
    static constexpr const char* kStorageFolder = "tmpdir";
    static constexpr double kConnectTimeout = 3;

    static constexpr const char* kBackground = "top_back01_1.jpg";
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr float kFontSize = 50;
    static constexpr float kStatusHeightShare = 0.85f;
    static constexpr const char* kGettingData = "正在获取数据";
    static constexpr const char* kPleaseWait = "请稍等";
    static constexpr const char* kNetworkError = "网络错误";
    static constexpr const char* kProgressFormat = "%d%%";
    static constexpr int kFirstStoryMode = 4;
    static constexpr int kTitleFromChain = 14;
    static constexpr int kNewPlayerTutorial = 100;

    static pk::Scene* scene();
    static UpdateLayer* create();
    // Cancels the process's pack update, waiting for its worker, so nothing writes into a data
    // folder about to be removed; the next update screen makes a new downloader.
    static void releaseDownloader();
    bool init() override;
    ~UpdateLayer() override;

    void createDownloadedDir();
    // The process-wide downloader, made on first use with this screen as its delegate; each
    // update() makes the screen that asks its delegate.
    pk::PackDownloader* getAssetsManager();
    void update();
    // Puts the pack's files at the front of the resource search paths.
    void enter();
    void playGame();
    // Forgets the pack: its folder and its version go, so the next update downloads it again.
    void reset();
    void showIndicator();
    void stopIndicator();

    void onProgress(int percent) override;
    void onSuccess() override;
    void onError(pk::PackDownloadError code) override;

    const std::string& getStoragePath() const { return m_storagePath; }
    pk::Label* getStatusLabel() const { return m_statusLabel.get(); }
    Indicator* getIndicator() const { return m_indicator.getIndicator(); }

    // The scene the game proper opens with: on a first launch (or a store started afresh) the
    // catalogue is seeded and the prologue stories follow, otherwise the title screen.
    static pk::Scene* gameScene();

protected:
    UpdateLayer();

private:
    friend class ScreenFactory;

    void setStatus(const char* text);
    // After any outcome but a success, a pack already in place is still searched.
    void enterKeptPack();
    // Targets that another part of the game supplies.
    static pk::Scene* prologueScene(int story);
    static void startServerChain();

    IndicatorHelper m_indicator;
    pk::RefPtr<pk::Label> m_statusLabel;
    std::string m_storagePath;
    // The game starts once per update screen, whatever reports follow.
    bool m_gameStarted = false;
};

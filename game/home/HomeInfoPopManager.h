#pragma once

#include "engine/Forward.h"
#include "engine/scene/Layer.h"

#include <cstddef>
#include <string>

// Fetches the day's notice: its JSON, then its picture and its button picture, into the writable
// folder. Ends every check with "TopPopHidden", or with "TopPopInfo" once the picture is saved.
// Each request holds a reference on the manager until its answer has been handled.
class HomeInfoPopManager : public pk::Layer {
public:
    static constexpr const char* kDebugFolder =
        "/zel-tarvik/application/develop/grumbo_android/topInfo/notify/";
    static constexpr const char* kReleaseFolder = "/zel-tarvik/application/grumbo_android/topInfo/notify/";
    static constexpr const char* kNoticeFile = "topPopData.json";
    static constexpr const char* kBackgroundFile = "popBackGround.png";
    static constexpr const char* kButtonFile = "popBtn.png";
    static constexpr const char* kInfoNotification = "TopPopInfo";
    static constexpr const char* kHiddenNotification = "TopPopHidden";

    static constexpr const char* kEnableKey = "topPopEnableFlg";
    static constexpr const char* kBackgroundKey = "topPopBackGround";
    static constexpr const char* kButtonKey = "topPopButton";
    static constexpr const char* kSchemeKey = "topPopScheme";
    static constexpr const char* kUrlKey = "topPopUrlData";
    static constexpr const char* kButtonEnableKey = "topPopButtonEnable";

    // Every request ends within these, so the title is never held under its overlay.
    static constexpr double kConnectTimeout = 5;
    static constexpr double kJsonTimeout = 10;
    static constexpr double kPictureTimeout = 15;
    static constexpr std::size_t kMaxJsonBytes = 64u << 10;
    static constexpr std::size_t kMaxPictureBytes = 4u << 20;

    static HomeInfoPopManager* create();

    void checkTopInfoPopJson();
    void onHttpRequestCompleted(const pk::HttpResponse& response);
    void saveBackGroundImage(const pk::HttpResponse& response);
    void saveButtonImage(const pk::HttpResponse& response);
    // Replaces the file at `path` whole, or leaves it as it was; false when it could not.
    static bool writeFile(const std::string& path, const std::string& bytes);

    // The writable folder's copy of a notice file.
    static std::string writablePath(const char* file);

protected:
    HomeInfoPopManager() = default;

private:
    friend class ScreenFactory;

    using Handler = void (HomeInfoPopManager::*)(const pk::HttpResponse&);
    void get(const std::string& url, double timeout, std::size_t maxBytes, Handler handler);
    static void post(const char* name);
    // A picture answer worth keeping: 2xx and a PNG.
    static bool isPicture(const pk::HttpResponse& response);
};

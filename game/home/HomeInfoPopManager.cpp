/*
 * Runs the notice download as a chain of requests in which each answer's handler decides what
 * comes next. The JSON answer is stored in the user defaults, where the title reads the enable
 * flag, and then starts the background and button pictures side by side. Only the background's
 * handler reports success. The caller learns the outcome through notifications alone, so it has to
 * observe them before calling checkTopInfoPopJson.
 */
#include "game/home/HomeInfoPopManager.h"

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/HttpRequest.h"
#include "engine/io/JsonReader.h"
#include "engine/io/NotificationCenter.h"
#include "engine/io/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/home/HomeRules.h"

HomeInfoPopManager* HomeInfoPopManager::create() {
    return ScreenFactory::create<HomeInfoPopManager>();
}

std::string HomeInfoPopManager::writablePath(const char* file) {
    return pk::FileUtils::sharedFileUtils()->getWritablePath() + file;
}

void HomeInfoPopManager::post(const char* name) {
    pk::NotificationCenter::sharedNotificationCenter()->postNotification(name);
}

// The common route for all three downloads: the caller picks the time limit, the size limit and
// the member function that receives the answer.
void HomeInfoPopManager::get(const std::string& url, double timeout, std::size_t maxBytes, Handler handler) {
    pk::HttpRequest request;
    request.setUrl(url);
    request.setTag("topInfo");
    request.setConnectTimeout(kConnectTimeout);
    request.setTimeout(timeout);
    request.setMaxBodyBytes(maxBytes);
    // The reference goes with the callback, also when the callback is dropped unheard.
    request.setCallback([self = pk::RefPtr<HomeInfoPopManager>(this),
                         handler](const pk::HttpResponse& response) { (self.get()->*handler)(response); });
    pk::HttpClient::getInstance()->send(std::move(request));
}

void HomeInfoPopManager::checkTopInfoPopJson() {
    const std::string folder = BuildConfigUtil::isDebug() ? kDebugFolder : kReleaseFolder;
    get(GameApp::settings().apiUrl(folder + kNoticeFile), kJsonTimeout, kMaxJsonBytes,
        &HomeInfoPopManager::onHttpRequestCompleted);
}

void HomeInfoPopManager::onHttpRequestCompleted(const pk::HttpResponse& response) {
    // A failed request leaves the settings of the last notice as they were; so does a body that
    // can't be read as a dictionary.
    if (!response.succeed) {
        pk::Log::debug("notice: no notice file");
        post(kHiddenNotification);
        return;
    }
    pk::RefPtr<pk::Dictionary> notice(pk::JsonReader::dictionaryWithString(response.body, "notice file"));
    if (!notice) {
        post(kHiddenNotification);
        return;
    }
    const std::string enable = notice->stringValue("enableFlg");
    const std::string background = notice->stringValue("backGround");
    const std::string button = notice->stringValue("button");
    pk::UserDefault* defaults = pk::UserDefault::sharedUserDefault();
    // Only the exact text "1" switches a flag on; "true" counts as off. The settings are stored
    // before the flag is checked, so a notice that was switched off also overwrites an older
    // enabled one.
    defaults->setBoolForKey(kEnableKey, enable == "1");
    defaults->setStringForKey(kBackgroundKey, background);
    defaults->setStringForKey(kButtonKey, button);
    defaults->setStringForKey(kSchemeKey, notice->stringValue("scheme"));
    defaults->setStringForKey(kUrlKey, notice->stringValue("url"));
    defaults->setBoolForKey(kButtonEnableKey, notice->stringValue("buttonEnable") == "1");
    defaults->flush();
    if (enable != "1") {
        post(kHiddenNotification);
        return;
    }
    // The addresses come from the download: only web addresses are fetched.
    if (!HomeRules::isWebAddress(background)) {
        pk::Log::debug("notice: the picture's address is not a web address");
        post(kHiddenNotification);
        return;
    }
    get(background, kPictureTimeout, kMaxPictureBytes, &HomeInfoPopManager::saveBackGroundImage);
    // The button picture is optional: without a web address it is skipped and the notice goes
    // ahead.
    if (HomeRules::isWebAddress(button)) {
        get(button, kPictureTimeout, kMaxPictureBytes, &HomeInfoPopManager::saveButtonImage);
    }
}

bool HomeInfoPopManager::isPicture(const pk::HttpResponse& response) {
    return response.succeed && HomeRules::isPng(response.body);
}

void HomeInfoPopManager::saveBackGroundImage(const pk::HttpResponse& response) {
    // The write is tried only for a PNG answer, so an error page can't replace the picture already
    // on disk.
    if (!isPicture(response) || !writeFile(writablePath(kBackgroundFile), response.body)) {
        pk::Log::debug("notice: no usable notice picture");
        post(kHiddenNotification);
        return;
    }
    // Posted after the write, because the observer goes on to show the file.
    post(kInfoNotification);
}

// Posts nothing, even on failure: the background's handler ends the check. The button's file may
// arrive after TopPopInfo, so an observer can't count on it being there.
void HomeInfoPopManager::saveButtonImage(const pk::HttpResponse& response) {
    if (!isPicture(response) || !writeFile(writablePath(kButtonFile), response.body)) {
        pk::Log::debug("notice: no usable button picture");
    }
}

bool HomeInfoPopManager::writeFile(const std::string& path, const std::string& bytes) {
    return pk::FileUtils::sharedFileUtils()->writeDataToFile(bytes, path);
}

#include "game/books/InformationLayer.h"

#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/books/OtherLayer.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/care/ShowFairyAlert.h"

#include <string>

namespace {

constexpr const char* kReturnKey = "InformationLayer.return";

} // namespace

InformationLayer::~InformationLayer() = default;

pk::Scene* InformationLayer::scene() {
    return ScreenFactory::scene<InformationLayer>(kViewName);
}

InformationLayer* InformationLayer::create() {
    return ScreenFactory::create<InformationLayer>();
}

bool InformationLayer::init() {
    if (!pk::Layer::init()) {
        return false;
    }
    // Seen only while the list loads and behind the page.
    const pk::Size win = pk::Director::sharedDirector()->getWinSize();
    pk::Sprite* back = pk::Sprite::create("other_back.png");
    back->setPosition(win.width / 2, win.height / 2);
    addChild(back);
    getInformationData();
    return true;
}

void InformationLayer::onExit() {
    unschedule(kReturnKey);
    m_delegates.release();
    pk::Layer::onExit();
}

void InformationLayer::getInformationData() {
    m_appList.reset();
    if (!NetWorkUtil::isConnect()) {
        createInformationView();
        return;
    }
    pk::HttpRequest request;
    request.setUrl(GameApp::settings().apiUrl(InformationRules::appListPath(BuildConfigUtil::isDebug())));
    request.setTag(kRequestTag);
    request.setMaxBodyBytes(kMaxListBytes);
    request.setOwner(m_alive);
    request.setCallback([this](const pk::HttpResponse& response) { getInformationDataCompleted(response); });
    pk::HttpClient::getInstance()->send(std::move(request));
}

std::optional<InformationRules::AppList> InformationLayer::packagedAppList() {
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(InformationRules::kAppListResource);
    if (path.empty()) {
        return std::nullopt;
    }
    return InformationRules::parseAppList(files->getStringFromFile(path), InformationRules::kAppListResource);
}

void InformationLayer::getInformationDataCompleted(const pk::HttpResponse& response) {
    if (response.succeed) {
        m_appList = InformationRules::parseAppList(response.body, kRequestTag);
    }
    // A list that did not arrive, or arrived broken, is taken from the package.
    if (!m_appList) {
        m_appList = packagedAppList();
    }
    if (!m_appList) {
        replaceOtherLayer();
        return;
    }
    createInformationView();
}

void InformationLayer::createInformationView() {
    const std::string page =
        GameApp::settings().apiUrl(InformationRules::informationPath(BuildConfigUtil::isDebug()));
    const std::string url = InformationRules::informationUrl(
        page, m_appList ? &*m_appList : nullptr,
        [](const std::string& package) { return IntentUtil::appInstalledOrNot(package.c_str()); });
    m_delegates.setWebDelegate(this);
    CustomeWebUtil::showWebView(url.c_str(), this);
}

void InformationLayer::showFaily(int id) {
    // The page covers the screen: no alert here, the room shows the fairy.
    ShowFairyAlert::addFairy(id, true);
}

void InformationLayer::replaceOtherLayer() {
    if (pk::Scene* other = OtherLayer::scene()) {
        pk::Director::sharedDirector()->replaceScene(other);
    }
}

void InformationLayer::returnSoon() {
    unschedule(kReturnKey);
    scheduleOnce([this](float) { replaceOtherLayer(); }, kReturnKey, kReturnDelay);
}

void InformationLayer::homeButtonAction() {
    returnSoon();
}

void InformationLayer::playButtonAction() {
    showFaily(kPlayFairy);
}

void InformationLayer::downLoadButtonAction() {
    showFaily(kDownLoadFairy);
}

void InformationLayer::onShowError() {
    returnSoon();
}

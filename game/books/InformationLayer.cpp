#include "game/books/InformationLayer.h"

#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/scene/Scene.h"
#include "game/app/GameApp.h"
#include "game/app/ScreenFactory.h"
#include "game/app/Screens.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/care/Fairies.h"
#include "game/care/ShowFairyAlert.h"

#include <string>

InformationLayer::~InformationLayer() = default;

pk::Scene* InformationLayer::scene() {
    return ScreenFactory::scene<InformationLayer>(kViewName);
}

pk::Scene* openInformation() {
    return InformationLayer::scene();
}

InformationLayer* InformationLayer::create() {
    return ScreenFactory::create<InformationLayer>();
}

bool InformationLayer::init() {
    // The base goes first, because getInformationData may already show the page before init
    // returns.
    if (!WebPageLayer::init()) {
        return false;
    }
    getInformationData();
    return true;
}

void InformationLayer::getInformationData() {
    // Drops the list of an earlier run, so an offline retry cannot report old apps.
    m_appList.reset();
    if (!NetWorkUtil::isConnect()) {
        createInformationView();
        return;
    }
    pk::HttpRequest request;
    request.setUrl(GameApp::settings().apiUrl(InformationRules::appListPath(BuildConfigUtil::isDebug())));
    request.setTag(kRequestTag);
    request.setMaxBodyBytes(kMaxListBytes);
    // The callback holds a plain pointer to this layer; the owner token ties the answer to the
    // layer's lifetime.
    request.setOwner(m_alive);
    request.setCallback([this](const pk::HttpResponse& response) { getInformationDataCompleted(response); });
    pk::HttpClient::getInstance()->send(std::move(request));
}

std::optional<InformationRules::AppList> InformationLayer::packagedAppList() {
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(InformationRules::kAppListResource);
    // An empty path means the resource was not found, which the caller treats like a list that
    // cannot be parsed.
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
    // A null list adds nothing to the address; otherwise each package is looked up on the device
    // while the text is built.
    const std::string url = InformationRules::informationUrl(
        page, m_appList ? &*m_appList : nullptr,
        [](const std::string& package) { return IntentUtil::appInstalledOrNot(package.c_str()); });
    showPage(url);
}

void InformationLayer::showFaily(int id) {
    // The page covers the screen: no alert here, the room shows the fairy.
    // Refused, nothing is shown; the next press brings it.
    (void)ShowFairyAlert::addFairy(id, true);
}

void InformationLayer::playButtonAction() {
    showFaily(Fairies::kInformationPlay);
}

void InformationLayer::downLoadButtonAction() {
    showFaily(Fairies::kInformationDownLoad);
}

#include "game/server/ServerCommunicationManager.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/HttpClient.h"
#include "engine/io/JsonReader.h"
#include "engine/io/UrlRedaction.h"
#include "engine/io/UserDefault.h"
#include "game/app/GameApp.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/server/ServerPayload.h"
#include "game/store/PurchaseCreditModel.h"
#include "game/store/UserModel.h"

ServerCommunicationManager* ServerCommunicationManager::create() {
    auto* manager = new ServerCommunicationManager();
    manager->autorelease();
    return manager;
}

void ServerCommunicationManager::startUpSync() {
    create()->userParamServerUpdate();
}

// The result already holds a query, so further parameters are joined with "&". The key is encoded
// so that reserved characters in it cannot break the query.
std::string ServerCommunicationManager::endpointUrl(const char* file) {
    const GameSettings& settings = GameApp::settings();
    const char* folder = BuildConfigUtil::isDebug() ? kDebugFolder : kReleaseFolder;
    return settings.apiUrl(std::string("/api/") + folder + "/" + file) +
           "?api_key=" + pk::UrlCoding::encode(settings.apiKey());
}

void ServerCommunicationManager::userParamServerUpdate() {
    if (!NetWorkUtil::isConnect()) {
        return;
    }
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        return;
    }
    // The placeholder is shared by every new installation: asking for its parameters could hand
    // one player another's. Without a real ID there is nothing to restore, so make one.
    const std::string userID = ServerPayload::userIDOf(*user);
    if (!ServerPayload::isRealUserID(userID)) {
        upDateServerUserData();
        return;
    }
    send(pk::HttpRequest::Method::Get,
         endpointUrl(kGetParametersFile) + "&userId=" + pk::UrlCoding::encode(userID), kTagGetParameters);
}

void ServerCommunicationManager::sendServerUserLoginHistory() {
    if (!NetWorkUtil::isConnect()) {
        return;
    }
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        return;
    }
    pk::UrlCoding::Fields fields = ServerPayload::loginHistory(*user);
    pk::Log::debugf("UserID \t= :%s", fields[0].second.c_str());
    pk::Log::debugf("cln \t\t= :%d", user->getTotalLoginNum());
    pk::Log::debugf("tln \t\t= :%d", user->getLoginInRow());
    pk::Log::debugf("mds \t\t= :%s", fields[3].second.c_str());
    send(pk::HttpRequest::Method::Post, endpointUrl(kLoginHistoryFile), kTagLoginHistory, std::move(fields));
}

void ServerCommunicationManager::upDateServerUserData() {
    if (!NetWorkUtil::isConnect()) {
        return;
    }
    pk::Log::debug("ServerCommunicationManager::registerServerUserDataCompleted\t:\tstart");
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        return;
    }
    if (!ServerPayload::isRealUserID(ServerPayload::userIDOf(*user))) {
        getServerCreateID();
        return;
    }
    // The coins uploaded hold every credit stored so far.
    m_uploadedCredit = PurchaseCreditModel::lastCreditID();
    send(pk::HttpRequest::Method::Post, endpointUrl(kStoreParametersFile), kTagStoreParameters,
         ServerPayload::parameters(*user));
}

// Needs no user record, because the request carries nothing about the player.
void ServerCommunicationManager::getServerCreateID() {
    if (!NetWorkUtil::isConnect()) {
        return;
    }
    send(pk::HttpRequest::Method::Get, endpointUrl(kCreateIDFile), kTagCreateID);
}

void ServerCommunicationManager::upDateServerFlg() {
    if (!NetWorkUtil::isConnect()) {
        return;
    }
    pk::Log::debug("ServerCommunicationManager::upDateServerFlg\t:\tstart");
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        return;
    }
    send(pk::HttpRequest::Method::Post, endpointUrl(kStoreParametersFile), kTagStoreFlag,
         ServerPayload::restoreTaken(ServerPayload::userIDOf(*user)));
}

// The fields are a sink: they move into the request.
// NOLINTBEGIN(performance-unnecessary-value-param)
void ServerCommunicationManager::send(pk::HttpRequest::Method method, const std::string& url, const char* tag,
                                      pk::UrlCoding::Fields fields) {
    // NOLINTEND(performance-unnecessary-value-param)
    pk::HttpRequest request;
    request.setMethod(method);
    request.setUrl(url);
    request.setTag(tag);
    // The list was taken by value, so its strings can be moved into the request. A GET leaves it
    // empty and the loop does nothing.
    for (auto& [name, value] : fields) {
        request.addFormField(std::move(name), std::move(value));
    }
    request.setConnectTimeout(kConnectTimeoutSeconds);
    request.setTimeout(kTimeoutSeconds);
    // 64 * 1024 is 65536 bytes.
    request.setMaxBodyBytes(kMaxAnswerBytes);
    // The reference travels with the request and goes when its completion has run (or is dropped).
    pk::RefPtr<ServerCommunicationManager> self(this);
    request.setCallback([self](const pk::HttpResponse& response) { self->onHttpRequestCompleted(response); });
    pk::HttpClient::getInstance()->send(std::move(request));
}

void ServerCommunicationManager::onHttpRequestCompleted(const pk::HttpResponse& response) {
    // Tested again because the network may have gone since the request was sent; the answer is
    // then dropped and the chain ends.
    if (!NetWorkUtil::isConnect()) {
        return;
    }
    if (!response.succeed) {
        pk::Log::debug("ServerCommunicationManager\u3000Request Error!!");
        return;
    }
    pk::Log::debug("ServerCommunicationManager::onHttpRequestCompleted\t:\tcompleted");
    pk::Log::debugf("TAG\t\t\t:%s", response.tag.c_str());
    // The URL carries the API key and, when fetching parameters, the user ID, so it is redacted
    // before it reaches the log.
    pk::Log::debugf("URL\t\t\t:%s", pk::UrlRedaction::redact(response.url).c_str());
    pk::Log::debugf("STATUS_CODE\t:%d", static_cast<int>(response.statusCode));
    // Tags are compared as text. A new kind of request needs its own tag and a branch here, or its
    // answer is only logged as unknown.
    if (response.tag == kTagGetParameters) {
        getUserDataCompleted(response);
    } else if (response.tag == kTagCreateID) {
        getServerCreateIDCompleted(response);
    } else if (response.tag == kTagStoreParameters) {
        upDateServerUserDataCompleted();
    } else if (response.tag == kTagStoreFlag) {
        upDateServerFlgCompleted();
    } else if (response.tag == kTagLoginHistory) {
        sendServerUserLoginHistoryCompleted();
    } else {
        pk::Log::debug("UnknownRequestReceive");
    }
}

pk::Value* ServerCommunicationManager::responseConvertJSON(const pk::HttpResponse& response) {
    return pk::JsonReader::parse(response.body, response.tag);
}

void ServerCommunicationManager::getUserDataCompleted(const pk::HttpResponse& response) {
    const pk::Value* answer = responseConvertJSON(response);
    const std::optional<int> flag = ServerPayload::serverFlag(answer);
    // A flag that is absent and a flag of 0 both lead to an upload of the local record; any other
    // value, such as 1, restores the server's copy over it.
    if (flag && *flag != 0) {
        updateLocalUserModel(answer);
    } else {
        upDateServerUserData();
    }
}

void ServerCommunicationManager::updateLocalUserModel(const pk::Value* answer) {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        return;
    }
    // The backup is at best the last upload the server confirmed: purchases credited after it
    // are not in its coins.
    const int backedUp = pk::UserDefault::sharedUserDefault()->getIntegerForKey(kBackupCreditKey, 0);
    const int paidSince = PurchaseCreditModel::coinsCreditedAfter(backedUp);
    std::string refused;
    if (!ServerPayload::restore(answer, *user, &refused, paidSince)) {
        // The player keeps the local state, which then becomes the server's copy.
        pk::Log::debugf("ServerCommunicationManager::updateLocalUserModel\t:\trefused out of range: %s",
                        refused.c_str());
        upDateServerUserData();
        return;
    }
    if (!UserModel::storePlayer(*user)) {
        // Not taken: the server keeps asking until a restore is stored.
        pk::Log::debug("ServerCommunicationManager::updateLocalUserModel\t:\tnot stored");
        return;
    }
    pk::Log::debug("ServerCommunicationManager::updateLocalUserModel\t:\tcompleted");
    upDateServerFlg();
}

void ServerCommunicationManager::getServerCreateIDCompleted(const pk::HttpResponse& response) {
    const std::string id = ServerPayload::userID(responseConvertJSON(response));
    // An ID that is not real would only ask for another one, again and again.
    if (!ServerPayload::isRealUserID(id)) {
        pk::Log::debug("getServerCreateIDCompleted :failedCreateUUID");
        return;
    }
    pk::Log::debugf("getServerCreateIDCompleted  userId==:%s", id.c_str());
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    if (!user) {
        return;
    }
    user->setUserID(id.c_str());
    // Unstored, the upload would only ask for yet another ID: the next start asks again.
    if (!UserModel::storePlayer(*user)) {
        pk::Log::debug("getServerCreateIDCompleted :not stored");
        return;
    }
    upDateServerUserData();
}

void ServerCommunicationManager::upDateServerUserDataCompleted() {
    pk::Log::debug("ServerCommunicationManager::registerServerUserDataCompleted\t:\tcompleted");
    // Only a confirmed upload moves the mark: one that may not have arrived leaves it, so at worst
    // a restore gives a credit again, never takes one back.
    pk::UserDefault* settings = pk::UserDefault::sharedUserDefault();
    settings->setIntegerForKey(kBackupCreditKey, m_uploadedCredit);
    settings->flush();
}

void ServerCommunicationManager::upDateServerFlgCompleted() {
    pk::Log::debug("ServerCommunicationManager::upDateServerFlgCompleted\t:\tcompleted");
}

void ServerCommunicationManager::sendServerUserLoginHistoryCompleted() {
    pk::Log::debug("sendServerUserLoginHistoryCompleted :finishdSendLoginData");
}

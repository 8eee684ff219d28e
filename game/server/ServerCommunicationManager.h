#pragma once

#include "engine/Forward.h"
#include "engine/base/Ref.h"
#include "engine/io/HttpRequest.h"

#include <string>

// The game server's API: a server-made user ID for each installation, the care parameters
// backed up at every start and restored when the server asks, and the daily logins. A caller
// makes a manager, calls one entry point and forgets it: the manager chains the next requests
// from its completions, and each request holds a reference on it until its completion has run.
// Failures end the chain with a debug line and change nothing; nothing is shown to the player.
class ServerCommunicationManager : public pk::Ref {
public:
    static constexpr const char* kTagCreateID = "GET getServerCreateIDCompleted";
    static constexpr const char* kTagLoginHistory = "POST sendServerUserLoginHistory";
    static constexpr const char* kTagStoreParameters = "POST upDateServerUserDataCompleted";
    static constexpr const char* kTagStoreFlag = "POST upDateServerFlgCompleted";
    static constexpr const char* kTagGetParameters = "POST userParamServerUpdateCompleted";

    static constexpr const char* kCreateIDFile = "grumboGetCreateUUID.php";
    static constexpr const char* kLoginHistoryFile = "grumboSetUserLoginHistory.php";
    static constexpr const char* kStoreParametersFile = "grumboInsertUserParameter.php";
    static constexpr const char* kGetParametersFile = "grumboGetUserParameter.php";
    static constexpr const char* kDebugFolder = "dev_android";
    static constexpr const char* kReleaseFolder = "pro_android";

    // A request that gets no answer ends the chain after this long; the screens never wait.
    static constexpr double kTimeoutSeconds = 20;
    static constexpr double kConnectTimeoutSeconds = 10;
    // Every answer here is a small JSON object.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
    // The settings key of the newest purchase credit whose coins the server's backup holds (the
    // last upload the server confirmed): a restore adds the coins credited after it.
    static constexpr const char* kBackupCreditKey = "jp.tk.zel.AndroidGrumbo.ServerBackupLastCreditKey";

    // Autoreleased: an entry point's request keeps it alive.
    static ServerCommunicationManager* create();
    // The start-up chain on a new manager: fetch or create the ID, restore or back up.
    static void startUpSync();

    // Start-up chain: the server's copy of the parameters, for a user that has a real ID.
    void userParamServerUpdate();
    // Reports the day's login.
    void sendServerUserLoginHistory();
    // Uploads the record's parameters, first making an ID when the record has none.
    void upDateServerUserData();
    void getServerCreateID();
    // Tells the server a restore was taken.
    void upDateServerFlg();

    void onHttpRequestCompleted(const pk::HttpResponse& response);

    // "/api/pro_android/FILE?api_key=KEY" on the API host (dev_android in debug builds).
    static std::string endpointUrl(const char* file);

private:
    ServerCommunicationManager() = default;

    void getUserDataCompleted(const pk::HttpResponse& response);
    void getServerCreateIDCompleted(const pk::HttpResponse& response);
    void upDateServerUserDataCompleted();
    void upDateServerFlgCompleted();
    void sendServerUserLoginHistoryCompleted();
    // The answer's text as JSON; null (autoreleased otherwise) when it does not parse.
    static pk::Value* responseConvertJSON(const pk::HttpResponse& response);
    void updateLocalUserModel(const pk::Value* answer);

    // The newest purchase credit the upload under way holds.
    int m_uploadedCredit = 0;

    // `fields` go as the form body of a POST.
    void send(pk::HttpRequest::Method method, const std::string& url, const char* tag,
              pk::UrlCoding::Fields fields = {});
};

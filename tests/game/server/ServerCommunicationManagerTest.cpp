/*
 * Runs the start-up sync of the player's record against a development server on a real socket, and
 * against a fake transport where exact requests or frames matter. A player with a placeholder ID
 * first gets one from the server and then uploads; a known player asks for the server's copy and
 * then either uploads the local record or, when a restore is pending, takes the copy and confirms
 * it with a flag. The tests compare three things: the requests the server saw, the stored record
 * and the log. Faults of the server, the disk and the network must end the chain without a
 * half-made change.
 */
#include "game/server/ServerCommunicationManager.h"

#include "engine/base/MainQueue.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/HttpClient.h"
#include "game/app/GameApp.h"
#include "game/app/GameSettings.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/InAppBilling.h"
#include "game/server/ServerPayload.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "support/FailingDisk.h"
#include "support/ScreenHarness.h"
#include "tests/game/util/LocalZone.h"
#include "tools/devserver/DevServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using devserver::DevServer;
using devserver::ParameterStore;

// Midnight of 31 January 2014 in Shanghai, the zone the fixture sets; in UTC it is still 16:00 of
// the day before.
constexpr long kJan31 = 1391097600;

class ServerCommunicationManagerTest : public pk::test::ScreenHarness {
protected:
    // The base sets up first, because the catalogue and the player are stored in the surroundings
    // it prepares. The server must be running before its base URL is read, since port 0 leaves the
    // choice of a free port to the system.
    void SetUp() override {
        ScreenHarness::SetUp();
        std::string error;
        ASSERT_TRUE(m_server.start(0, error)) << error;
        useApiHost(m_server.baseUrl());
        seedCatalogue();
        // These values are the local side of the comparisons below: 345 coins, 12 exp and the two
        // times show whether a restore changed the record or left it.
        std::unique_ptr<UserModel> user = loadUser();
        user->setUserID("u-1");
        user->setUserName("格伦博");
        user->setExp(12);
        user->setCoin(345);
        user->setStomach(60);
        user->setCleaningTime(kJan31);
        user->setEatTime(kJan31 + 60);
        saveUser(*user);
    }
    void TearDown() override {
        ScreenHarness::TearDown();
        m_server.stop();
        // The settings are shared by the whole process, so the defaults are put back; otherwise a
        // later test would call a server that has stopped.
        GameApp::setSettings(GameSettings());
    }

    // A failed assertion here leaves only this helper, before setSettings runs, so half-filled
    // settings are never installed.
    static void useApiHost(const std::string& host) {
        GameSettings settings;
        std::string error;
        ASSERT_TRUE(settings.assign("api_host", host, error)) << error;
        ASSERT_TRUE(settings.assign("api_key", "devkey", error)) << error;
        GameApp::setSettings(settings);
    }
    // Loads the whole record, changes it and saves it, so fields the test does not name keep their
    // stored values.
    static void setUser(const std::function<void(UserModel&)>& change) {
        std::unique_ptr<UserModel> user = loadUser();
        change(*user);
        saveUser(*user);
    }

    // Runs frames until no request of the chain is out (answers come from a real socket, so this
    // waits in real time, with a generous bound for a loaded machine).
    bool chainEnds() {
        // The count is looked at between frames, so a follow-up sent in the frame that handled an
        // answer still belongs to the chain. It is also zero when nothing was ever sent, which is
        // why the tests check the recorded calls as well.
        return runUntil([] { return pk::HttpClient::getInstance()->pendingCount() == 0; });
    }
    // The limit runs on the steady clock and not on the game's clock, because the answers take
    // real time. The condition is checked before the limit, so one that already holds never times
    // out.
    bool runUntil(const std::function<bool()>& done, double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            step();
            // The short sleep leaves the processor to the threads that serve the request.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One more frame lets work that the last answer queued run before the test looks at the
        // results.
        step();
        return true;
    }
    // Shortens each recorded request to its method and script: a GET of
    // /api/pro_android/grumboGetCreateUUID.php becomes "GET grumboGetCreateUUID.php". The order is
    // that of arrival at the server.
    std::vector<std::string> apiCalls() const {
        std::vector<std::string> calls;
        for (const DevServer::RecordedRequest& request : m_server.requests()) {
            calls.push_back(request.method + " " + request.path.substr(request.path.rfind('/') + 1));
        }
        return calls;
    }
    // Compares whole lines, so tabs and spaces in the expected text count too.
    bool logged(const std::string& line) {
        const std::vector<std::string> lines = log().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Times travel as local date text without a zone. With this one fixed, kJan31 + 60 reads
    // 2014-01-31 00:01:00 on any machine.
    LocalZone m_zone{"Asia/Shanghai"};
    DevServer m_server{DevServer::Options{}};
};

TEST_F(ServerCommunicationManagerTest, ANewInstallationGetsAnIdThenUploadsWithIt) {
    setUser([](UserModel& u) { u.setUserID(ServerPayload::kPlaceholderUserID); });
    ServerCommunicationManager::startUpSync();
    ASSERT_TRUE(chainEnds());
    // The shared placeholder is never sent to get-parameters.
    EXPECT_EQ(apiCalls(), (std::vector<std::string>{"GET grumboGetCreateUUID.php",
                                                    "POST grumboInsertUserParameter.php"}));
    // The ID is taken from the stored record and then compared with the upload, so the test shows
    // that the same ID was both kept and sent.
    const std::string id = ServerPayload::userIDOf(*loadUser());
    EXPECT_TRUE(ServerPayload::isRealUserID(id)) << id;
    const DevServer::RecordedRequest upload = m_server.requests().back();
    EXPECT_EQ(upload.field("userId"), id);
    EXPECT_EQ(upload.field("userName"), "格伦博");
    EXPECT_EQ(upload.field("yen"), "345");
    EXPECT_EQ(upload.field("eatTime"), "2014-01-31 00:01:00");
    // Flag 0 goes with a full upload of the local record; flag 1 confirms a restore.
    EXPECT_EQ(upload.field("serverFlg"), "0");
    EXPECT_EQ(upload.path, "/api/pro_android/grumboInsertUserParameter.php");
    EXPECT_TRUE(logged("getServerCreateIDCompleted  userId==:" + id));
    EXPECT_TRUE(logged("ServerCommunicationManager::registerServerUserDataCompleted\t:\tcompleted"));
    // The key is sent, but never logged.
    EXPECT_NE(upload.query.find("api_key=devkey"), std::string::npos);
    for (const std::string& line : log().lines()) {
        EXPECT_EQ(line.find("devkey"), std::string::npos) << line;
    }
}

TEST_F(ServerCommunicationManagerTest, AKnownUserIsBackedUpAtEveryStart) {
    // & and = separate the fields of a query and of a form. Sent without escaping, this ID would
    // arrive as "A" with a stray field B.
    setUser([](UserModel& u) { u.setUserID("A&B=C"); });
    ServerCommunicationManager::startUpSync();
    ASSERT_TRUE(chainEnds());
    EXPECT_EQ(apiCalls(), (std::vector<std::string>{"GET grumboGetUserParameter.php",
                                                    "POST grumboInsertUserParameter.php"}));
    // The ID reaches the server whole, in the query and in the form.
    EXPECT_EQ(m_server.requests().front().field("userId"), "A&B=C");
    EXPECT_EQ(m_server.requests().back().field("userId"), "A&B=C");
    EXPECT_EQ(m_server.parameters().load("A&B=C").value()["yen"], "345");
}

TEST_F(ServerCommunicationManagerTest, ARestoreOverwritesTheMetersThenOnlyTheFlagIsSent) {
    // The copy has no cleaning time on purpose, to show what happens to a field the server leaves
    // out.
    m_server.parameters().store("u-1", {{"userId", "u-1"},
                                        {"exp", "500"},
                                        {"yen", "9000"},
                                        {"stomach", "10"},
                                        {"nowStage", "2"},
                                        {"trustMinusTrashFlg", "1"},
                                        {"eatTime", "2014-02-01 09:30:00"}});
    // A stored copy alone restores nothing; it is this mark that makes the next answer a restore.
    ASSERT_TRUE(m_server.parameters().setRestore("u-1", true));
    ServerCommunicationManager::startUpSync();
    ASSERT_TRUE(chainEnds());
    std::unique_ptr<UserModel> user = loadUser();
    EXPECT_STREQ(user->getUserID(), "u-1");
    EXPECT_EQ(user->getExp(), 500);
    EXPECT_EQ(user->getCoin(), 9000);
    EXPECT_EQ(user->getStomach(), 10);
    EXPECT_EQ(user->getNowStage(), 2);
    EXPECT_TRUE(user->getTrustMinusTrashFlg());
    // 1 February, 09:30, is one day (86400), nine hours and 1800 seconds after kJan31.
    EXPECT_EQ(user->getEatTime(), kJan31 + 86400 + 9 * 3600 + 1800);
    // A time the server did not send keeps the local one.
    EXPECT_EQ(user->getCleaningTime(), kJan31);
    ASSERT_EQ(apiCalls(), (std::vector<std::string>{"GET grumboGetUserParameter.php",
                                                    "POST grumboInsertUserParameter.php"}));
    const DevServer::RecordedRequest flag = m_server.requests().back();
    // Two fields only: the confirmation carries no meters, so it cannot overwrite the copy that
    // was just restored. Receiving it clears the pending mark.
    EXPECT_EQ(flag.form.size(), 2u);
    EXPECT_EQ(flag.field("userId"), "u-1");
    EXPECT_EQ(flag.field("serverFlg"), "1");
    EXPECT_FALSE(m_server.parameters().restorePending("u-1"));
    EXPECT_TRUE(logged("ServerCommunicationManager::updateLocalUserModel\t:\tcompleted"));
    EXPECT_TRUE(logged("ServerCommunicationManager::upDateServerFlgCompleted\t:\tcompleted"));
}

TEST_F(ServerCommunicationManagerTest, ARestoreNeverTakesBackCoinsPaidForAfterTheBackup) {
    const std::string pack100 = InAppBilling::getItemID(ITEM_COIN_100);
    const std::string pack500 = InAppBilling::getItemID(ITEM_COIN_500);
    // 345 + 100 gives the 445 coins that go into the backup. The pack of 500 comes later, so only
    // the local record knows of it.
    ASSERT_EQ(CoinShop::credit(pack100, "t-1"), CoinShop::Credit::Stored);
    // Backed up with the first purchase's coins.
    ServerCommunicationManager::startUpSync();
    ASSERT_TRUE(chainEnds());
    ASSERT_EQ(m_server.parameters().load("u-1").value()["yen"], "445");
    ASSERT_EQ(CoinShop::credit(pack500, "t-2"), CoinShop::Credit::Stored);
    // The changed exp shows that the restore took place: it has to fall back to the 12 of the
    // backup while the coins do not fall back to 445.
    setUser([](UserModel& u) { u.setExp(40); });
    // The server restores that backup, twice: the later purchase stays, and only once.
    for (int restore = 0; restore < 2; ++restore) {
        // The confirmation cleared the mark, so each round sets it again. The backup still says
        // 445, and both rounds must end at 445 + 500 = 945; adding the purchase to the current
        // coins would give 1445 in the second.
        ASSERT_TRUE(m_server.parameters().setRestore("u-1", true));
        ServerCommunicationManager::startUpSync();
        ASSERT_TRUE(chainEnds());
        EXPECT_TRUE(logged("ServerCommunicationManager::updateLocalUserModel\t:\tcompleted"));
        EXPECT_EQ(loadUser()->getExp(), 12) << restore;
        EXPECT_EQ(loadUser()->getCoin(), 945) << restore;
    }
}

TEST_F(ServerCommunicationManagerTest, ARestoreWithMissingKeysKeepsCoinsAndExp) {
    // Keys that are missing must not be read as zero, or this restore would wipe out the coins and
    // the exp.
    m_server.parameters().store("u-1", {{"userId", "u-1"}, {"stomach", "80"}});
    ASSERT_TRUE(m_server.parameters().setRestore("u-1", true));
    ServerCommunicationManager::startUpSync();
    ASSERT_TRUE(chainEnds());
    std::unique_ptr<UserModel> user = loadUser();
    EXPECT_EQ(user->getStomach(), 80);
    EXPECT_EQ(user->getCoin(), 345);
    EXPECT_EQ(user->getExp(), 12);
    EXPECT_EQ(user->getEatTime(), kJan31 + 60);
}

TEST_F(ServerCommunicationManagerTest, ABrokenAnswerEndsTheChainWithoutAChange) {
    struct Case {
        const char* endpoint;
        DevServer::Fault fault;
        // Chooses the first request of the chain: a placeholder ID asks for a new ID, a real one
        // for the user's parameters. The fault has to sit on the script that is asked first.
        bool placeholder;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"grumboGetUserParameter.php",
         DevServer::Fault::Status500,
         false,
         {"GET grumboGetUserParameter.php"}},
        {"grumboGetCreateUUID.php", DevServer::Fault::Status500, true, {"GET grumboGetCreateUUID.php"}},
        {"grumboGetCreateUUID.php", DevServer::Fault::MalformedJson, true, {"GET grumboGetCreateUUID.php"}},
        {"grumboGetCreateUUID.php", DevServer::Fault::EmptyBody, true, {"GET grumboGetCreateUUID.php"}},
        {"grumboGetCreateUUID.php", DevServer::Fault::CloseConnection, true, {"GET grumboGetCreateUUID.php"}},
        // An answer that does not parse restores nothing: the local record is uploaded as it is.
        {"grumboGetUserParameter.php",
         DevServer::Fault::MalformedJson,
         false,
         {"GET grumboGetUserParameter.php", "POST grumboInsertUserParameter.php"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + " fault " + std::to_string(static_cast<int>(c.fault)));
        // The server outlives the cases, so its record of requests starts afresh for each.
        m_server.clearRequests();
        m_server.setFault(c.endpoint, c.fault);
        const char* id = c.placeholder ? ServerPayload::kPlaceholderUserID : "u-1";
        setUser([id](UserModel& u) { u.setUserID(id); });
        // The whole field table is compared, so a change to a field the case does not name is
        // noticed as well.
        const std::vector<SQLiteAbstractModel::Field> before = loadUser()->fieldTable();
        ServerCommunicationManager::startUpSync();
        ASSERT_TRUE(chainEnds());
        EXPECT_EQ(apiCalls(), c.calls);
        EXPECT_EQ(loadUser()->fieldTable(), before);
        // A fault stays set until it is cleared, and the next case may break a different script.
        m_server.clearFaults();
    }
}

TEST_F(ServerCommunicationManagerTest, ARestoreWithAValueOutOfRangeIsRefusedWhole) {
    // The two ends of a signed 32-bit integer: values that still parse as numbers, so only a range
    // check can turn them away.
    const char* kMax = "2147483647";
    const char* kMin = "-2147483648";
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"exp", kMax},
        {"exp", kMin},
        {"exp", "-1"},
        {"exp", "7421"},
        {"yen", kMax},
        {"yen", kMin},
        {"yen", "-1"},
        {"stomach", "100000"},
        {"stomach", "-1"},
        {"stomach", kMin},
        {"physical", "-5"},
        {"physical", kMax},
        {"trust", "101"},
        {"trust", kMin},
        {"nowStage", "-1"},
        {"nowStage", kMax},
        {"eatTime", "1960-01-01 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        m_server.clearRequests();
        // Without this, a refusal logged by an earlier case with the same key would satisfy the
        // check below.
        log().clear();
        // Every other value is a good one: the bad one alone refuses them all.
        m_server.parameters().store("u-1",
                                    {{"userId", "u-1"}, {"exp", "500"}, {"yen", "9000"}, {"stomach", "10"}});
        // The good record is read back and one key is replaced or added, which leaves a single
        // reason for the refusal.
        ParameterStore::Fields fields = *m_server.parameters().load("u-1");
        fields[c.key] = c.value;
        m_server.parameters().store("u-1", fields);
        ASSERT_TRUE(m_server.parameters().setRestore("u-1", true));
        const std::vector<SQLiteAbstractModel::Field> before = loadUser()->fieldTable();
        ServerCommunicationManager::startUpSync();
        ASSERT_TRUE(chainEnds());
        EXPECT_EQ(loadUser()->fieldTable(), before);
        // The local record becomes the server's copy instead.
        ASSERT_EQ(apiCalls(), (std::vector<std::string>{"GET grumboGetUserParameter.php",
                                                        "POST grumboInsertUserParameter.php"}));
        // Flag 0 and the local 345 coins mark an ordinary upload and not the confirmation of a
        // restore.
        EXPECT_EQ(m_server.requests().back().field("serverFlg"), "0");
        EXPECT_EQ(m_server.requests().back().field("yen"), "345");
        const std::string refusal =
            "ServerCommunicationManager::updateLocalUserModel\t:\trefused out of range: " +
            std::string(c.key) + "=";
        const std::vector<std::string> lines = log().lines();
        // Only the start of the line is compared, up to the key and its equals sign; whatever
        // follows is left open.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.rfind(refusal, 0) == 0; }));
    }
    // The server's own fault mode: every value far out at once.
    m_server.clearRequests();
    m_server.setFault("grumboGetUserParameter.php", DevServer::Fault::HostileRestore);
    // Taken again after the loop, as the record to compare with here is the one the last case
    // left.
    const std::vector<SQLiteAbstractModel::Field> before = loadUser()->fieldTable();
    ServerCommunicationManager::startUpSync();
    ASSERT_TRUE(chainEnds());
    EXPECT_EQ(loadUser()->fieldTable(), before);
}

TEST_F(ServerCommunicationManagerTest, ARestoreTheStoreCannotWriteIsNotConfirmed) {
    pk::test::FailingDisk disk;
    // The store is closed after the failing disk is set up, so its next use opens a connection on
    // that disk. The disk is filled only once the server side is ready.
    SQLiteWrapper::sharedInstance()->close();
    m_server.parameters().store("u-1", {{"userId", "u-1"}, {"exp", "500"}, {"yen", "9000"}});
    ASSERT_TRUE(m_server.parameters().setRestore("u-1", true));
    disk.fill();
    ServerCommunicationManager::startUpSync();
    ASSERT_TRUE(chainEnds());
    disk.mend();
    EXPECT_EQ(loadUser()->getCoin(), 345);
    // No confirmation may follow a restore that was not stored. The mark stays on the server, so a
    // later start can still receive the same copy.
    EXPECT_EQ(apiCalls(), (std::vector<std::string>{"GET grumboGetUserParameter.php"}));
    EXPECT_TRUE(m_server.parameters().restorePending("u-1"));
    EXPECT_TRUE(logged("ServerCommunicationManager::updateLocalUserModel\t:\tnot stored"));
}

// An ID the store cannot keep ends the chain: no upload without it, and no request for another.
TEST_F(ServerCommunicationManagerTest, AnIdTheStoreCannotWriteEndsTheChain) {
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    // The placeholder has to be stored while the disk still takes writes; after fill() only the
    // new ID is refused.
    setUser([](UserModel& u) { u.setUserID(ServerPayload::kPlaceholderUserID); });
    disk.fill();
    ServerCommunicationManager::startUpSync();
    ASSERT_TRUE(chainEnds());
    disk.mend();
    EXPECT_EQ(apiCalls(), (std::vector<std::string>{"GET grumboGetCreateUUID.php"}));
    // With the placeholder still in the record, the next start asks for an ID again.
    EXPECT_EQ(ServerPayload::userIDOf(*loadUser()), ServerPayload::kPlaceholderUserID);
    EXPECT_TRUE(logged("getServerCreateIDCompleted :not stored"));
}

TEST_F(ServerCommunicationManagerTest, AServerThatNeverAnswersHoldsNothingUp) {
    m_server.setFault("grumboGetUserParameter.php", DevServer::Fault::NeverAnswer);
    const std::vector<SQLiteAbstractModel::Field> before = loadUser()->fieldTable();
    ServerCommunicationManager::startUpSync();
    // Frames go on while the request is out.
    ASSERT_TRUE(runUntil([this] { return !m_server.requests().empty(); }));
    runFor(1.0);
    EXPECT_EQ(pk::HttpClient::getInstance()->pendingCount(), 1u);
    EXPECT_EQ(apiCalls(), (std::vector<std::string>{"GET grumboGetUserParameter.php"}));
    // The connection ends (the server stops, as a time-out would end it): the chain ends there.
    m_server.stop();
    ASSERT_TRUE(chainEnds());
    EXPECT_TRUE(logged("ServerCommunicationManager\u3000Request Error!!"));
    EXPECT_EQ(loadUser()->fieldTable(), before);
}

TEST_F(ServerCommunicationManagerTest, EveryRequestHasItsTagPathAndATimeOut) {
    auto fake = std::make_shared<pk::FakeHttpTransport>();
    // Each script gets a fixed answer. The 1 in serverFlg makes the parameter request end in a
    // confirmation, and new-1 is the ID the upload waits for.
    fake->answer("grumboGetCreateUUID.php", 200, R"({"userId": "new-1"})");
    fake->answer("grumboInsertUserParameter.php", 200, R"({"result": "ok"})");
    fake->answer("grumboSetUserLoginHistory.php", 200, R"({"result": "ok"})");
    fake->answer("grumboGetUserParameter.php", 200, R"({"serverFlg": 1})");
    pk::HttpClient::getInstance()->setTransport(fake);
    // A debug build talks to the dev_android folder, where the first test saw pro_android.
    host().settings().debugBuild = true;
    ServerCommunicationManager::create()->sendServerUserLoginHistory();
    ServerCommunicationManager::create()->userParamServerUpdate();
    // The ID changes between two calls: the request before already has u-1 in its URL, while the
    // upload after it must fetch a new ID first.
    setUser([](UserModel& u) { u.setUserID(""); });
    ServerCommunicationManager::create()->upDateServerUserData();
    // Several frames are needed, as an answer is handled in a later frame than its request and two
    // of these answers send another request.
    step(3);
    const std::vector<pk::HttpRequest> sent = fake->requests();
    std::vector<std::string> seen;
    for (const pk::HttpRequest& request : sent) {
        // The base URL is cut off because its port differs from run to run.
        seen.push_back(request.getTag() + " " + request.getUrl().substr(m_server.baseUrl().size()));
        EXPECT_GT(request.getTimeout(), 0);
    }
    // The three direct requests come first, then the two follow-ups in the order of their answers:
    // the restore flag for the second request and the upload for the third.
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            "POST sendServerUserLoginHistory /api/dev_android/grumboSetUserLoginHistory.php?api_key=devkey",
            "POST userParamServerUpdateCompleted "
            "/api/dev_android/grumboGetUserParameter.php?api_key=devkey&userId=u-1",
            "GET getServerCreateIDCompleted /api/dev_android/grumboGetCreateUUID.php?api_key=devkey",
            "POST upDateServerFlgCompleted /api/dev_android/grumboInsertUserParameter.php?api_key=devkey",
            "POST upDateServerUserDataCompleted "
            "/api/dev_android/grumboInsertUserParameter.php?api_key=devkey",
        }));
    EXPECT_TRUE(logged("sendServerUserLoginHistoryCompleted :finishdSendLoginData"));
    EXPECT_TRUE(logged("cln \t\t= :0"));
    EXPECT_TRUE(logged("mds \t\t= :2014-01-31"));
}

TEST_F(ServerCommunicationManagerTest, NothingIsSentWithoutNetworkAndLateAnswersAreIgnored) {
    auto fake = std::make_shared<pk::FakeHttpTransport>();
    // Were this answer read, the coins would drop to 1 and a confirmation would follow; 345 coins
    // and a single request show that neither happened.
    fake->answer("grumboGetUserParameter.php", 200, R"({"serverFlg": 1, "yen": 1})");
    pk::HttpClient::getInstance()->setTransport(fake);
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    ServerCommunicationManager::startUpSync();
    ServerCommunicationManager::create()->sendServerUserLoginHistory();
    // Neither entry point may hand the transport a request while the network is off.
    EXPECT_TRUE(fake->requests().empty());

    host().settings().network = host::DesktopHostSettings::Network::Online;
    ServerCommunicationManager::startUpSync();
    // The answer is queued for the next frame; the network goes before it is read.
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    // Two frames are enough for the answer to be delivered and for a wrongly sent follow-up to
    // appear.
    step(2);
    EXPECT_EQ(fake->requests().size(), 1u);
    EXPECT_EQ(loadUser()->getCoin(), 345);
}

} // namespace

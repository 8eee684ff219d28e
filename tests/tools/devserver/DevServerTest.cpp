/*
 * Starts the development server on a free loopback port and checks it from outside with an HTTP
 * client: user data upload and restore, key checking, content files, faults switched per endpoint.
 * The fixture's server lives in the test process, so a test can change its state directly (faults,
 * pack version) and read back what it recorded. GoogleTest builds a new fixture object per test,
 * so neither the user data nor the faults of one test reach the next. The program test instead
 * forks the built binary and learns its port from the first line it prints.
 */
#include "tools/devserver/DevServer.h"

#include "tools/devserver/PackFixtures.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace devserver {
namespace {

class DevServerTest : public ::testing::Test {
protected:
    // Port 0 asks for a free port, so server.port() is read only after start() has succeeded. A
    // failed assertion here makes GoogleTest skip the test body, which would otherwise use a null
    // client.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.start(0, error)) << error;
        http = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        http->set_read_timeout(10);
    }

    // The query is appended after the key as it stands, so a caller's extra fields must begin with
    // "&". The key has to match the one given to the fixture's server.
    std::string api(const std::string& name, const std::string& query = "") const {
        return "/api/pro_android/" + name + "?api_key=k1" + query;
    }
    nlohmann::json getJson(const std::string& path) {
        auto result = http->Get(path.c_str());
        EXPECT_TRUE(result);
        EXPECT_EQ(result->status, 200) << path;
        return nlohmann::json::parse(result->body);
    }
    // The body is sent as given, so values must already be percent-encoded. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void post(const std::string& path, const std::string& body) {
        auto result = http->Post(path.c_str(), body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 200) << path;
    }

    DevServer server{DevServer::Options{"k1", ":memory:", PEBBLEKIN_SOURCE_DIR "/assets", ""}};
    std::unique_ptr<httplib::Client> http;
};

TEST_F(DevServerTest, UploadThenRestoreRoundTrips) {
    std::string userId = getJson(api("grumboGetCreateUUID.php"))["userId"];
    ASSERT_FALSE(userId.empty());
    EXPECT_EQ(getJson(api("grumboGetUserParameter.php", "&userId=" + userId))["serverFlg"], 0);

    // The name carries an encoded ampersand (%26): sent bare, it would end the field and leave
    // "co" as a field of its own. Seven fields go up here, the count checked in the recorded
    // request below.
    post(api("grumboInsertUserParameter.php"), "userId=" + userId +
                                                   "&userName=%E5%A4%A7%E5%8F%94%26co&lv=3&exp=120&yen=500"
                                                   "&cleaningTime=2024-01-02%2003%3A04%3A05&serverFlg=0");
    EXPECT_EQ(getJson(api("grumboGetUserParameter.php", "&userId=" + userId))["serverFlg"], 0)
        << "nothing to restore until asked";
    ASSERT_EQ(http->Post(("/_dev/restore?userId=" + userId).c_str(), "", "text/plain")->status, 200);
    nlohmann::json restored = getJson(api("grumboGetUserParameter.php", "&userId=" + userId));
    EXPECT_EQ(restored["serverFlg"], 1);
    EXPECT_EQ(restored["userId"], userId);
    EXPECT_EQ(restored["userName"], "大叔&co");
    EXPECT_EQ(restored["exp"], 120);
    EXPECT_EQ(restored["yen"], 500);
    EXPECT_EQ(restored["cleaningTime"], "2024-01-02 03:04:05");

    // The flag-only upload confirms the restore.
    post(api("grumboInsertUserParameter.php"), "userId=" + userId + "&serverFlg=1");
    EXPECT_EQ(getJson(api("grumboGetUserParameter.php", "&userId=" + userId))["serverFlg"], 0);
    post(api("grumboSetUserLoginHistory.php"), "uid=" + userId + "&cln=4&tln=2&mds=2024-01-02");
    EXPECT_EQ(server.parameters().loginCount(), 1);

    // Requests are kept in order of arrival: 0 is the UUID call, 1 the first parameter read, 2 the
    // full upload. The login post was sent last, so it is at the back.
    std::vector<DevServer::RecordedRequest> seen = server.requests();
    ASSERT_GE(seen.size(), 7u);
    EXPECT_EQ(seen[2].field("userName"), "大叔&co");
    EXPECT_EQ(seen[2].form.size(), 7u);
    EXPECT_EQ(seen.back().field("mds"), "2024-01-02");
}

TEST_F(DevServerTest, TheKeyIsChecked) {
    // No key at all, then one character too few and one too many for "k1", so a comparison by
    // prefix in either direction would fail the test.
    for (const char* path :
         {"/api/pro_android/grumboGetCreateUUID.php", "/api/dev_android/grumboGetCreateUUID.php?api_key=k",
          "/api/dev_android/grumboGetCreateUUID.php?api_key=k12"}) {
        auto result = http->Get(path);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 403) << path;
    }
}

TEST_F(DevServerTest, ContentFilesUnderBothPaths) {
    for (const char* prefix :
         {"/zel-tarvik/application/develop/grumbo_android/", "/zel-tarvik/application/grumbo_android/"}) {
        std::string base = prefix;
        auto update = getJson(base + "content/grumbo_forceupdate.json");
        EXPECT_TRUE(update["force_update"].is_number());
        EXPECT_TRUE(update["latest_version"].is_string());
        auto notice = getJson(base + "topInfo/notify/topPopData.json");
        EXPECT_EQ(notice["enableFlg"], "1");
        std::string picture = notice["backGround"];
        // rfind from position 0 is a starts-with test. It has to hold before the base URL is cut
        // off, because the client wants only the path.
        ASSERT_EQ(picture.rfind(server.baseUrl(), 0), 0u) << picture;
        auto png = http->Get(picture.substr(server.baseUrl().size()).c_str());
        ASSERT_TRUE(png);
        EXPECT_EQ(png->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_TRUE(getJson(base + "information/notify/information_app_data.json")["data"].is_array());
        EXPECT_TRUE(getJson(base + "grumboData/grumbo_data.json").is_object());
    }
    // Set while the server is running; the next request must already see the new version.
    server.setPackVersion("7");
    auto version =
        http->Get("/zel-tarvik/application/develop/grumbo_android/content/grumbo_resources_version");
    EXPECT_EQ(version->body, "7");
    auto pack = http->Get("/zel-tarvik/application/develop/grumbo_android/content/Archive.zip");
    EXPECT_EQ(pack->get_header_value("Content-Length"), std::to_string(pack->body.size()));
    EXPECT_EQ(pack->body.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(http->Get("/zel-tarvik/application/develop/grumbo_android/../../etc/passwd")->status, 404);
}

// The folder "a.png" comes first by name and has the right ending, but it is no file. The
// background must therefore be b.png and the button c.png.
TEST(DevServerPicturesTest, TheNoticePicturesAreTheFirstPictureFiles) {
    pk::test::TempDir resources;
    resources.write("a.png/inside.txt", "not a picture");
    resources.write("b.png", "bee");
    resources.write("c.png", "sea");
    DevServer server{DevServer::Options{"k1", ":memory:", "", resources.path()}};
    std::string error;
    ASSERT_TRUE(server.start(0, error)) << error;
    httplib::Client http("127.0.0.1", server.port());
    const std::string base = "/zel-tarvik/application/grumbo_android/topInfo/notify/";
    EXPECT_EQ(http.Get(base + "popBackGround.png")->body, "bee");
    EXPECT_EQ(http.Get(base + "popBtn.png")->body, "sea");
}

// The closing request shows that the refused start left the first server answering.
TEST_F(DevServerTest, ASecondServerOnABusyPortIsRefused) {
    DevServer second{DevServer::Options{"k1", ":memory:", "", ""}};
    std::string error;
    EXPECT_FALSE(second.start(server.port(), error));
    EXPECT_EQ(error, "cannot listen on 127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(http->Get(api("grumboGetCreateUUID.php"))->status, 200);
}

TEST_F(DevServerTest, FaultsAreSwitchedPerEndpoint) {
    const std::string version =
        "/zel-tarvik/application/develop/grumbo_android/content/grumbo_resources_version";
    server.setFault("grumbo_resources_version", DevServer::Fault::Status500);
    EXPECT_EQ(http->Get(version.c_str())->status, 500);
    EXPECT_EQ(http->Get(api("grumboGetCreateUUID.php").c_str())->status, 200) << "other endpoints unaffected";
    // Replaces the 500 fault without clearing it first. A dropped connection gives no response at
    // all, so the result itself is false and there is no status to compare.
    server.setFault("grumbo_resources_version", DevServer::Fault::CloseConnection);
    EXPECT_FALSE(http->Get(version.c_str()));
    ASSERT_EQ(http->Get("/_dev/fault?endpoint=grumbo_resources_version&mode=empty")->status, 200);
    EXPECT_EQ(http->Get(version.c_str())->body, "");
    EXPECT_EQ(http->Get("/_dev/fault?endpoint=x&mode=sideways")->status, 400);
    server.clearFaults();
    // "1" is the version served when setPackVersion() has not been called.
    EXPECT_EQ(http->Get(version.c_str())->body, "1");
}

// The program a person starts: "--port 0" takes a free port and says which.
TEST(DevServerProgramTest, PrintsItsPortAndServes) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(DEVSERVER_BINARY, DEVSERVER_BINARY, "--port", "0", "--api-key", "k9",
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and stdio buffers copied from
        // the test process; the parent then reads an empty line and fails the prefix check.
        _exit(127);
    }
    // The parent must drop its own write end, or read() would never report end of file if the
    // child died before printing a line.
    close(out[1]);
    std::string line;
    char c = 0;
    // Stops at the newline, since a running server keeps the pipe open and end of file would not
    // come.
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(out[0]);
    const std::string prefix = "devserver: listening on http://127.0.0.1:";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    int port = std::atoi(line.c_str() + prefix.size());
    ASSERT_GT(port, 0);
    httplib::Client http("127.0.0.1", port);
    auto created = http.Get("/api/dev_android/grumboGetCreateUUID.php?api_key=k9");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->status, 200);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // A process killed by an unhandled SIGTERM does not count as exited, so this passes only if
    // the program ends by itself with code 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(PackFixturesTest, EveryHostileNameBuilds) {
    for (const std::string& name : PackFixtures::hostileNames()) {
        if (name == "bomb" || name == "lying-size") {
            continue; // large; built by the downloader's tests
        }
        EXPECT_FALSE(PackFixtures::hostile(name).empty()) << name;
    }
    // An unknown name gives an empty result, which is what makes the non-empty check in the loop
    // tell that a listed name has a builder.
    EXPECT_TRUE(PackFixtures::hostile("no-such-fixture").empty());
}

} // namespace
} // namespace devserver

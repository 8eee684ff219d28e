/*
 * Follows the information page from the app list request to the address given to the web view. The
 * layer asks the API host for a list of apps, checks which of them are installed, and appends each
 * key with 1 or 0 to the page address. A failed download falls back to the packaged list, and with
 * neither list the player returns to the other menu. Offline, the page opens without asking. A
 * fake transport supplies the answers and the desktop host plays the web view, so answers and
 * installed apps must be set before enter().
 */
#include "game/books/InformationLayer.h"

#include "engine/io/FakeHttpTransport.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "game/app/GameApp.h"
#include "game/care/Fairies.h"
#include "support/BookScreenHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using WebButton = host::DesktopHost::WebButton;

constexpr const char* kApiHost = "http://api.test";
// The app keys are appended to this address with nothing in between, and with no keys it is opened
// as it stands.
const std::string kPage = std::string(kApiHost) + InformationRules::kInformationReleasePath;
const std::string kListUrl = std::string(kApiHost) + InformationRules::kAppListReleasePath;
// The packaged copy lists LINE, Twitter and Facebook.
const std::string kPackagedKeys = "line=1&twitter=0&facebook=0";

class InformationLayerTest : public pk::test::BookScreenHarness {
protected:
    // The base fixture goes first because the host used at the end belongs to it. LINE is the one
    // app installed, so the expected addresses have line=1 and 0 for the others.
    void SetUp() override {
        BookScreenHarness::SetUp();
        GameSettings settings;
        std::string error;
        ASSERT_TRUE(settings.assign("api_host", kApiHost, error));
        GameApp::setSettings(settings);
        m_http = std::make_shared<pk::FakeHttpTransport>();
        pk::HttpClient::getInstance()->setTransport(m_http);
        host().settings().installedApps = {"jp.naver.line.android"};
    }
    // The HTTP client is a shared instance that outlives the fixture, so the fake transport is
    // taken out again and cannot answer for later tests.
    void TearDown() override {
        BookScreenHarness::TearDown();
        pk::HttpClient::getInstance()->setTransport(nullptr);
    }
    // Opens the page and lets the list's answer arrive.
    void enter() {
        show(InformationLayer::scene());
        step(2);
    }
    std::string shownUrl() { return host().webViewUrl().value_or("(no web view)"); }

    std::shared_ptr<pk::FakeHttpTransport> m_http;
};

TEST_F(InformationLayerTest, TheDownloadedListTellsThePageWhichAppsAreInstalled) {
    // Two entries cover both results: LINE is installed and gives 1, the other is not and gives 0.
    // The space in its key must reach the address as %20.
    m_http->answer(InformationRules::kAppListReleasePath, 200,
                   R"({"data":[{"appkey":"line","packagekey":"jp.naver.line.android"},)"
                   R"({"appkey":"frog game","packagekey":"jp.frog"}]})");
    enter();
    ASSERT_EQ(m_http->requests().size(), 1u);
    EXPECT_EQ(m_http->requests()[0].getUrl(), kListUrl);
    EXPECT_EQ(shownUrl(), kPage + "line=1&frog%20game=0");
    EXPECT_EQ(screenName(), "InformationLayer");
}

TEST_F(InformationLayerTest, AFailedOrBrokenDownloadFallsBackToThePackagedList) {
    // Three ways to fail: an HTTP error status, a good status with a body that is not JSON, and a
    // connection error in the third field.
    const pk::FakeHttpTransport::Answer answers[] = {
        {404, "missing", {}}, {200, "<html>oops</html>", {}}, {200, "", "connection refused"}};
    for (const pk::FakeHttpTransport::Answer& answer : answers) {
        // Drops the previous round's answer, so that each failure is met on its own.
        m_http->clearAnswers();
        m_http->answer(InformationRules::kAppListReleasePath, answer);
        enter();
        EXPECT_EQ(shownUrl(), kPage + kPackagedKeys) << answer.status << " " << answer.body;
    }
}

TEST_F(InformationLayerTest, WithNoListAnywhereThePlayerIsBackOnTheMenu) {
    m_http->answer(InformationRules::kAppListReleasePath, 500, "");
    // The packaged copy lives in "Data": without that folder there is none.
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    std::vector<std::string> paths;
    for (const std::string& path : files->getSearchPathEntries()) {
        if (path != "Data" && path != "Data/") {
            paths.push_back(path);
        }
    }
    // Paths found earlier may still be cached, so the cache is purged after the folder is taken
    // out; otherwise the packaged list could still be found.
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
    enter();
    EXPECT_FALSE(host().webViewUrl().has_value());
    EXPECT_EQ(screenName(), "OtherLayer");
}

TEST_F(InformationLayerTest, OfflineThePageOpensWithoutAppKeys) {
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    enter();
    // No request goes out at all, so the address has no keys, not even those of the packaged list.
    EXPECT_TRUE(m_http->requests().empty());
    EXPECT_EQ(shownUrl(), kPage);
}

TEST_F(InformationLayerTest, DebugBuildsAskTheDevelopmentPaths) {
    // The debug flag changes both the list path and the page path, while the host stays the same.
    // An empty list is a valid answer, so no packaged keys are added.
    host().settings().debugBuild = true;
    m_http->answer(InformationRules::kAppListDebugPath, 200, R"({"data":[]})");
    enter();
    ASSERT_EQ(m_http->requests().size(), 1u);
    EXPECT_EQ(m_http->requests()[0].getUrl(), std::string(kApiHost) + InformationRules::kAppListDebugPath);
    EXPECT_EQ(shownUrl(), std::string(kApiHost) + InformationRules::kInformationDebugPath);
}

TEST_F(InformationLayerTest, PlayAndDownloadBringTheirFairiesAndStay) {
    // Friend forms count towards letting fairies in, so they are owned before the page opens.
    ownFriendForms(10);
    enter();
    ASSERT_TRUE(host().pressWebButton(WebButton::Play));
    // A web button's effect comes a little after the press, so time has to run before the result
    // is checked.
    runFor(kDeferredSeconds);
    EXPECT_TRUE(fairyAchieved(Fairies::kInformationPlay));
    ASSERT_TRUE(host().pressWebButton(WebButton::DownLoad));
    runFor(kDeferredSeconds);
    EXPECT_TRUE(fairyAchieved(Fairies::kInformationDownLoad));
    EXPECT_EQ(screenName(), "InformationLayer");
}

TEST_F(InformationLayerTest, HomeAndALoadErrorGoBackToTheOtherMenu) {
    // Each round ends on the other menu, so the page is entered afresh for the next one.
    for (bool error : {false, true}) {
        enter();
        ASSERT_TRUE(error ? host().failWebView() : host().pressWebButton(WebButton::Home));
        runFor(kDeferredSeconds);
        EXPECT_EQ(screenName(), "OtherLayer") << (error ? "error" : "home");
    }
}

} // namespace

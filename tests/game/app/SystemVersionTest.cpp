/*
 * Plays scripted server answers to the update gate and watches what the player gets: a dialog, an
 * opened page, or nothing. The HTTP client and the gate are shared by the whole process, so the
 * fixture puts a fake transport into the client for one test and takes it out again. A test queues
 * an answer, lets the gate ask, runs two frames for the answer to arrive, then looks at the
 * dialog, the recorded requests and the host's calls. Version comparison and answer parsing are
 * static, so their tests run without the harness.
 */
#include "game/app/SystemVersion.h"

#include "engine/io/FakeHttpTransport.h"
#include "engine/io/HttpClient.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kHost = "https://content.test";

class SystemVersionTest : public pk::test::ScreenHarness {
protected:
    // The content host goes into the settings before any test asks, as the request's address is
    // built on it. The shared gate outlives a test, so its address is set anew here.
    void SetUp() override {
        ScreenHarness::SetUp();
        GameSettings settings;
        std::string error;
        ASSERT_TRUE(settings.assign("content_host", kHost, error)) << error;
        GameApp::setSettings(settings);
        m_transport = std::make_shared<pk::FakeHttpTransport>();
        pk::HttpClient::getInstance()->setTransport(m_transport);
        SystemVersion::sharedInstance()->setURL("");
    }
    // The shared client must let go of this test's transport, or the next test would start with
    // it.
    void TearDown() override {
        pk::HttpClient::getInstance()->setTransport(nullptr);
        ScreenHarness::TearDown();
    }

    // Replaces the earlier answer but keeps the recorded requests, so a test that loops over
    // answers can count its requests at the end.
    void answerWith(const std::string& body, long status = 200) {
        m_transport->clearAnswers();
        m_transport->answer("grumbo_forceupdate.json", status, body);
    }
    // Asks the gate and lets its answer arrive.
    void check() {
        SystemVersion::sharedInstance()->checkUpdate();
        step(2);
    }
    bool gateOpen() const { return dialogOpen(SystemVersion::kDialogTag); }

    std::shared_ptr<pk::FakeHttpTransport> m_transport;
};

// 1.10 is newer than 1.9 because 10 is compared with 9 as numbers. Letters after the digits are
// dropped, a part without digits is 0, and an empty part between dots is skipped: 1..2 equals 1.2,
// where counting it as zero would give 1.0.2.
TEST(SystemVersionCompare, PartsCompareAsNumbersAndMissingPartsAreZero) {
    struct Case {
        std::string a;
        std::string b;
        int expected;
    };
    // The second part is eighty zeros and a 1, so the whole reads as 1.1.2 and beats 1.1. The
    // other one starts with seventy nines, more than a 64-bit integer holds, and must still beat
    // 9.1 and equal itself.
    const std::string longOld = "1." + std::string(80, '0') + "1.2";
    const std::string longNew = std::string(70, '9') + ".1";
    const Case cases[] = {
        {"1.10", "1.9", 1},
        {"1.0", "1.0.1", -1},
        {"2", "2.0.0", 0},
        {"1.2.3", "1.2.3", 0},
        {"1.2", "1.2.0", 0},
        {"0.9", "1.0", -1},
        {"1.2a", "1.2", 0},
        {"abc", "0", 0},
        {"", "0.0", 0},
        {"1..2", "1.2", 0},
        {"-1", "0", -1},
        // Longer than any buffer a version might be copied into.
        {longOld, "1.1", 1},
        {longNew, "9.1", 1},
        {longNew, longNew, 0},
        {std::string(200, '.') + "3", "3", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " vs " + c.b);
        EXPECT_EQ(SystemVersion::compareVersion(c.a.c_str(), c.b.c_str()), c.expected);
        // Swapping the two sides must flip the sign, and a tie must stay 0.
        EXPECT_EQ(SystemVersion::compareVersion(c.b.c_str(), c.a.c_str()), -c.expected);
    }
}

// An address of the wrong type does not spoil the answer. The same Answer is filled twice, so the
// second read must also replace the address left by the first.
TEST(SystemVersionAnswer, OnlyAnObjectWithANumberAndAStringIsRead) {
    SystemVersion::Answer answer;
    ASSERT_TRUE(SystemVersion::readAnswer(R"({"force_update":1,"latest_version":"2.0","url":"https://s/p"})",
                                          answer));
    EXPECT_TRUE(answer.force);
    EXPECT_EQ(answer.latestVersion, "2.0");
    EXPECT_EQ(answer.url, "https://s/p");
    ASSERT_TRUE(SystemVersion::readAnswer(R"({"force_update":0,"latest_version":"2.0","url":7})", answer));
    EXPECT_FALSE(answer.force);
    EXPECT_EQ(answer.url, "");

    // Each body breaks one condition: not an object, cut short, a field missing, or a field of the
    // wrong type. Even true is refused, as the flag has to be a number.
    for (const char* body :
         {"", "[1,2]", "\"text\"", "{", R"({"latest_version":"2.0"})", R"({"force_update":1})",
          R"({"force_update":"1","latest_version":"2.0"})", R"({"force_update":1,"latest_version":2.0})",
          R"({"force_update":true,"latest_version":"2.0"})"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(SystemVersion::readAnswer(body, answer));
    }
}

// The gate asks for a different version, not a higher one: 0.9 opens it against 1.0.0 just as
// 1.0.1 does. 1.0 equals 1.0.0 and keeps it closed, and so does a flag of 0 whatever the version.
TEST_F(SystemVersionTest, AForcedUpdateOpensTheDialogForAnOlderOrANewerBuild) {
    struct Case {
        const char* latest;
        int force;
        bool dialog;
    };
    // The build reports "1.0.0".
    for (const Case& c :
         {Case{"1.0.1", 1, true}, Case{"0.9", 1, true}, Case{"1.0", 1, false}, Case{"2.0", 0, false}}) {
        SCOPED_TRACE(std::string(c.latest) + " force " + std::to_string(c.force));
        answerWith(R"({"force_update":)" + std::to_string(c.force) + R"(,"latest_version":")" + c.latest +
                   R"(","url":"https://store.test/grumbo"})");
        check();
        EXPECT_EQ(gateOpen(), c.dialog);
        // A dialog left open would make the next case's check see it.
        if (gateOpen()) {
            ASSERT_TRUE(answerDialog(SystemVersion::kDialogTag, 0));
        }
    }
    ASSERT_EQ(m_transport->requests().size(), 4u);
    EXPECT_EQ(m_transport->requests()[0].getUrl(),
              std::string(kHost) + "/zel-tarvik/application/grumbo_android/content/grumbo_forceupdate.json");
}

TEST_F(SystemVersionTest, TheDialogSaysSoAndItsButtonOpensTheStorePage) {
    answerWith(R"({"force_update":1,"latest_version":"9.9","url":"https://store.test/grumbo"})");
    check();
    ASSERT_EQ(host().pendingDialogs().size(), 1u);
    // The texts are read while the dialog is still pending, before the button is answered.
    const host::DesktopHost::Dialog& dialog = host().pendingDialogs()[0];
    EXPECT_EQ(dialog.title, "通知");
    EXPECT_EQ(dialog.message, "需要更新至最新版本才能玩这个游戏哦。");
    EXPECT_EQ(dialog.buttons, (std::vector<std::string>{"OK"}));

    ASSERT_TRUE(answerDialog(SystemVersion::kDialogTag, 0));
    EXPECT_EQ(host().openedUrls(), (std::vector<std::string>{"https://store.test/grumbo"}));
}

// The address is judged when the button is pressed, not when the answer arrives: the dialog opens
// for the refused addresses too.
TEST_F(SystemVersionTest, AnUpdateAddressIsOpenedOnlyWhenItIsAWebOrStorePage) {
    const std::pair<const char*, bool> cases[] = {
        {"https://store.test/grumbo", true},
        {"market://details?id=jp.tk.zel.grumbo", true},
        {"file:///data/data/jp.tk.zel.grumbo/databases/jp.tk.zel.GrumboAndroid.db", false},
        {"intent://x#Intent;package=evil;end", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [url, opened] : cases) {
        SCOPED_TRACE(url);
        // Calls and log lines pile up over the cases, so both are cleared, or an earlier launch or
        // refusal would count for this one.
        host().clearCalls();
        answerWith(std::string(R"({"force_update":1,"latest_version":"9.9","url":")") + url + R"("})");
        check();
        ASSERT_TRUE(answerDialog(SystemVersion::kDialogTag, 0));
        bool launched = false;
        for (const host::DesktopHost::Call& call : host().calls()) {
            launched = launched || call.method == "launchBrowser";
        }
        EXPECT_EQ(launched, opened);
        EXPECT_EQ(log().contains("not a web or store address"), !opened);
        log().clear();
    }
}

TEST_F(SystemVersionTest, DebugBuildsAskForTheDevelopmentFile) {
    host().settings().debugBuild = true;
    answerWith(R"({"force_update":0,"latest_version":"1.0.0"})");
    check();
    ASSERT_EQ(m_transport->requests().size(), 1u);
    EXPECT_EQ(m_transport->requests()[0].getUrl(), std::string(kHost) + SystemVersion::kDebugPath);
}

// The first body would force an update if it were read, since 9 differs from the build's version,
// so the status alone has to stop it.
TEST_F(SystemVersionTest, EveryFailureIsSilent) {
    struct Case {
        const char* name;
        long status;
        const char* body;
    };
    for (const Case& c : {Case{"a server error", 500, R"({"force_update":1,"latest_version":"9"})"},
                          Case{"an empty answer", 200, ""}, Case{"not JSON", 200, "<html>"},
                          Case{"the wrong shape", 200, R"({"force_update":"yes","latest_version":9})"}}) {
        SCOPED_TRACE(c.name);
        answerWith(c.body, c.status);
        check();
        EXPECT_FALSE(gateOpen());
    }
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    // The four cases above left their requests behind. Cleared, the list shows that offline the
    // gate sends nothing at all, rather than sending and failing.
    m_transport->clearRequests();
    check();
    EXPECT_TRUE(m_transport->requests().empty());
}

} // namespace

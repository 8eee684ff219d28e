/*
 * Drives the demo with the script steps that stand in for a player or an outside service:
 * answering dialogs, settling purchases, social requests and web views, and switching the network.
 * A request starts on the game's side, waits in the desktop host, and a script step then answers
 * it, which comes back through a delegate or the demo's own labels. The expect and wait steps go
 * the other way and report what the host or the database holds. All the scripts of a test run
 * against one app and host, so a dialog, web view or recorded call left by one script is still
 * there for the next.
 */
#include "apps/pebblekin/HostVerbs.h"

#include "apps/pebblekin/AppHost.h"
#include "apps/pebblekin/DemoApp.h"
#include "apps/pebblekin/DemoLayer.h"
#include "apps/pebblekin/HeadlessApp.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/base/LogCapture.h"
#include "engine/scene/Label.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/store/DatabaseFile.h"
#include "host/DialogPanel.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace app {
namespace {

// Hears every answer the host sends back to the game, as one line each.
class Answers : public InAppBillingDelegate, public SNSSystemUtilDelegate, public CustomeWebUtilDelegate {
public:
    // Kept in order of arrival, so comparing the whole list also catches an answer that came twice
    // or that nobody asked for.
    std::vector<std::string> seen;
    void onSuccess(const char* productId) override { seen.push_back(std::string("bought ") + productId); }
    void onCancel() override { seen.push_back("purchase cancelled"); }
    void onFBLoginSuccess(const char* name) override { seen.push_back(std::string("fb login ") + name); }
    void onTWLoginCancel() override { seen.push_back("tw login cancelled"); }
    void onTWSendError() override { seen.push_back("tw send error"); }
    void onFBRequestComplete(const char* json) override { seen.push_back(std::string("fb friends ") + json); }
    void playButtonAction() override { seen.push_back("web play"); }
    void onShowError() override { seen.push_back("web error"); }
};

// The demo in the headless app with the desktop host wired in, as `pebblekin --headless --demo`.
class HostVerbsTest : public testing::Test {
protected:
    void SetUp() override {
        m_headless = std::make_unique<HeadlessApp>(m_dir.path());
        // The host is made before the launch, so it is already in place when the game starts up.
        m_host = std::make_unique<AppHost>(host::DesktopHostSettings{});
        ASSERT_TRUE(m_headless->launch(m_app));
        // The set starts with the built-in steps such as wait and tap; this call puts the host's
        // steps beside them, and scripts here must be both parsed and run with this set.
        HostVerbs::addTo(m_verbs);
        InAppBilling::setDelegate(&m_answers);
        SNSSystemUtil::sharedUtil()->setDelegate(&m_answers);
    }
    void TearDown() override {
        // The game side was given the address of a member of this fixture, so it has to let go of
        // it before the fixture dies. The web view's delegate is not set in SetUp but passed by
        // the tests that open a page, and it is dropped here all the same.
        InAppBilling::forgetDelegate(&m_answers);
        SNSSystemUtil::sharedUtil()->forgetDelegate(&m_answers);
        CustomeWebUtil::forgetDelegate(&m_answers);
        m_host.reset();
        m_headless.reset();
    }

    // Reads and runs a script; the error ("" when it ran through).
    std::string run(const std::string& text) {
        pk::Script script;
        std::string error;
        if (script.parse(text, m_verbs, error)) {
            // The result can be ignored because a failing step leaves its message in error, the
            // same string a failed parse fills. Callers therefore see one text for both, and a
            // script that fails to parse runs no step.
            m_headless->runScript(script, m_verbs, error);
        }
        return error;
    }
    DemoLayer* demo() {
        return dynamic_cast<DemoLayer*>(m_headless->runner().findByTag(DemoLayer::kTagLayer));
    }
    std::string answerLabel() {
        auto* label = dynamic_cast<pk::Label*>(m_headless->runner().findByTag(DemoLayer::kTagAnswerLabel));
        // The placeholder tells a missing label apart from one that is there but still empty,
        // which the dialog test expects before the first answer.
        return label ? label->getString() : "<none>";
    }
    // The line ends with a newline so that further steps can be appended directly.
    static std::string tapDialogItem() {
        return "tap " + std::to_string(DemoLayer::kDialogItemX) + " " +
               std::to_string(DemoLayer::kDialogItemY) + "\n";
    }

    pk::LogCapture m_log;
    pk::test::TempDir m_dir;
    DemoApp m_app;
    std::unique_ptr<HeadlessApp> m_headless;
    std::unique_ptr<AppHost> m_host;
    pk::ScriptVerbs m_verbs;
    Answers m_answers;
};

TEST_F(HostVerbsTest, AnswerPressesTheDemoDialogsButton) {
    ASSERT_EQ(run("wait 0.1\n" + tapDialogItem()), "");
    // This is a reference to the host's own list, so it is read before the answer below changes
    // that list.
    const auto& open = m_host->desktopHost().pendingDialogs();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].tag, DemoLayer::kDialogTag);
    EXPECT_EQ(open[0].title, "格伦博");
    EXPECT_EQ(open[0].buttons, (std::vector<std::string>{"取消", "确定"}));
    ASSERT_NE(m_host->panel().panel(), nullptr);
    // The panel the host holds and the node found in the running scene must be the same object,
    // which proves that it is really on show.
    EXPECT_EQ(m_headless->runner().findByTag(host::DialogPanel::kPanelTag), m_host->panel().panel());
    EXPECT_EQ(answerLabel(), "");

    // The arguments are the dialog's tag and the button's position counted from 0, so 1 is the
    // second button, 确定, and the 0 used further down is 取消.
    ASSERT_EQ(run("answer 1 1"), "");
    EXPECT_EQ(demo()->answeredTag(), 1);
    EXPECT_EQ(demo()->answeredButton(), 1);
    EXPECT_EQ(answerLabel(), "你选择了：确定");
    EXPECT_TRUE(m_host->desktopHost().pendingDialogs().empty());
    EXPECT_EQ(m_headless->runner().findByTag(host::DialogPanel::kPanelTag), nullptr);

    // The same tag can be opened and answered again once the first dialog has closed.
    ASSERT_EQ(run(tapDialogItem() + "answer 1 0"), "");
    EXPECT_EQ(demo()->answeredButton(), 0);
    EXPECT_EQ(answerLabel(), "你选择了：取消");
}

TEST_F(HostVerbsTest, FirstStepOfAScriptAlreadyReachesTheFirstScene) {
    // There is no wait before the tap, unlike in the test above, so the scene has to be ready to
    // take touches before the first step is carried out.
    ASSERT_EQ(run(tapDialogItem()), "");
    EXPECT_EQ(m_host->desktopHost().pendingDialogs().size(), 1u);
}

TEST_F(HostVerbsTest, PurchaseSocialAndWebStepsReachTheGame) {
    // One round trip: start makes the request as the game would, step is the script line that
    // answers it, and heard is the single line the delegate should record.
    struct Case {
        std::function<void(Answers&)> start;
        const char* step;
        std::string heard;
    };
    // The outcome word does not always match the callback: a failed Twitter login arrives as a
    // cancelled login, while a failed Twitter send arrives as an error. A successful purchase
    // hands back the id of the item that was asked for, not a fixed one.
    const Case cases[] = {
        {[](Answers&) { InAppBilling::purchaseForItemID(ITEM_COIN_100); }, "purchase success",
         "bought " + InAppBilling::getItemID(ITEM_COIN_100)},
        {[](Answers&) { InAppBilling::purchaseForItemID(ITEM_COIN_500); }, "purchase cancel",
         "purchase cancelled"},
        {[](Answers&) { SNSSystemUtil::sharedUtil()->facebookLogin(); }, "social facebook-login success",
         "fb login Grumbo"},
        {[](Answers&) { SNSSystemUtil::sharedUtil()->twitterLogin(); }, "social twitter-login failure",
         "tw login cancelled"},
        {[](Answers&) { SNSSystemUtil::sharedUtil()->showSNSSendFormDialogModeTwitter("Grumbo"); },
         "social twitter-send failure", "tw send error"},
        {[](Answers&) { SNSSystemUtil::sharedUtil()->requestFBFriendsScore(); },
         "social facebook-friends success", "fb friends {\"data\":[]}"},
        {[](Answers& a) { CustomeWebUtil::showWebView("https://example.test/", &a); }, "web play",
         "web play"},
        {[](Answers& a) { CustomeWebUtil::showWebView("https://example.test/", &a); }, "web error",
         "web error"},
    };
    for (const Case& c : cases) {
        // Without this, answers from earlier cases would still be in the list and the comparison
        // with one line would fail.
        m_answers.seen.clear();
        c.start(m_answers);
        EXPECT_EQ(run(c.step), "") << c.step;
        EXPECT_EQ(m_answers.seen, std::vector<std::string>{c.heard}) << c.step;
    }
}

TEST_F(HostVerbsTest, StepsWithNothingToAnswerOrBadWordsSayWhy) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case nothingOpen[] = {
        {"wait 0.1\nanswer 1 1", "script:2: no dialog with tag 1 is open (no dialog is open)"},
        {"purchase success", "script:1: no purchase is waiting"},
        {"social twitter-send cancel", "script:1: no twitter-send request is waiting"},
        {"web home", "script:1: no web view is open"},
        // Read errors: nothing runs.
        {"wait 1\nanswer 4294967296 0", "script:2: tag 4294967296 is out of range"},
        {"purchase maybe", "script:1: 'maybe' is not success or cancel"},
        {"social facebook-logon success", "script:1: 'facebook-logon' is not a social request "
                                          "(facebook-login, facebook-send, facebook-friends, "
                                          "twitter-login, twitter-send)"},
        {"social facebook-login maybe", "script:1: 'maybe' is not an outcome (success, failure, cancel)"},
        {"web back", "script:1: 'back' is not a web answer (home, play, download, error)"},
    };
    for (const Case& c : nothingOpen) {
        EXPECT_EQ(run(c.script), c.error) << c.script;
    }

    ASSERT_EQ(run(tapDialogItem()), "");
    // With two buttons the valid positions are 0 and 1, so both 2 and -1 fall outside. The message
    // lists what is open or allowed, to help correct the script.
    const Case dialogOpen[] = {
        {"answer 2 0", "script:1: no dialog with tag 2 is open (open: 1)"},
        {"answer 1 2", "script:1: dialog 1 has no button 2 (buttons 0 to 1)"},
        {"answer 1 -1", "script:1: dialog 1 has no button -1 (buttons 0 to 1)"},
    };
    for (const Case& c : dialogOpen) {
        EXPECT_EQ(run(c.script), c.error) << c.script;
    }
    // A refused answer has no side effect: the dialog stays open and the demo still holds -1, its
    // value before any answer.
    EXPECT_EQ(m_host->desktopHost().pendingDialogs().size(), 1u);
    EXPECT_EQ(demo()->answeredTag(), -1);
}

TEST_F(HostVerbsTest, ChecksOfTheHostAndTheStoreSayWhatTheyFound) {
    pk::test::TempStore store;
    std::string error;
    ASSERT_TRUE(
        DatabaseFile::runScript(store.path(), "CREATE TABLE t (v TEXT); INSERT INTO t VALUES ('50');", error))
        << error;
    struct Case {
        const char* script;
        const char* error;
    };
    // A database check has three ways to fail, told apart by the text after "got": another value,
    // no row, or the database's own error message. The host has no dialog open and no call
    // recorded at this point, which the first two cases rely on.
    const Case cases[] = {
        {"expect-dialog 1", "script:1: expected dialog 1 to be open, got no dialog is open"},
        {"expect-call GrumboDialog.show", "script:1: expected a call of GrumboDialog.show, got no call"},
        {"expect-call show", "script:1: 'show' is not CLASS.METHOD (e.g. GrumboDialog.show)"},
        {"expect-db \"select v from t\" 50", ""},
        {"expect-db \"select v from t\" 51", "script:1: expected '51' from the database, got '50'"},
        {"expect-db \"select v from t where v = 1\" 50",
         "script:1: expected '50' from the database, got no row"},
        {"expect-db \"select missing from t\" 1",
         "script:1: expected '1' from the database, got no such column: missing"},
        {"network sideways", "script:1: 'sideways' is not on or off"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), c.error) << c.script;
    }
    // expect-db never writes.
    EXPECT_NE(run("expect-db \"insert into t values ('x') returning v\" x"), "");
    std::string count;
    ASSERT_TRUE(DatabaseFile::readValue(store.path(), "select count(*) from t", count, error)) << error;
    EXPECT_EQ(count, "1");

    // A call can be named by its short class name or with the full package in front; both find the
    // same recorded call.
    ASSERT_EQ(run(tapDialogItem() + "expect-dialog 1\nexpect-call GrumboDialog.show\n"
                                    "expect-call jp.tk.zel.pebblekin.GrumboDialog.show"),
              "");
    EXPECT_EQ(run("expect-dialog 2"), "script:1: expected dialog 2 to be open, got open: 1");
    EXPECT_EQ(run("expect-call GrumboDialog.hide"),
              "script:1: expected a call of GrumboDialog.hide, got GrumboDialog.show");
}

TEST_F(HostVerbsTest, WebAndLogInChecksReadTheHost) {
    EXPECT_EQ(run("expect-web https://example.test/a"),
              "script:1: expected the web view to show 'https://example.test/a', got no web view");
    CustomeWebUtil::showWebView("https://example.test/a?x=1", &m_answers);
    EXPECT_EQ(run("expect-web https://example.test/a?x=1"), "");
    EXPECT_EQ(run("expect-web https://example.test/a?x=2"),
              "script:1: expected the web view to show 'https://example.test/a?x=2', got "
              "'https://example.test/a?x=1'");

    // wait-web runs frames until a page that ends as given opens, or says what it saw.
    EXPECT_EQ(run("wait-web ?x=2 0.5"),
              "script:1: expected the web view to show an address ending in '?x=2', got "
              "'https://example.test/a?x=1'");
    // The page opens after one second of the app's own time, which moves only while a script runs
    // frames. The first wait below covers 0.5 s and fails; the second may take up to 1 s more,
    // which is enough to pass the one-second mark.
    demo()->scheduleOnce(
        [this](float) { CustomeWebUtil::showWebView("https://example.test/b?x=2", &m_answers); }, "openLater",
        1.0f);
    EXPECT_EQ(run("wait-web /b?x=2 0.5"),
              "script:1: expected the web view to show an address ending in '/b?x=2', got "
              "'https://example.test/a?x=1'");
    EXPECT_EQ(run("wait-web /b?x=2 1\nexpect-web https://example.test/b?x=2"), "");

    EXPECT_EQ(run("expect-login facebook no\nexpect-login twitter no"), "");
    EXPECT_EQ(run("expect-login twitter yes"),
              "script:1: expected twitter to be logged in, it is logged out");
    // The setting is changed on the live host, with no login request made, and the next check sees
    // it at once.
    m_host->desktopHost().settings().facebookLoggedIn = true;
    EXPECT_EQ(run("expect-login facebook yes"), "");
    EXPECT_EQ(run("expect-login facebook no"),
              "script:1: expected facebook to be logged out, it is logged in");
    EXPECT_EQ(run("expect-login line yes"), "script:1: 'line' is not facebook or twitter");
    EXPECT_EQ(run("expect-login twitter maybe"), "script:1: 'maybe' is not yes or no");
}

TEST_F(HostVerbsTest, NetworkSwitchesWhatTheNetworkCheckAnswers) {
    // The switch is read through the game's own network check rather than from the host, so the
    // whole path between them is covered.
    ASSERT_EQ(run("network off"), "");
    EXPECT_FALSE(NetWorkUtil::isConnect());
    ASSERT_EQ(run("network on"), "");
    EXPECT_TRUE(NetWorkUtil::isConnect());
}

} // namespace
} // namespace app

/*
 * Runs the title screen with a fake HTTP transport and a desktop host that records calls, so
 * answers, saved files, stored settings and launches can all be checked. Showing the title sends
 * the requests and the fake's answers arrive over the next frames, so answers must be registered
 * before showTitle(). The stored tutorial value decides whether the day's notice is asked for, the
 * last login date decides where the start button leads, and popDate limits the notice to once a
 * day. Tests that show the title repeatedly must reset the state which an earlier round left.
 */
#include "game/home/HomeLayer.h"

#include "engine/base/Clock.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/SoundManager.h"
#include "game/home/HomeInfoPopManager.h"
#include "game/home/HomeTags.h"
#include "game/home/LoginLayer.h"
#include "game/home/PopModalLayer.h"
#include "game/util/DateTime.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* kApiHost = "https://api.test";

// Encodes a real image, because the screen rejects a picture that is no PNG. The size also tells
// one picture from another.
std::string png(int width, int height) {
    return pk::Image::create(width, height).encodePng();
}

// Builds the notice JSON. Its flags are the strings "1" and "0": enable decides whether the notice
// opens, and buttonEnable whether a tap on its picture launches anything. The default picture
// address contains pop.png, the fragment that answerNotice() registers.
std::string notice(const std::string& enable, const std::string& buttonEnable,
                   const std::string& picture = "https://cdn.test/pop.png") {
    return R"({"enableFlg":")" + enable + R"(","backGround":")" + picture +
           R"(","button":"https://cdn.test/btn.png","scheme":"jp.tk.zel.sample","url":"https://maker.test/page",)"
           R"("buttonEnable":")" +
           buttonEnable + R"("})";
}

// Holds the fake transport and the helpers that set up a user, show the title and look at what was
// requested, saved or passed to the host.
class HomeLayerTest : public pk::test::ScreenHarness {
protected:
    // The transport has to be in place before a title is shown, since the screen sends its
    // requests on opening. The assertion on assign() stops the test early if the host setting is
    // refused.
    void SetUp() override {
        ScreenHarness::SetUp();
        GameSettings settings;
        std::string error;
        ASSERT_TRUE(settings.assign("api_host", kApiHost, error)) << error;
        GameApp::setSettings(settings);
        m_transport = std::make_shared<pk::FakeHttpTransport>();
        pk::HttpClient::getInstance()->setTransport(m_transport);
        seedCatalogue();
    }
    void TearDown() override {
        // The HTTP client is shared by the whole process, so the fake is taken out before the base
        // class tears down and does not reach later tests.
        pk::HttpClient::getInstance()->setTransport(nullptr);
        ScreenHarness::TearDown();
    }

    // The login date defaults to 0 for tests in which it plays no part.
    void setUser(int tutorial, std::int64_t lastLoginDate = 0) {
        std::unique_ptr<UserModel> user = loadUser();
        user->setTutorial(tutorial);
        user->setLastLoginDate(static_cast<std::int64_t>(lastLoginDate));
        saveUser(*user);
    }
    // Returns null when the running scene's first layer is not a HomeLayer. The pointer belongs to
    // the running scene and is of no use once another scene is shown.
    HomeLayer* showTitle(int from = 0) {
        show(HomeLayer::scene(from));
        // The answers of the fake transport arrive over the next frames.
        step(4);
        pk::Scene* running = pk::Director::sharedDirector()->getRunningScene();
        return dynamic_cast<HomeLayer*>(running->getChildren()[0]);
    }
    // Answers are registered by a fragment of the address, so the same three serve whichever host
    // the notice names.
    void answerNotice(const std::string& json, const std::string& picture = png(400, 300)) {
        m_transport->answer("topPopData.json", 200, json);
        m_transport->answer("pop.png", 200, picture);
        m_transport->answer("btn.png", 200, png(10, 10));
    }
    int requestsFor(const std::string& fragment) const {
        int count = 0;
        for (const pk::HttpRequest& request : m_transport->requests()) {
            // The comparison is a bool and adds 0 or 1, so this counts the requests whose address
            // contains the fragment.
            count += request.getUrl().find(fragment) != std::string::npos;
        }
        return count;
    }
    bool called(const std::string& method) {
        for (const host::DesktopHost::Call& call : host().calls()) {
            if (call.method == method) {
                return true;
            }
        }
        return false;
    }
    static std::string popDate() { return pk::UserDefault::sharedUserDefault()->getStringForKey("popDate"); }
    static std::string today() { return DateTime::Now().format("%Y/%m/%d"); }
    // A file that does not exist reads as an empty string. Binary mode keeps the picture bytes
    // unchanged for comparison.
    std::string readFile(const std::string& name) const {
        std::ifstream in(dir().file(name), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The pop-up is found by its tag; below it, /1/2 is the picture and /3/4 the button that
    // closes it.
    static std::string popUpPath(const std::string& rest = "") {
        return std::to_string(asInt(HomeTag::PopUp)) + rest;
    }

    // Shared with the HTTP client, so a test can still add answers and read requests while the
    // client uses it.
    std::shared_ptr<pk::FakeHttpTransport> m_transport;
};

TEST_F(HomeLayerTest, BuildsTheTitleAndBlinksTheStartButton) {
    setUser(200);
    SoundManager::sharedManager()->setSoundStatusWithStatus(true);
    HomeLayer* title = showTitle();
    ASSERT_NE(title, nullptr);
    // The expected positions are worked out for a 640 x 960 screen.
    EXPECT_EQ(find("2")->getPosition(), pk::Point(640 / 2.8f, 960 * 0.82f));
    EXPECT_EQ(find("3")->getPosition(), pk::Point(320, 48));
    pk::Node* menu = find("50");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), pk::Point(320, 144));
    EXPECT_GT(menu->numberOfRunningActions(), 0u);
    runFor(3.0); // 2 s still, then fading out
    EXPECT_LT(menu->getOpacity(), 255);
    EXPECT_EQ(audio().currentMusic(), "main_bgm.mp3");
    EXPECT_TRUE(called("hideBannerAdView"));
}

// A day is 86400 s: a login 86399 s ago leads to the room, one 86400 s ago to the bonus. A login
// an hour in the future counts as no day passed. With 14 as the origin the bonus opens even though
// the last login is now.
TEST_F(HomeLayerTest, StartLeadsToTheBonusOnceADayHasPassedElseTheRoom) {
    const std::int64_t now = pk::Clock::now();
    struct Case {
        std::int64_t last;
        int from;
        const char* next;
    };
    for (const Case& c : {Case{now - 86399, 0, "MainLayer"}, Case{now + 3600, 0, "MainLayer"},
                          Case{now - 86400, 0, "LoginLayer"}, Case{now, 14, "LoginLayer"}}) {
        SCOPED_TRACE(c.last - now);
        setUser(200, c.last);
        showTitle(c.from);
        ASSERT_TRUE(press("50/4"));
        step();
        EXPECT_EQ(screenName(), c.next);
        // The cast is null for the MainLayer, so the origin is checked only where the bonus
        // opened.
        if (auto* bonus = dynamic_cast<LoginLayer*>(
                pk::Director::sharedDirector()->getRunningScene()->getChildren()[0])) {
            EXPECT_EQ(bonus->getFrom(), c.from);
        }
    }
}

// The whole screen is the start button: the sky, the grass and the corners start as the label
// does, and the first tap disables the rest, so a second tap starts nothing twice.
TEST_F(HomeLayerTest, ATapAnywhereStartsOnce) {
    // The points cover the open middle, two opposite corners and the start label itself.
    for (pk::Point at : {pk::Point(320, 700), pk::Point(5, 5), pk::Point(635, 955), pk::Point(320, 144)}) {
        // Packs the point into one number for the trace: (320, 700) appears as 320700.
        SCOPED_TRACE(at.x * 1000 + at.y);
        // A login at this moment rules out the daily bonus, so each tap has to end in the room.
        setUser(200, pk::Clock::now());
        showTitle();
        runner().touchBegan(at);
        runner().touchEnded(at);
        ASSERT_NE(find<pk::MenuItem>("50/5"), nullptr);
        EXPECT_FALSE(find<pk::MenuItem>("50/4")->isEnabled());
        EXPECT_FALSE(find<pk::MenuItem>("50/5")->isEnabled());
        step();
        EXPECT_EQ(screenName(), "MainLayer");
    }
}

// Follows a notice from request to closing: pictures saved, date stamped, indicator removed,
// picture tapped, pop-up closed. The stamp is what keeps the second title from asking again.
TEST_F(HomeLayerTest, TheDaysNoticeOpensOnceItsPictureIsSaved) {
    setUser(1000);
    answerNotice(notice("1", "1"));
    ASSERT_NE(showTitle(), nullptr);
    ASSERT_NE(find(popUpPath()), nullptr);
    EXPECT_EQ(popDate(), today());
    EXPECT_EQ(find(std::to_string(IndicatorHelper::kIndicatorTag)), nullptr);
    // The saved file must decode to the served width of 400, which shows that the whole picture
    // was written.
    EXPECT_TRUE(pk::Image::decode(readFile("popBackGround.png").data(), readFile("popBackGround.png").size())
                    .width() == 400);
    EXPECT_EQ(readFile("popBtn.png"), png(10, 10));
    EXPECT_EQ(pk::UserDefault::sharedUserDefault()->getStringForKey("topPopScheme"), "jp.tk.zel.sample");

    // Besides the recorded call, the web page must really have been opened through the host.
    ASSERT_TRUE(press(popUpPath("/1/2")));
    EXPECT_TRUE(called("launchApplication"));
    EXPECT_EQ(host().openedUrls(), (std::vector<std::string>{"https://maker.test/page"}));
    EXPECT_NE(find(popUpPath()), nullptr); // the pop-up stays
    ASSERT_TRUE(press(popUpPath("/3/4")));
    step();
    EXPECT_EQ(find(popUpPath()), nullptr);

    // Shown today: not asked again until the date changes.
    m_transport->clearRequests();
    showTitle();
    EXPECT_EQ(requestsFor("topPopData.json"), 0);
    EXPECT_EQ(find(popUpPath()), nullptr);
}

// A scheme may be a package name, as in the earlier notice, or a market: address, and the url has
// to be a web address. A refused value is passed on as an empty string if the other one is
// accepted. When the url is refused too, as in the last two cases, nothing is launched.
TEST_F(HomeLayerTest, ANoticeHandsTheHostOnlyWebAndStoreAddresses) {
    struct Case {
        const char* scheme;
        const char* url;
        bool launched;
        std::string schemePassed;
        std::string urlPassed;
    };
    const Case cases[] = {
        {"market://details?id=jp.tk.zel.sample", "https://maker.test/page", true,
         "market://details?id=jp.tk.zel.sample", "https://maker.test/page"},
        {"intent://x#Intent;package=evil;end", "https://maker.test/page", true, "",
         "https://maker.test/page"},
        {"jp.tk.zel.sample", "file:///data/data/jp.tk.zel.grumbo/databases/x.db", false, "", ""},
        {"javascript:alert(1)", "content://contacts/people", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        setUser(1000);
        // The case before stamped today's date, which would keep this notice from being requested
        // at all.
        pk::UserDefault::sharedUserDefault()->setStringForKey("popDate", "");
        m_transport->clearAnswers();
        answerNotice(
            R"({"enableFlg":"1","backGround":"https://cdn.test/pop.png","button":"https://cdn.test/btn.png",)"
            R"("scheme":")" +
            std::string(c.scheme) + R"(","url":")" + c.url + R"(","buttonEnable":"1"})");
        ASSERT_NE(showTitle(), nullptr);
        // Cleared after the title is up, so a launch found below can only come from the tap.
        host().clearCalls();
        ASSERT_TRUE(press(popUpPath("/1/2")));
        const host::DesktopHost::Call* launch = nullptr;
        for (const host::DesktopHost::Call& call : host().calls()) {
            if (call.method == "launchApplication") {
                launch = &call;
            }
        }
        // Asserted and not just expected, because the argument checks below follow the pointer.
        ASSERT_EQ(launch != nullptr, c.launched);
        if (launch) {
            EXPECT_EQ(std::get<std::string>(launch->args.at(0)), c.schemePassed);
            EXPECT_EQ(std::get<std::string>(launch->args.at(1)), c.urlPassed);
        }
    }
}

TEST_F(HomeLayerTest, APictureThatDoesNotLaunchOnlyCloses) {
    setUser(1000);
    answerNotice(notice("1", "0"));
    showTitle();
    ASSERT_TRUE(press(popUpPath("/1/2")));
    EXPECT_FALSE(called("launchApplication"));
    ASSERT_TRUE(press(popUpPath("/3/4")));
    step();
    EXPECT_EQ(find(popUpPath()), nullptr);
}

// The picture is saved under the same file name each time, and the texture cache would go on
// serving the old texture for that path. The button must have the new 400 x 300 size and not the
// cached 50 x 50.
TEST_F(HomeLayerTest, TheNewPictureReplacesAnOlderOneAlreadyShown) {
    setUser(1000);
    const std::string path = dir().write("popBackGround.png", png(50, 50));
    // Loads the old picture into the cache, the state in which a stale texture could appear.
    ASSERT_NE(pk::TextureCache::sharedTextureCache()->addImage(path), nullptr);
    answerNotice(notice("1", "1"), png(400, 300));
    showTitle();
    auto* picture = find<pk::MenuItemImage>(popUpPath("/1/2"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), pk::Size(400, 300));
}

TEST_F(HomeLayerTest, AFailedOrDisabledNoticeEndsTheCheckWithoutAPopUp) {
    struct Case {
        const char* name;
        long status;
        std::string json;
        std::string picture;
    };
    // Each case breaks one thing and keeps the rest valid, so the named cause is what stops the
    // notice. The disabled case, for instance, has a good status, good JSON and a good picture.
    const Case cases[] = {
        {"a server error", 500, notice("1", "1"), png(10, 10)},
        {"not JSON", 200, "<html>", png(10, 10)},
        {"disabled", 200, notice("0", "1"), png(10, 10)},
        {"a picture that is no PNG", 200, notice("1", "1"), "GIF89a......"},
        {"a picture not on the web", 200, notice("1", "1", "file:///etc/hosts"), png(10, 10)},
    };
    setUser(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_transport->clearAnswers();
        m_transport->clearRequests();
        m_transport->answer("topPopData.json", c.status, c.json);
        m_transport->answer("pop.png", 200, c.picture);
        showTitle();
        EXPECT_EQ(find(popUpPath()), nullptr);
        EXPECT_EQ(find(std::to_string(IndicatorHelper::kIndicatorTag)), nullptr);
        // The date is not moved to today, so the next title asks for the notice again.
        EXPECT_EQ(popDate(), "2013/01/01");
        EXPECT_FALSE(std::filesystem::exists(dir().file("popBackGround.png")));
        // The press must still work, which shows that a failed check leaves nothing blocking the
        // title.
        EXPECT_TRUE(press("50/4")); // the start button is free
    }
    // A picture host that cannot be reached.
    m_transport->clearAnswers();
    // Only the JSON is registered now; a leftover answer for pop.png would match this address too
    // and make the host look reachable.
    m_transport->answer("topPopData.json", 200, notice("1", "1", "https://nowhere.test/pop.png"));
    showTitle();
    EXPECT_EQ(find(std::to_string(IndicatorHelper::kIndicatorTag)), nullptr);
}

// Neither round may ask for the notice: the first user is one short of tutorial 1000, and the
// second is offline. The single character data request comes from the first round, so being
// offline stops that request as well.
TEST_F(HomeLayerTest, NoNoticeBeforeTheTutorialEndsOrWithoutNetwork) {
    answerNotice(notice("1", "1"));
    setUser(999);
    showTitle();
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    setUser(1000);
    showTitle();
    EXPECT_EQ(requestsFor("topPopData.json"), 0);
    EXPECT_EQ(requestsFor("grumbo_data.json"), 1);
}

// The first title saves a good file. Each bad answer after it must leave that file byte for byte
// as it was: an error status even with a good body, text that is no JSON, and valid JSON without
// the expected data.
TEST_F(HomeLayerTest, CharacterDataIsKeptOnlyFromAGoodAnswer) {
    setUser(200);
    const std::string good = R"({"gruSpeak":["今天也好"],"LuckWord":{"1":["大吉"]}})";
    m_transport->answer("grumbo_data.json", 200, good);
    showTitle();
    EXPECT_EQ(requestsFor("/zel-tarvik/application/grumbo_android/grumboData/grumbo_data.json"), 1);
    EXPECT_EQ(readFile("grumboData.json"), good);
    for (auto [status, body] :
         {std::pair<long, std::string>{500, good}, {200, "<html>"}, {200, "{}"}, {404, ""}}) {
        SCOPED_TRACE(body);
        m_transport->clearAnswers();
        m_transport->answer("grumbo_data.json", status, body);
        showTitle();
        EXPECT_EQ(readFile("grumboData.json"), good);
    }
}

} // namespace

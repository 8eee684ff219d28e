/*
 * Checks WebViewPanel, which shows the host's open web page as a panel with its address, a note
 * about the browser and three buttons. A press goes to the host, which reports it to the page's
 * delegate through the main queue, so the tests give it two runs. Home, or the back key in its
 * place, closes the page and with it the panel. The panel follows scene changes and lies below a
 * DialogPanel, which takes touches and the back key first.
 */
#include "host/WebViewPanel.h"

#include "engine/scene/Label.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "host/DialogPanel.h"
#include "support/BridgeRecorder.h"
#include "support/PanelScene.h"

#include <string>
#include <vector>

namespace host {
namespace {

using Lines = std::vector<std::string>;

// The drawn width of the first label below `node`.
float titleWidth(const pk::Node* node) {
    if (const auto* label = dynamic_cast<const pk::Label*>(node)) {
        // The content size leaves out the scale, so a title shrunk to fit its button is measured
        // as drawn.
        return label->getContentSize().width * label->getScaleX();
    }
    for (const pk::Node* child : node->getChildren()) {
        // Searches depth first. A width of 0 counts as not found, so the search goes on with the
        // next child.
        if (const float width = titleWidth(child); width > 0) {
            return width;
        }
    }
    return 0;
}

class WebViewPanelTest : public pk::test::PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        // Reads browserStarts at each launch, so a test can change the result between two pages.
        host.setLauncher([this](const std::vector<std::string>&) { return browserStarts; });
        panel = std::make_unique<WebViewPanel>(host);
    }
    void TearDown() override {
        // The panel goes while the host and the scene are still there, and the bridge then drops
        // its pointer to the recorder.
        panel.reset();
        CustomeWebUtil::forgetDelegate(&recorder);
        PanelScene::TearDown();
    }

    pk::Node* shown() const { return scene()->getChildByTag(WebViewPanel::kPanelTag); }
    std::string text(int tag) const { return textIn(shown(), tag); }
    void press(int tag) {
        pressIn(shown(), tag);
        run(2); // the press, then the report, each from the main queue
    }

    bool browserStarts = true;
    std::unique_ptr<WebViewPanel> panel;
    pk::test::BridgeRecorder recorder;
};

TEST_F(WebViewPanelTest, ThePageShowsAsAPanelWhoseButtonsAnswerAsTheViewsOwn) {
    ScreenLayer* screen = add(ScreenLayer::create(), 10);
    CustomeWebUtil::showWebView("https://api.test/information_jp.html?line=1", &recorder);
    run(1);
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(text(WebViewPanel::kAddressTag), "https://api.test/information_jp.html?line=1");
    tap({20, 20}); // beside the box: swallowed
    EXPECT_EQ(screen->touches, 0);

    for (int tag : {WebViewPanel::kPlayTag, WebViewPanel::kDownLoadTag, WebViewPanel::kHomeTag}) {
        const pk::Node* item = shown()->findDescendantByTag(tag);
        ASSERT_NE(item, nullptr) << tag;
        EXPECT_LE(titleWidth(item), item->getContentSize().width) << "the title fits its button " << tag;
    }

    // Neither of these two buttons closes the page, so the panel must still be there for Home.
    press(WebViewPanel::kPlayTag);
    press(WebViewPanel::kDownLoadTag);
    ASSERT_NE(shown(), nullptr);
    press(WebViewPanel::kHomeTag);
    EXPECT_EQ(recorder.take(), (Lines{"play", "download", "home"}));
    EXPECT_FALSE(host.webViewUrl());
    EXPECT_EQ(shown(), nullptr);
    // With the panel gone, the tap that was swallowed before reaches the screen layer.
    tap({20, 20});
    EXPECT_EQ(screen->touches, 1);
}

TEST_F(WebViewPanelTest, ThePanelSaysWhetherTheBrowserShowsThePageToo) {
    struct Case {
        bool openBrowser;
        bool starts;
        const char* note;
    };
    // In the last case openBrowser is off, so whether a browser could start makes no difference to
    // the note.
    for (const Case& c : {Case{true, true, "(desktop stand-in) The page is open in your browser."},
                          Case{true, false, "(desktop stand-in) The browser could not be started."},
                          Case{false, true, "(desktop stand-in) The page is shown here only."}}) {
        host.settings().openBrowser = c.openBrowser;
        browserStarts = c.starts;
        CustomeWebUtil::showWebView("https://api.test/inquiry_jp.html", &recorder);
        run(1);
        ASSERT_NE(shown(), nullptr) << c.note;
        EXPECT_EQ(text(WebViewPanel::kNoteTag), c.note);
        // Closes the page, so the next case opens a new one and gets a note of its own.
        press(WebViewPanel::kHomeTag);
    }
}

TEST_F(WebViewPanelTest, FollowsSceneChangesAndADialogShowsOverIt) {
    // Created for this test alone, to put both panels on the same host.
    DialogPanel dialogs(host);
    CustomeWebUtil::showWebView("https://api.test/p", &recorder);
    pk::Scene* next = pk::Scene::create();
    director().replaceScene(next);
    run(1);
    ASSERT_EQ(director().getRunningScene(), next);
    ASSERT_NE(next->getChildByTag(WebViewPanel::kPanelTag), nullptr);

    NativeAlertView::show("", "网络连接不上哦", 0, nullptr, "OK", nullptr);
    run(1);
    pk::Node* dialog = next->getChildByTag(DialogPanel::kPanelTag);
    ASSERT_NE(dialog, nullptr);
    // The higher order draws the dialog above the page and lets it take touches first.
    EXPECT_GT(dialog->getZOrder(), next->getChildByTag(WebViewPanel::kPanelTag)->getZOrder());
    tap({20, 20}); // the dialog's backdrop takes it
    // False tells the caller that the page did not use the key. The page stays open and nothing is
    // reported, as the checks below confirm.
    EXPECT_FALSE(panel->backKey()) << "the dialog over the page is answered first";
    run(2);
    EXPECT_TRUE(host.webViewUrl());
    EXPECT_TRUE(recorder.take().empty());
}

TEST_F(WebViewPanelTest, TheBackKeyDoesWhatHomeDoes) {
    EXPECT_FALSE(panel->backKey()) << "no page open";
    CustomeWebUtil::showWebView("https://api.test/inquiry_jp.html", &recorder);
    run(1);
    // True means the key was used. The "home" report still comes through the queue, hence the two
    // runs before it is read.
    EXPECT_TRUE(panel->backKey());
    run(2);
    EXPECT_EQ(recorder.take(), Lines{"home"});
    EXPECT_FALSE(host.webViewUrl());
    EXPECT_EQ(shown(), nullptr);
}

} // namespace
} // namespace host

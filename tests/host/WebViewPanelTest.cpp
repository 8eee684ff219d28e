#include "host/WebViewPanel.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "host/DialogPanel.h"
#include "support/BridgeRecorder.h"
#include "support/TouchScene.h"

#include <string>
#include <vector>

namespace host {
namespace {

using Lines = std::vector<std::string>;

// A screen's own touch layer, which the panel must cover.
class ScreenLayer : public pk::Layer {
public:
    static ScreenLayer* create() {
        auto* layer = new ScreenLayer();
        layer->init();
        layer->setTouchPriority(-132);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool touchBegan(pk::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class WebViewPanelTest : public pk::test::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        HostBridge::setHost(&host);
        host.setLauncher([this](const std::vector<std::string>&) { return browserStarts; });
        panel = std::make_unique<WebViewPanel>(host);
    }
    void TearDown() override {
        panel.reset();
        HostBridge::setHost(nullptr);
        CustomeWebUtil::forgetDelegate(&recorder);
        TouchScene::TearDown();
    }

    pk::Node* shown() const { return scene()->getChildByTag(WebViewPanel::kPanelTag); }
    std::string text(int tag) const {
        auto* label = dynamic_cast<pk::Label*>(shown()->findDescendantByTag(tag));
        return label ? label->getString() : "<none>";
    }
    void press(int tag) {
        pk::Node* item = shown()->findDescendantByTag(tag);
        ASSERT_NE(item, nullptr) << tag;
        pk::Size size = item->getContentSize();
        tap(item->convertToWorldSpace({size.width / 2, size.height / 2}));
        run(2); // the press, then the report, each from the main queue
    }

    DesktopHost host;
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

    press(WebViewPanel::kPlayTag);
    press(WebViewPanel::kDownLoadTag);
    ASSERT_NE(shown(), nullptr);
    press(WebViewPanel::kHomeTag);
    EXPECT_EQ(recorder.take(), (Lines{"play", "download", "home"}));
    EXPECT_FALSE(host.webViewUrl());
    EXPECT_EQ(shown(), nullptr);
    tap({20, 20});
    EXPECT_EQ(screen->touches, 1);
}

TEST_F(WebViewPanelTest, ThePanelSaysWhetherTheBrowserShowsThePageToo) {
    struct Case {
        bool openBrowser;
        bool starts;
        const char* note;
    };
    for (const Case& c : {Case{true, true, "(desktop stand-in) The page is open in your browser."},
                          Case{true, false, "(desktop stand-in) The browser could not be started."},
                          Case{false, true, "(desktop stand-in) The page is shown here only."}}) {
        host.settings().openBrowser = c.openBrowser;
        browserStarts = c.starts;
        CustomeWebUtil::showWebView("https://api.test/inquiry_jp.html", &recorder);
        run(1);
        ASSERT_NE(shown(), nullptr) << c.note;
        EXPECT_EQ(text(WebViewPanel::kNoteTag), c.note);
        press(WebViewPanel::kHomeTag);
    }
}

TEST_F(WebViewPanelTest, FollowsSceneChangesAndADialogShowsOverIt) {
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
    EXPECT_GT(dialog->getZOrder(), next->getChildByTag(WebViewPanel::kPanelTag)->getZOrder());
    tap({20, 20}); // the dialog's backdrop takes it
    run(2);
    EXPECT_TRUE(host.webViewUrl());
    EXPECT_TRUE(recorder.take().empty());
}

} // namespace
} // namespace host

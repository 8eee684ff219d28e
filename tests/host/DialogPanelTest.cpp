/*
 * Checks DialogPanel, which draws the first of the host's pending dialogs as a node in the running
 * scene and turns a button press into that dialog's answer. A press travels in two steps through
 * the main queue, first the answer and then the delegate call, so tests follow it with run(2).
 * While the panel is up it swallows touches for the layers below. It moves along when the scene is
 * replaced, and shows the next dialog once the first is answered.
 */
#include "host/DialogPanel.h"

#include "engine/base/MainQueue.h"
#include "game/bridge/NativeAlertView.h"
#include "support/PanelScene.h"

#include <string>
#include <vector>

namespace host {
namespace {

// Keeps each answer as "tag:button", so "5:2" is the third button of dialog 5.
class Answers : public NativeAlertViewDelegate {
public:
    std::vector<std::string> seen;
    void dialogButtonClickedCallback(int tag, int button) override {
        seen.push_back(std::to_string(tag) + ":" + std::to_string(button));
    }
};

class DialogPanelTest : public pk::test::PanelScene {
protected:
    void SetUp() override {
        PanelScene::SetUp();
        panel = std::make_unique<DialogPanel>(host);
    }
    void TearDown() override {
        // The panel works on the host and the scene, so it goes before PanelScene takes them down.
        panel.reset();
        // The bridge would otherwise keep a pointer to answers after the fixture is gone.
        NativeAlertView::forgetDelegate(&answers);
        PanelScene::TearDown();
    }

    // Null when no panel is up, which the tests use to see that it closed.
    pk::Node* shown() const { return scene()->getChildByTag(DialogPanel::kPanelTag); }
    std::string text(int tag) const { return textIn(shown(), tag); }
    // Buttons are tagged in the dialog's order, counting from kButtonTagBase, with the cancel
    // button at 0.
    void press(int button) { pressIn(shown(), DialogPanel::kButtonTagBase + button); }

    std::unique_ptr<DialogPanel> panel;
    Answers answers;
};

TEST_F(DialogPanelTest, PressingAButtonAnswersTheDialog) {
    NativeAlertView::show("分享", "要分享到哪里？", 5, &answers, "Cancel", "Twitter , LINE");
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->getZOrder(), DialogPanel::kZOrder);
    EXPECT_EQ(text(DialogPanel::kTitleTag), "分享");
    EXPECT_EQ(text(DialogPanel::kMessageTag), "要分享到哪里？");
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(shown()->findDescendantByTag(DialogPanel::kButtonTagBase + i), nullptr) << i;
    }
    EXPECT_EQ(shown()->findDescendantByTag(DialogPanel::kButtonTagBase + 3), nullptr);

    press(2);
    run(2); // the answer, then the delegate call, each from the main queue
    EXPECT_EQ(answers.seen, std::vector<std::string>{"5:2"});
    EXPECT_TRUE(host.pendingDialogs().empty());
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(DialogPanelTest, CoversTheScreenAndItsModalLayers) {
    ScreenLayer* modal = add(ScreenLayer::create(), 10);
    NativeAlertView::show("", "网络连接不上哦", 0, &answers, "OK", nullptr);
    tap({20, 20}); // off the buttons: swallowed, nothing answered
    run(2);
    EXPECT_EQ(modal->touches, 0);
    EXPECT_TRUE(answers.seen.empty());
    EXPECT_EQ(host.pendingDialogs().size(), 1u);

    press(0);
    run(2);
    EXPECT_EQ(answers.seen, std::vector<std::string>{"0:0"});
    // The same point now reaches the layer, which shows that the panel had been holding the touch
    // back.
    tap({20, 20});
    EXPECT_EQ(modal->touches, 1);
}

TEST_F(DialogPanelTest, FollowsSceneChangesAndShowsTheNextDialog) {
    NativeAlertView::show("first", "m", 1, &answers, "OK", nullptr);
    NativeAlertView::show("second", "m", 2, &answers, "OK", "Again");
    EXPECT_EQ(text(DialogPanel::kTitleTag), "first");

    pk::Scene* next = pk::Scene::create();
    // The new scene becomes the running one during the next run, and the panel has to be found
    // there.
    director().replaceScene(next);
    run(1);
    ASSERT_EQ(director().getRunningScene(), next);
    ASSERT_NE(next->getChildByTag(DialogPanel::kPanelTag), nullptr);

    pressIn(next->getChildByTag(DialogPanel::kPanelTag), DialogPanel::kButtonTagBase);
    run(2);
    // Looked up again, since the panel for the second dialog need not be the same node.
    pk::Node* panelNode = next->getChildByTag(DialogPanel::kPanelTag);
    ASSERT_NE(panelNode, nullptr);
    EXPECT_EQ(textIn(panelNode, DialogPanel::kTitleTag), "second");
    EXPECT_EQ(answers.seen, std::vector<std::string>{"1:0"});
}

} // namespace
} // namespace host

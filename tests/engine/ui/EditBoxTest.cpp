/*
 * Drives an edit box with taps, typed text, composition and return, and checks its text, its focus
 * and what it tells its delegate. The fixture puts a box on a touch scene with a Recorder as
 * delegate, whose list keeps the calls in order of arrival. Focus is shared state:
 * EditBox::getEditing() and the input source hook are static, so they do not belong to one box or
 * one test.
 */
#include "engine/ui/EditBox.h"

#include "engine/render/Canvas.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Utf8.h"
#include "support/TouchScene.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// The callbacks write into one list, so a test can compare their order across kinds, such as
// "ended" before "return".
class Recorder : public EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        events.push_back("changed " + text);
    }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// A 200 x 40 box centred on (200, 100).
class EditBoxTest : public test::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        background = Node::create();
        box = EditBox::create({200, 40}, background);
        box->setPosition(200, 100);
        box->setDelegate(&recorder);
        add(box);
    }
    void TearDown() override {
        // The hook is static and a test's lambda may capture its locals by reference, so it is
        // cleared before the scene goes; a box losing focus later could otherwise call into a
        // finished test.
        EditBox::setInputSourceHook({});
        TouchScene::TearDown();
    }

    Node* background = nullptr;
    EditBox* box = nullptr;
    Recorder recorder;
};

TEST_F(EditBoxTest, MaximumLengthCountsCharactersNotBytes) {
    struct Case {
        int max;
        std::string text;
        std::string kept;
    };
    // The limit counts code points: "a你b" cut to 2 keeps "a你", four bytes. Zero means no limit,
    // and a byte that is not valid UTF-8 counts as one character, so "\xff\xfe" cut to 1 keeps its
    // first byte.
    const Case cases[] = {
        {3, "你好世界", "你好世"},
        {7, "小绿", "小绿"},
        {2, "a你b", "a你"},
        {3, "😀😀😀😀", "😀😀😀"},
        {0, "不限长度的名字", "不限长度的名字"},
        {1, "\xff\xfe", "\xff"},
    };
    for (const Case& c : cases) {
        box->setMaxLength(c.max);
        box->setText(c.text);
        EXPECT_EQ(box->getText(), c.kept) << c.text;
    }
    EXPECT_EQ(Utf8::length("你好世界"), 4u);

    // Typing stops at the limit, and a lower limit cuts the text.
    box->setMaxLength(3);
    box->setText("");
    box->insertText("你好");
    // There is room for one more: 世 goes in and 界 is dropped.
    box->insertText("世界");
    EXPECT_EQ(box->getText(), "你好世");
    box->deleteBackward();
    EXPECT_EQ(box->getText(), "你好");
    box->setMaxLength(1);
    EXPECT_EQ(box->getText(), "你");
    // Typing and deleting report a change; setText and the cut made by setMaxLength(1) leave no
    // entry.
    EXPECT_EQ(recorder.events, (Events{"changed 你好", "changed 你好世", "changed 你好"}));
}

TEST_F(EditBoxTest, TapStartsEditingAndTheInputSourceFeedsIt) {
    std::vector<bool> hookCalls;
    EditBox::setInputSourceHook([&](EditBox* b, bool editing) {
        EXPECT_EQ(b, box);
        hookCalls.push_back(editing);
    });
    tap({250, 110});
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::getEditing(), box);

    box->setCompositionText("ni");
    // Composition is kept apart from the text until insertText replaces it, and it reports no
    // change.
    EXPECT_EQ(box->getText(), "");
    box->insertText("你");
    EXPECT_EQ(box->getCompositionText(), "");
    // The newline is not stored: it ends editing after 好 has gone in, giving "changed", "ended",
    // "return".
    box->insertText("好\n");
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(EditBox::getEditing(), nullptr);
    EXPECT_EQ(box->getText(), "你好");

    tap({250, 110});
    tap({500, 500}); // elsewhere: editing ends without a return
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(recorder.events,
              (Events{"began", "changed 你", "changed 你好", "ended", "return", "began", "ended"}));
    EXPECT_EQ(hookCalls, (std::vector<bool>{true, false, true, false}));

    // Leaving the screen ends editing too.
    box->beginEditing();
    box->removeFromParent();
    EXPECT_EQ(EditBox::getEditing(), nullptr);
}

// A form that closes when editing ends: the box goes with it while its delegate is being told,
// and the return (typed or from the return key) still reaches the delegate.
TEST_F(EditBoxTest, DelegateMayRemoveTheBoxWhenEditingEnds) {
    class Closer : public Recorder {
    public:
        void editBoxEditingDidEnd(EditBox* b) override {
            // Recorded first, because removing the box may destroy it; neither b nor field is used
            // afterwards.
            Recorder::editBoxEditingDidEnd(b);
            b->removeFromParent();
        }
    };
    for (bool typed : {true, false}) {
        Closer closer;
        EditBox* field = EditBox::create({100, 30}, nullptr);
        field->setDelegate(&closer);
        add(field);
        run(1); // only the scene holds it now
        field->beginEditing();
        typed ? field->insertText("好\n") : field->finishEditing();
        EXPECT_EQ(closer.events, typed ? (Events{"began", "changed 好", "ended", "return"})
                                       : (Events{"began", "ended", "return"}));
    }
}

TEST_F(EditBoxTest, BackgroundTakesTheBoxSizeAndTextIsDrawn) {
    EXPECT_EQ(background->getContentSize(), (Size{200, 40}));
    box->setContentSize({300, 50});
    EXPECT_EQ(background->getContentSize(), (Size{300, 50}));
    // Growing keeps the centre at (200, 100): 200 - 150 = 50 and 100 - 25 = 75.
    EXPECT_EQ(box->getWorldBox(), (Rect{50, 75, 300, 50}));
    run(1);
    box->removeAllChildren(); // the background may be cleared away; the box still resizes
    box->setContentSize({300, 50});

    // Counts the pixels with any alpha in the box's 300 x 50 area. A new canvas for each count
    // keeps earlier ink out.
    auto inked = [&] {
        Canvas canvas(640, 960);
        director().drawScene(canvas);
        int count = 0;
        for (float x = 50; x < 350; x += 1) {
            for (float y = 75; y < 125; y += 1) {
                count += canvas.pixelAt({x, y}).a > 0 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(inked(), 0);
    box->setPlaceHolder("请输入名字");
    box->setFontColor(Color3B::black());
    int placeholderInk = inked();
    EXPECT_GT(placeholderInk, 0);
    box->setText("小绿");
    EXPECT_GT(inked(), 0);

    // A focused box shows its caret: an empty one gets ink where it had none.
    box->setText("");
    box->setPlaceHolder("");
    box->beginEditing();
    EXPECT_GT(inked(), 0);
    box->endEditing();
    EXPECT_EQ(inked(), 0);
}

} // namespace
} // namespace pk

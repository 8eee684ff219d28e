/*
 * Runs short scripts against a small screen and compares the error text, which is empty when all
 * steps passed. Board supplies nodes in the states the steps tell apart: enabled, disabled,
 * hidden, with text and editable. run() parses and executes a script on the harness's runner, so
 * the steps act on the same node tree that the test then inspects. Presses collect in the board,
 * which shows whether a step really reached an item or was refused before touching it.
 */
#include "engine/app/NodeVerbs.h"

#include "engine/app/Application.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/app/TagPath.h"
#include "engine/base/Random.h"
#include "engine/io/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pk {
namespace {

// A screen for the steps: menu 5 holds item 6 (enabled, 100 x 80 at 200,300) and item 7
// (disabled); label 11/6 reuses the item's tag outside the menu; layer 8 is hidden and holds
// label 9; edit box 10 sits at 320,600.
class Board : public Layer {
public:
    static Board* create() {
        auto* board = new Board();
        board->init();
        board->autorelease();
        return board;
    }
    bool init() override {
        Layer::init();
        Menu* menu = Menu::create();
        // The call-back holds a plain pointer to the board, which works because the board is the
        // ancestor that keeps the item.
        MenuItem* item = MenuItem::create([this](Ref*) { presses.push_back("item 6"); });
        item->setContentSize({100, 80});
        // Item positions count from the middle of the 640 x 960 screen, so half the size is taken
        // off: -120 and -180 here come out at 200,300 on screen.
        item->setPosition(200 - 320, 300 - 480);
        menu->addChild(item, 0, 6);
        // This call-back is there to give a press away: if the disabled item were ever triggered,
        // "item 7" would turn up in presses.
        MenuItem* off = MenuItem::create([this](Ref*) { presses.push_back("item 7"); });
        off->setContentSize({100, 80});
        off->setEnabled(false);
        menu->addChild(off, 0, 7);
        addChild(menu, 0, 5);
        Node* box = Node::create();
        box->addChild(Label::create("你好", "SANS_SERIF", 20), 0, 6);
        addChild(box, 0, 11);
        Layer* hidden = Layer::create();
        hidden->setVisible(false);
        hidden->addChild(Label::create("secret", "SANS_SERIF", 20), 0, 9);
        addChild(hidden, 0, 8);
        EditBox* field = EditBox::create({300, 60}, nullptr);
        field->setPosition(320, 600);
        addChild(field, 0, 10);
        return true;
    }
    std::vector<std::string> presses;
};

// The screen the board gives way to.
class Room : public Layer {
public:
    // The class name matters: scene steps name a screen after its layer, here "Room", since the
    // scene around it is a plain Scene.
    static Room* create() {
        auto* room = new Room();
        room->init();
        room->autorelease();
        return room;
    }
};

class Game : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { switches.push_back("background"); }
    void applicationWillEnterForeground() override { switches.push_back("foreground"); }
    std::vector<std::string> switches;
};

class NodeVerbsTest : public test::HeadlessHarness {
protected:
    void SetUp() override {
        HeadlessHarness::SetUp();
        Scene* scene = Scene::create();
        m_board = Board::create();
        scene->addChild(m_board, 0, 1);
        Director::sharedDirector()->runWithScene(scene);
        // Gives the board a frame, so scripts begin on a screen that is already running.
        step();
    }
    // Runs the script; the error ("" when it ran through).
    std::string run(const std::string& text) {
        Script script;
        std::string error;
        // A script that does not parse is never run, and either failure leaves its message in
        // error. Each call builds a new Script, so line numbers in messages start again at 1,
        // while the verbs and the runner carry over from one call to the next.
        if (!script.parse(text, m_verbs, error) || !script.run(runner(), m_verbs, error)) {
            return error;
        }
        return "";
    }

    ScriptVerbs m_verbs;
    Board* m_board = nullptr;
};

TEST_F(NodeVerbsTest, TapTagPressesAMenuItemAtItsOwnCentre) {
    EXPECT_EQ(run("tap-tag 5/6\nhold-tag 6 0.5"), "");
    // "6" alone finds the item first (depth first), so both presses reach it.
    EXPECT_EQ(m_board->presses, (std::vector<std::string>{"item 6", "item 6"}));
    TagPath path;
    ASSERT_TRUE(TagPath::parse("5/6", path));
    Point at = TagPath::pressPoint(path.find());
    EXPECT_FLOAT_EQ(at.x, 200);
    EXPECT_FLOAT_EQ(at.y, 300);
}

TEST_F(NodeVerbsTest, PressTagKeepsTheFingerDownUntilRelease) {
    EXPECT_EQ(run("press-tag 5/6\nwait 0.5"), "");
    EXPECT_TRUE(m_board->presses.empty()) << "nothing is pressed before the finger lifts";
    // The refused step leaves the first finger where it was, so the release below still presses
    // item 6, and just once.
    EXPECT_EQ(run("press-tag 5/6"), "script:1: a finger is already down (release it first)");
    EXPECT_EQ(run("release"), "");
    EXPECT_EQ(m_board->presses, (std::vector<std::string>{"item 6"}));
    EXPECT_EQ(run("release"), "script:1: no finger is down (press-tag puts one down)");
    EXPECT_EQ(run("press-tag 5/7"), "script:1: node 5/7 is disabled");
}

TEST_F(NodeVerbsTest, FailingStepsSayWhyAtTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait 0\ntap-tag 5/42", "script:2: no node 5/42"},
        {"tap-tag 5/7", "script:1: node 5/7 is disabled"},
        {"tap-tag 8/9", "script:1: node 8/9 is hidden"},
        {"expect-tag 8/9", "script:1: expected 8/9 shown, got hidden"},
        {"expect-hidden 5/6", "script:1: expected 5/6 hidden, got shown"},
        {"expect-enabled 5/7", "script:1: expected 5/7 enabled, got disabled"},
        {"expect-disabled 5/6", "script:1: expected 5/6 disabled, got enabled"},
        {"expect-tag 77", "script:1: expected 77 shown, got no node"},
        {"expect-text 11/6 你好吗", "script:1: expected 11/6 to read '你好吗', got '你好'"},
        {"expect-text 5 x", "script:1: expected 5 to read 'x', got a node without text"},
        {"expect-scene Room", "script:1: expected scene Room, got Board"},
        {"expect-within 5/6 0 0 100 100",
         "script:1: expected 5/6 within the box, got its centre at 200.0 300.0"},
        {"expect-within 5/42 0 0 100 100", "script:1: expected 5/42 within the box, got no node"},
        {"type abc", "script:1: no edit box is being edited"},
        {"key return", "script:1: no edit box is being edited"},
        {"background", "script:1: no application is running"},
        {"expect-sound btn.mp3", "script:1: expected sound 'btn.mp3', got no sound"},
    };
    // Gives the expect-sound case a record to look in; nothing has been played, hence "got no
    // sound".
    AudioEngine::useRecordingBackend();
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), c.error) << c.script;
    }
    AudioEngine::end();
    EXPECT_TRUE(m_board->presses.empty());
}

TEST_F(NodeVerbsTest, ExpectMusicReadsTheTrackPlayingNow) {
    AudioEngine::useRecordingBackend();
    // The word "none" stands for no track, both as an argument and in the messages.
    EXPECT_EQ(run("expect-music none"), "");
    EXPECT_EQ(run("expect-music main.mp3"), "script:1: expected music 'main.mp3', got none");
    AudioEngine::sharedEngine()->playBackgroundMusic("main.mp3", true);
    EXPECT_EQ(run("expect-music main.mp3"), "");
    EXPECT_EQ(run("expect-music none"), "script:1: expected music 'none', got 'main.mp3'");
    AudioEngine::sharedEngine()->stopBackgroundMusic();
    EXPECT_EQ(run("expect-music none"), "");
    AudioEngine::end();
}

TEST_F(NodeVerbsTest, ChecksPassOnWhatTheScreenShows) {
    // Some checks look at less than one might expect: "expect-text 9" reads a label whose layer is
    // hidden, and "expect-enabled 11/6" accepts a label that is no menu item.
    EXPECT_EQ(run("expect-tag 5/6\nexpect-hidden 8/9\nexpect-enabled 5/6\nexpect-disabled 5/7\n"
                  "expect-enabled 11/6\nexpect-text 11/6 你好\nexpect-text 9 secret\nexpect-scene Board\n"
                  "expect-within 5/6 150 260 250 340"),
              "");
}

TEST_F(NodeVerbsTest, WaitingStepsRunFramesUntilTheScreenOrTheNodeIsThere) {
    // Label 9's layer is shown half a second in, and the board gives way to another screen later.
    m_board->scheduleOnce([this](float) { m_board->getChildByTag(8)->setVisible(true); }, "show", 0.5f);
    m_board->scheduleOnce(
        [](float) {
            Scene* next = Scene::create();
            next->addChild(Room::create());
            Director::sharedDirector()->replaceScene(next);
        },
        "leave", 1.0f);
    // Gives up after 0.2 s, before the layer is shown at 0.5 s. The frames it ran still count, so
    // the next wait starts from there.
    EXPECT_EQ(run("wait-tag 8/9 0.2"), "script:1: expected 8/9 shown within 0.2 s");
    // Five seconds is only the limit. The wait ends when the layer appears, around 0.5 s, so the
    // board, which leaves at 1.0 s, is still up.
    EXPECT_EQ(run("wait-tag 8/9 5\nexpect-scene Board"), "");
    // Either name satisfies the step, and the board matches already, so it must return without
    // waiting for Room.
    EXPECT_EQ(run("wait-scene Board|Room 5\nexpect-scene Board"), "");
    EXPECT_EQ(run("wait-scene Room 5"), "");
    EXPECT_EQ(run("wait-scene Board 0.1"), "script:1: expected scene Board within 0.1 s, got Room");
}

TEST_F(NodeVerbsTest, TypingGoesToTheBoxBeingEdited) {
    // The quotes keep the space inside one argument. Backspace turns "Grum bo" into "Grum b"
    // before the next character is added, and return ends the editing but leaves the text in
    // place.
    EXPECT_EQ(
        run("tap-tag 10\ntype \"Grum bo\"\nkey backspace\ntype 博\nexpect-text 10 \"Grum b博\"\nkey return"),
        "");
    auto* box = dynamic_cast<EditBox*>(m_board->getChildByTag(10));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getText(), "Grum b博");
}

TEST_F(NodeVerbsTest, RandomQueuesTheNextDraws) {
    // The two kinds of draw are queued separately, and each gives its values back in the order
    // they were written.
    EXPECT_EQ(run("random fractions 0.5 0.25\nrandom lrand 7 3"), "");
    EXPECT_FLOAT_EQ(Random::fraction(), 0.5f);
    EXPECT_FLOAT_EQ(Random::fraction(), 0.25f);
    EXPECT_EQ(Random::lrand48(), 7);
    EXPECT_EQ(Random::lrand48(), 3);
    EXPECT_EQ(Random::pendingLrand48(), 0u);
}

TEST_F(NodeVerbsTest, BackgroundAndForegroundRunTheApplicationsSequences) {
    Game game;
    // The application has to be launched first, because background calls before that are ignored.
    game.run();
    EXPECT_EQ(run("background\nforeground"), "");
    // Unlike enterForeground(), which ignores a call that has no background before it, the script
    // step reports it as an error.
    EXPECT_EQ(run("foreground"), "script:1: the application is already in the foreground");
    EXPECT_EQ(game.switches, (std::vector<std::string>{"background", "foreground"}));
}

TEST(TagPathTest, ParsesSlashSeparatedTags) {
    TagPath path;
    ASSERT_TRUE(TagPath::parse("63/50", path));
    EXPECT_EQ(path.tags(), (std::vector<int>{63, 50}));
    EXPECT_EQ(path.text(), "63/50");
    ASSERT_TRUE(TagPath::parse("-1", path));
    EXPECT_EQ(path.tags(), (std::vector<int>{-1}));
    // Each part must be a whole number that fits an int: empty parts, inner spaces and letters are
    // refused, and so is 99999999999, which is beyond 2147483647.
    for (const char* bad : {"", "/", "63/", "/50", "6 3", "a", "99999999999"}) {
        EXPECT_FALSE(TagPath::parse(bad, path)) << bad;
    }
}

} // namespace
} // namespace pk

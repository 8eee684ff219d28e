/*
 * Checks that input recorded as a text script names what was touched and replays to the same
 * result. The fixture puts a small layer with a menu and an edit box on screen, installs the
 * recorder and notes the frame count. Tests then send touches, text, keys or random draws and
 * compare the script's lines. One test parses a script back, runs its preamble and then its steps
 * on a new copy of the layer, and compares presses, frames and draws.
 */
#include "engine/app/ScriptRecorder.h"

#include "engine/app/Script.h"
#include "engine/app/ScriptVerbs.h"
#include "engine/app/TextInput.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pk {
namespace {

// Menu 5 holds item 6 (100 x 80 around 200,300); item 9 of menu 8 reuses no tag; an edit box 10
// at 320,700; the rest of the screen is empty floor.
class Counter : public Layer {
public:
    static Counter* create() {
        auto* layer = new Counter();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool init() override {
        Layer::init();
        Menu* menu = Menu::create();
        menu->setPosition(0, 0);
        MenuItem* item = MenuItem::create([this](Ref*) { ++presses; });
        item->setContentSize({100, 80});
        item->setPosition(200, 300);
        // With the layer's own tag 1, tags 5 and 6 make the path 1/5/6 that the expected lines
        // name, so a changed tag changes those lines.
        menu->addChild(item, 0, 6);
        addChild(menu, 0, 5);
        EditBox* field = EditBox::create({300, 60}, nullptr);
        field->setPosition(320, 700);
        addChild(field, 0, 10);
        return true;
    }
    int presses = 0;
};

// Drops the lines starting with "#" or "start-time" so that tests compare steps alone; any other
// line is kept in its order.
std::vector<std::string> bodyOf(const std::string& script) {
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("#") && !line.starts_with("start-time")) {
            lines.push_back(line);
        }
    }
    return lines;
}

class ScriptRecorderTest : public test::HeadlessHarness {
protected:
    void SetUp() override {
        HeadlessHarness::SetUp();
        Scene* scene = Scene::create();
        m_counter = Counter::create();
        scene->addChild(m_counter, 0, 1);
        Director::sharedDirector()->runWithScene(scene);
        // This frame runs before the recorder counts, so showing the scene is not part of the
        // recording.
        step();
        m_recorder.install();
        m_recorder.startCounting();
        // Read right after counting starts, so that a later count minus this one is the recorded
        // length in frames.
        m_startFrames = Director::sharedDirector()->getTotalFrames();
    }
    void TearDown() override {
        // The replay test has already uninstalled the recorder by now, so a second call must do no
        // harm.
        m_recorder.uninstall();
        HeadlessHarness::TearDown();
    }
    // The closing line is handed in here, which is why each expected list ends with it.
    std::vector<std::string> recorded() const {
        return bodyOf(m_recorder.script("", {"expect-scene Counter"}));
    }

    ScriptRecorder m_recorder{1700000000};
    Counter* m_counter = nullptr;
    unsigned m_startFrames = 0;
};

TEST_F(ScriptRecorderTest, TouchesBecomeTheStepsThatPressTheSameNodesAtTheSameFrames) {
    tap(210, 310);         // off the item's centre: still the item
    runFor(0.5);           // 30 frames
    hold({200, 300}, 1.0); // held: a hold of the same length
    tap(500, 100);         // nothing tagged there: the point itself
    drag({50, 50}, {300, 50}, 0.25);
    runner().touchBegan({100, 500}); // a stroke back and forth keeps its corners
    // One frame passes before each move, so the stroke lasts 4 frames: 4 / 60 = 0.066667 s. The
    // points at x 150 lie on the straight way and are left out, while the turn at x 200 stays.
    for (Point p : {Point{150, 500}, Point{200, 500}, Point{150, 500}, Point{100, 500}}) {
        step();
        runner().touchMoved(p);
    }
    runner().touchEnded({100, 500});
    step();
    // The layer's own tag leads every path, so a replay finds the node even where the screen
    // holds other nodes with its tag.
    EXPECT_EQ(recorded(), (std::vector<std::string>{"tap-tag 1/5/6", "wait 0.5", "hold-tag 1/5/6 1",
                                                    "tap 500 100", "drag-path 0.266667 50 50 300 50",
                                                    "drag-path 0.066667 100 500 200 500 100 500",
                                                    "expect-scene Counter"}));
    // The tap and the hold on the item press it; the tap at 500,100 and the two strokes miss it.
    EXPECT_EQ(m_counter->presses, 2);
}

TEST_F(ScriptRecorderTest, TheRecordedScriptReplaysToTheSameFramesDrawsAndPresses) {
    // Queued values make both draws known, so the script must carry exactly 0.25 and 7.
    Random::scriptFractions({0.25f});
    Random::scriptLrand48({7});
    tap(200, 300);
    runFor(1);
    float a = Random::fraction();
    long b = Random::lrand48();
    tap(200, 300);
    const unsigned frames = Director::sharedDirector()->getTotalFrames();
    const std::string text = m_recorder.script("a test", {});
    EXPECT_NE(text.find("random fractions 0.25\nrandom lrand 7\n"), std::string::npos) << text;

    // The same screen again: the replay presses twice and ends on the same frame count.
    m_recorder.uninstall();
    Scene* scene = Scene::create();
    Counter* again = Counter::create();
    scene->addChild(again, 0, 1);
    Director::sharedDirector()->replaceScene(scene);
    step();
    Script script;
    ScriptVerbs verbs;
    std::string error;
    ASSERT_TRUE(script.parse(text, verbs, error)) << error;
    // The preamble runs apart from the steps, so the two restored draws can be checked before the
    // steps play, and the frame count is read between the two.
    Script preamble = script.takePreamble();
    EXPECT_EQ(preamble.startTime(), 1700000000);
    ASSERT_TRUE(preamble.run(runner(), verbs, error)) << error;
    EXPECT_EQ(Random::fraction(), a);
    EXPECT_EQ(Random::lrand48(), b);
    const unsigned start = Director::sharedDirector()->getTotalFrames();
    ASSERT_TRUE(script.run(runner(), verbs, error)) << error;
    EXPECT_EQ(again->presses, 2);
    EXPECT_EQ(Director::sharedDirector()->getTotalFrames() - start, frames - m_startFrames);
}

TEST_F(ScriptRecorderTest, TextKeysTiltsAndHandedInStepsAreWritten) {
    tap(320, 700); // focuses the edit box
    TextInput::commit("格伦 博");
    // The single frame after the text and after the key adds no wait line to the script.
    step();
    TextInput::key(TextInput::Key::Return);
    step();
    m_recorder.addStep("answer 7 1", 1);
    m_recorder.clockMoved(-60);
    std::vector<std::string> lines = recorded();
    EXPECT_EQ(lines, (std::vector<std::string>{"tap-tag 1/10", "type \"格伦 博\"", "key return", "answer 7 1",
                                               "clock -60", "expect-scene Counter"}));
}

TEST(ScriptRecorderFormatTest, NumbersSecondsQuotesAndThinning) {
    for (unsigned frames : {1u, 7u, 59u, 61u, 3600u}) {
        double seconds = 0;
        // Seconds are written rounded, so reading them must round to the nearest frame: 7 frames
        // are 0.116667 s, which gives 7.00002 and must not become 8.
        ASSERT_TRUE(ScriptStep::parseNumber(ScriptRecorder::seconds(frames), seconds));
        EXPECT_EQ(ScriptSession::framesFor(seconds), frames) << ScriptRecorder::seconds(frames);
    }
    EXPECT_EQ(ScriptRecorder::number(2.5), "2.5");
    EXPECT_EQ(ScriptRecorder::number(3.0), "3");
    // A number that rounds to zero loses its sign too, so no "-0" is written.
    EXPECT_EQ(ScriptRecorder::number(-0.001), "0");
    EXPECT_EQ(ScriptRecorder::quote("abc"), "abc");
    EXPECT_EQ(ScriptRecorder::quote("a \"b\" #c"), "\"a \\\"b\\\" #c\"");
    EXPECT_EQ(ScriptRecorder::quote(""), "\"\"");
    // With a tolerance of 2, the point at 10,0.5 is only half a unit off the line and goes; the
    // corner at 20,0 stays, leaving 3 points.
    std::vector<Point> line = {{0, 0}, {10, 0.5f}, {20, 0}, {20, 30}};
    EXPECT_EQ(ScriptRecorder::thin(line, 2).size(), 3u);
}

} // namespace
} // namespace pk

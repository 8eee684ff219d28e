/*
 * Drives a Menu with simulated touches and checks which item gets selected, which gets activated
 * and which layer receives the touch. The fixture puts one item in a menu, and its callback counts
 * activations and keeps the sender, so a test only sends touches and reads those two fields. Later
 * tests cover callbacks that change or remove the menu while it is handling a touch, the
 * arithmetic of the alignment calls, and the picture a sprite item shows for its state.
 */
#include "engine/ui/Menu.h"

#include "engine/base/RefPtr.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "support/TouchScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pk {
namespace {

class MenuTest : public test::TouchScene {
protected:
    // A menu at the origin with one 80 x 40 item centred on (100, 100).
    void SetUp() override {
        TouchScene::SetUp();
        item = MenuItem::create([this](Ref* sender) {
            ++activations;
            lastSender = sender;
        });
        item->setContentSize({80, 40});
        item->setPosition(100, 100);
        menu = add(Menu::create(item));
        menu->setPosition(0, 0);
    }

    MenuItem* item = nullptr;
    Menu* menu = nullptr;
    int activations = 0;
    Ref* lastSender = nullptr;
};

constexpr Point kOn{100, 100};
// The item spans x 60 to 140 and y 80 to 120, so this point lies one point inside its top right
// corner. kOff is 60 points past the right edge.
constexpr Point kEdge{139, 119};
constexpr Point kOff{200, 100};

TEST_F(MenuTest, SelectionFollowsTheFinger) {
    enum Kind { Down, Move, Up };
    struct Step {
        Kind kind;
        Point at;
        // Checked right after its own step, so a wrong state in the middle of a gesture is caught
        // as well as one at its end.
        bool selectedAfter;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int activations;
    };
    const Case cases[] = {
        {"tap", {{Down, kOn, true}, {Up, kOn, false}}, 1},
        {"tap on the edge", {{Down, kEdge, true}, {Up, kEdge, false}}, 1},
        {"slide off and lift", {{Down, kOn, true}, {Move, kOff, false}, {Up, kOff, false}}, 0},
        {"slide off and back",
         {{Down, kOn, true}, {Move, kOff, false}, {Move, kEdge, true}, {Up, kOn, false}},
         1},
        {"begin off, lift on", {{Down, kOff, false}, {Move, kOn, false}, {Up, kOn, false}}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one item and one counter, so the count starts again for each.
        activations = 0;
        for (const Step& s : c.steps) {
            s.kind == Down ? down(s.at) : s.kind == Move ? move(s.at) : up(s.at);
            EXPECT_EQ(item->isSelected(), s.selectedAfter) << c.what;
        }
        EXPECT_EQ(activations, c.activations) << c.what;
        // Each case ends with a lift, after which the menu must have let go of the touch so that
        // the next case can begin a new one.
        EXPECT_FALSE(menu->isTrackingTouch()) << c.what;
    }
    EXPECT_EQ(lastSender, item);
}

TEST_F(MenuTest, DisabledHiddenOrCoveredItemsAreNotPressed) {
    item->setEnabled(false);
    tap(kOn);
    EXPECT_EQ(activations, 0);
    item->setEnabled(true);

    menu->setEnabled(false);
    tap(kOn);
    // The menu is enabled again before the scene is hidden, so each tap has a single reason to be
    // ignored. The check below covers both taps.
    menu->setEnabled(true);
    scene()->setVisible(false); // a hidden ancestor hides the menu
    tap(kOn);
    scene()->setVisible(true);
    EXPECT_EQ(activations, 0);

    // Of two overlapping items the one drawn on top is pressed.
    int topPresses = 0;
    MenuItem* top = MenuItem::create([&](Ref*) { ++topPresses; });
    top->setContentSize({20, 20});
    top->setPosition(100, 100);
    // The top item spans 90 to 110 both ways, so kOn lies on both items and goes to the higher
    // z-order, while kEdge lies on the larger one alone. That gives one press each.
    menu->addChild(top, 1);
    tap(kOn);
    tap(kEdge);
    EXPECT_EQ(topPresses, 1);
    EXPECT_EQ(activations, 1);
}

// Claims each touch it is offered by returning true and counts them, so began tells whether a
// touch got as far as this layer.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create(int priority) {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        layer->autorelease();
        return layer;
    }
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

TEST_F(MenuTest, ServedBeforeTheScreenBelowAndSwallowsWhatItClaims) {
    // Lower priorities are served first. -127 comes after the menu's default and -129, used below,
    // comes before it.
    RecordingLayer* screen = add(RecordingLayer::create(-127));
    tap(kOn);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(screen->began, 0);
    tap(kOff); // not on an item: the screen gets it
    EXPECT_EQ(screen->began, 1);

    // A modal layer ahead of the menu takes everything.
    RecordingLayer* modal = add(RecordingLayer::create(-129));
    tap(kOn);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(modal->began, 1);
    modal->removeFromParent();

    // With the modal layer gone, -126 moves the menu behind the screen layer. That layer now
    // claims the tap, so its count goes from 1 to 2 and the item is not pressed.
    menu->setTouchPriority(-126);
    tap(kOn);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(screen->began, 2);
}

class Target : public Ref {
public:
    void onPress(Ref* sender) { pressedBy = sender; }
    Ref* pressedBy = nullptr;
};

TEST_F(MenuTest, TargetSelectorsAndCallbacksMayTakeTheMenuAway) {
    Target target;
    // The selector replaces the callback given at creation, which is why activations stays at 0.
    item->setTarget(&target, menu_selector(Target::onPress));
    tap(kOn);
    EXPECT_EQ(target.pressedBy, item);
    EXPECT_EQ(activations, 0);

    // A toggle that swaps its own callback and still uses what it captured afterwards.
    std::vector<std::string> said;
    // Declared before it has a value because the two lambdas refer to each other. stop captures
    // play by reference and reads it only when called, after the assignment below.
    std::function<void(Ref*)> play;
    // Calling setCallback here replaces the function that is still running, so the item must keep
    // that one alive until it returns. Forty characters exceed the usual small-string buffer, so
    // word owns heap memory and reading it after the closure was destroyed would be a use after
    // free.
    std::function<void(Ref*)> stop = [&, word = std::string(40, 's')](Ref*) {
        item->setCallback(play);
        said.push_back(word);
    };
    play = [&, word = std::string(40, 'p')](Ref*) {
        item->setCallback(stop);
        said.push_back(word);
    };
    item->setCallback(play);
    tap(kOn);
    // The first tap runs play, which installs stop; the second runs stop, which installs play
    // again.
    tap(kOn);
    EXPECT_EQ(said, (std::vector<std::string>{std::string(40, 'p'), std::string(40, 's')}));

    // A button that closes its own screen.
    item->setCallback([this](Ref*) { menu->removeFromParent(); });
    // The menu leaves the scene in the middle of its own touch handling, so it has to stay alive
    // until that handling has finished.
    tap(kOn);
    EXPECT_EQ(menu->getParent(), nullptr);
}

TEST_F(MenuTest, CancelledTouchActivatesNothing) {
    down(kOn);
    EXPECT_EQ(menu->getSelectedItem(), item);
    menu->cancelTouch();
    EXPECT_FALSE(item->isSelected());
    // The cancelled touch is no longer tracked, so moving over the item must not select it again,
    // and lifting on it must not press it.
    move(kEdge);
    up(kOn);
    EXPECT_EQ(activations, 0);
    tap(kOn);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTest, AlignmentStacksItemsAroundTheOrigin) {
    Menu* column = Menu::create();
    const float heights[] = {40, 60, 20};
    for (float h : heights) {
        MenuItem* it = MenuItem::create();
        it->setContentSize({h * 2, h});
        column->addChild(it);
    }
    // The column is 40 + 60 + 20 plus two gaps of 10, 140 in all, so it starts at y 70. The first
    // centre is 70 - 20 = 50, the second 20 - 30 = -10 and the third -50 - 10 = -60.
    column->alignItemsVerticallyWithPadding(10);
    std::vector<MenuItem*> items = column->getItems();
    EXPECT_EQ(items[0]->getPosition(), (Point{0, 50}));
    EXPECT_EQ(items[1]->getPosition(), (Point{0, -10}));
    EXPECT_EQ(items[2]->getPosition(), (Point{0, -60}));

    // The widths 80, 120 and 40 plus two gaps make 260, so the row starts at x -130 and the first
    // centre is -130 + 40 = -90.
    column->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(items[0]->getPosition(), (Point{-90, 0}));
    EXPECT_EQ(items[1]->getPosition(), (Point{20, 0}));
    EXPECT_EQ(items[2]->getPosition(), (Point{110, 0}));
}

Node* picture(float w, float h) {
    Node* node = Node::create();
    node->setContentSize({w, h});
    return node;
}

TEST_F(MenuTest, SpriteItemShowsThePictureOfItsState) {
    Node* normal = picture(60, 30);
    Node* selected = picture(60, 30);
    Node* disabled = picture(60, 30);
    MenuItemSprite* button = MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(button->getContentSize(), (Size{60, 30}));
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), selected->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    button->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    // Unselected first, so that the disabled picture is the answer to the disabled state alone.
    button->unselected();
    button->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));

    // Without a picture for a state the normal one stands in.
    MenuItemSprite* plain = MenuItemSprite::create(picture(10, 10), nullptr);
    plain->selected();
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
    Node* replacement = picture(20, 20);
    // The item is still selected, so the new picture must replace the normal one at once, without
    // another call to selected().
    plain->setSelectedImage(replacement);
    EXPECT_TRUE(replacement->isVisible());
    EXPECT_FALSE(plain->getNormalImage()->isVisible());
    EXPECT_EQ(plain->getChildrenCount(), 2u);

    // Children cleared from outside, with nothing else holding them: the item still changes
    // state and takes new pictures.
    RefPtr<MenuItemSprite> keep(plain);
    // keep holds the parentless item while a frame passes and the autorelease pool drains. After
    // that its children are owned by the item alone, so clearing them destroys them and the item
    // must not use its old picture pointers.
    run(1);
    plain->removeAllChildren();
    plain->unselected();
    plain->setNormalImage(picture(30, 30));
    EXPECT_EQ(plain->getChildrenCount(), 1u);
    EXPECT_EQ(plain->getContentSize(), (Size{30, 30}));
}

} // namespace
} // namespace pk

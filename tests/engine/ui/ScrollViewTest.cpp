#include "engine/ui/ScrollView.h"

#include "engine/render/Canvas.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "support/TouchScene.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

// An item that a scroll can cancel, the way the game's long-press item does: cancelled, lifting
// the finger does nothing; the next press starts afresh.
class CancellableItem : public MenuItem {
public:
    static CancellableItem* create(std::function<void(Ref*)> callback) {
        auto* item = new CancellableItem();
        item->initWithCallback(std::move(callback));
        item->autorelease();
        return item;
    }
    void selected() override {
        MenuItem::selected();
        m_cancelled = false;
    }
    void activate() override {
        if (!m_cancelled) {
            MenuItem::activate();
        }
        m_cancelled = false;
    }
    void setTouchCancel() {
        unselected();
        m_cancelled = true;
    }

private:
    bool m_cancelled = false;
};

class CancellingDelegate : public ScrollViewDelegate {
public:
    explicit CancellingDelegate(Menu* menu) : m_menu(menu) {}
    void scrollViewDidScroll(ScrollView*) override {
        ++scrolls;
        for (MenuItem* item : m_menu->getItems()) {
            if (item->isSelected()) {
                static_cast<CancellableItem*>(item)->setTouchCancel();
                break;
            }
        }
    }
    int scrolls = 0;

private:
    Menu* m_menu;
};

// A vertical view of 200 x 300 at (100, 100) onto 200 x 900 of content, showing its top; a menu
// inside holds a 200 x 100 button at the top of the content (on screen: y 300 to 400).
class ScrollViewTest : public test::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        view = ScrollView::create({200, 300});
        view->setPosition(100, 100);
        view->setDirection(ScrollViewDirection::Vertical);
        view->setContentSize({200, 900});
        view->setTouchPriority(-130);
        button = CancellableItem::create([this](Ref*) { ++presses; });
        button->setContentSize({200, 100});
        button->setPosition(100, 850);
        menu = Menu::create(button);
        menu->setPosition(0, 0);
        menu->setTouchPriority(-129);
        view->addChild(menu);
        add(view);
        view->setContentOffset({0, view->minContainerOffset().y});
    }
    float offsetY() const { return view->getContentOffset().y; }

    ScrollView* view = nullptr;
    Menu* menu = nullptr;
    CancellableItem* button = nullptr;
    int presses = 0;
};

TEST_F(ScrollViewTest, DragMovesTheContentAndLetsThePressedItemBeCancelled) {
    EXPECT_EQ(menu->getParent(), view->getContainer());
    EXPECT_EQ(view->minContainerOffset(), (Point{0, -600}));
    CancellingDelegate delegate(menu);
    view->setDelegate(&delegate);

    down({200, 350});
    EXPECT_TRUE(button->isSelected()); // the view did not swallow the touch
    move({203, 355});                  // a jitter is not a drag
    EXPECT_EQ(delegate.scrolls, 0);
    EXPECT_TRUE(button->isSelected());

    move({260, 400});
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), (Point{0, -550})); // vertical only: x stays
    EXPECT_EQ(delegate.scrolls, 1);
    EXPECT_FALSE(button->isSelected());
    up({260, 400}); // still on the button, which moved with the finger
    EXPECT_EQ(presses, 0);

    run(120); // the flick glides on
    EXPECT_GT(offsetY(), -550);
    view->setContentOffset({0, -600});
    tap({200, 350});
    EXPECT_EQ(presses, 1);
}

TEST_F(ScrollViewTest, ReleasedContentGlidesAndComesBackWithinBounds) {
    // Pulled past the top and let go: it springs back.
    down({200, 200});
    move({200, 100});
    EXPECT_EQ(offsetY(), -700);
    up({200, 100});
    run(20);
    EXPECT_EQ(offsetY(), -600);

    // A flick keeps going after the finger leaves, then stops.
    down({200, 150});
    for (int y = 170; y <= 250; y += 20) {
        move({200, static_cast<float>(y)});
    }
    EXPECT_EQ(offsetY(), -500);
    up({200, 250});
    run(120);
    float rest = offsetY();
    EXPECT_GT(rest, -500);
    EXPECT_LE(rest, 0);
    run(10);
    EXPECT_EQ(offsetY(), rest);

    // Without bounce the edge holds while dragging.
    view->setBounceable(false);
    view->setContentOffset({0, -600});
    down({200, 300});
    move({200, 150});
    EXPECT_EQ(offsetY(), -600);
    up({200, 150});

    // Content shorter than the view rests at the top.
    view->setContentSize({200, 100});
    down({200, 300});
    move({200, 150});
    up({200, 150});
    run(20);
    EXPECT_EQ(offsetY(), 200);
}

TEST_F(ScrollViewTest, OutsideTheViewNothingIsPressedOrDrawn) {
    // A second button just below the view, scrolled out of sight.
    MenuItem* hidden = MenuItem::create([this](Ref*) { ++presses; });
    hidden->setContentSize({200, 100});
    hidden->setPosition(100, 500); // on screen: y -50 to 50
    menu->addChild(hidden);
    tap({200, 20});
    EXPECT_EQ(presses, 0);
    down({200, 50});
    EXPECT_FALSE(view->isDragging());
    move({200, 10});
    EXPECT_EQ(offsetY(), -600); // the view did not claim a touch that began outside it
    up({200, 10});

    struct Fill : Node {
        void draw(Canvas& canvas, const RenderState& state) override {
            canvas.fillRect(state.transform, Rect({0, 0}, getContentSize()), Color4B{255, 0, 0, 255});
        }
    };
    auto* fill = new Fill();
    fill->init();
    fill->setContentSize({200, 900});
    view->getContainer()->addChild(fill, -1);
    fill->release();

    Canvas canvas(640, 960);
    director().drawScene(canvas);
    EXPECT_EQ(canvas.clipDepth(), 0);
    EXPECT_EQ(canvas.pixelAt({200, 250}).r, 255); // inside the view
    EXPECT_EQ(canvas.pixelAt({200, 50}).a, 0);    // content below the view
    EXPECT_EQ(canvas.pixelAt({200, 450}).a, 0);   // content above it

    view->setClippingToBounds(false);
    director().drawScene(canvas);
    EXPECT_EQ(canvas.pixelAt({200, 50}).r, 255);
}

// Children given to the view live in its container, and taking them away goes there too: the
// container and the clip survive clearing the view.
TEST_F(ScrollViewTest, RemovingChildrenEmptiesTheContainerAndKeepsTheView) {
    Node* container = view->getContainer();
    Node* extra = Node::create();
    view->addChild(extra);
    view->removeChild(extra);
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(container->getChildrenCount(), 1u);

    view->removeAllChildren(); // the menu goes with the content
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_EQ(view->getContainer(), container);
    EXPECT_EQ(container->getParent(), view);
    view->removeChild(container);
    EXPECT_EQ(container->getParent(), view);

    view->addChild(Node::create());
    view->setContentOffset({0, -300});
    EXPECT_EQ(container->getPosition(), (Point{0, -300}));
    Canvas canvas(640, 960);
    director().drawScene(canvas);
    EXPECT_EQ(canvas.clipDepth(), 0);
}

} // namespace
} // namespace pk

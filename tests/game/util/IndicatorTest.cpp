/*
 * Checks the Indicator overlay: its hold on touches, the square behind its content, its message,
 * scale and turning image, and the ring picture made by createSpinnner. Content drives the layout:
 * setting or removing the image or message resizes the square or takes it away. Most layout tests
 * inspect an indicator without adding it to the scene, while the touch and animation tests add it
 * first. Picture tests read pixels straight from the textures.
 */
#include "game/util/Indicator.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/HeadlessHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using pk::Point;
using pk::Size;

class IndicatorTest : public pk::test::HeadlessHarness {
protected:
    void SetUp() override {
        HeadlessHarness::SetUp();
        scene = pk::Scene::create();
        pk::Director::sharedDirector()->runWithScene(scene);
        step();
    }

    // A null image or message leaves that part out. The spinner made with 50 measures 100 by 100,
    // the basis of the sizes expected below.
    static Indicator* make(bool withImage, const char* message) {
        return Indicator::create(withImage ? Indicator::createSpinnner(50) : nullptr, message,
                                 {0, 0, 0, 127});
    }
    // Also checks that the base is square, so every caller tests that too. The indicator must have
    // some content, because without any there is no base sprite.
    static float side(const Indicator* indicator) {
        const Size& size = indicator->getBaseSprite()->getContentSize();
        EXPECT_EQ(size.width, size.height);
        return size.width;
    }

    pk::Scene* scene = nullptr;
};

TEST_F(IndicatorTest, SwallowsEveryTouchWhileShown) {
    int taps = 0;
    pk::MenuItem* item = pk::MenuItem::create([&](pk::Ref*) { ++taps; });
    item->setContentSize({200, 100});
    pk::Menu* menu = pk::Menu::create(item);
    scene->addChild(menu);
    Point onItem = pk::HeadlessRunner::worldCenter(item);

    Indicator* indicator = make(true, nullptr);
    // Added first: the touch order comes from the priority, not from the drawing order.
    scene->addChild(indicator, -5);
    // Neither a tap on the button nor a long hold elsewhere may get through to the menu.
    tap(onItem);
    hold({10, 10}, 0.5);
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(item->isSelected());

    indicator->removeFromParent();
    // Leaving the scene must also end the registration with the touch dispatcher; otherwise the
    // next tap would still be swallowed.
    EXPECT_FALSE(pk::Director::sharedDirector()->getTouchDispatcher()->hasDelegate(indicator));
    tap(onItem);
    EXPECT_EQ(taps, 1);
}

TEST_F(IndicatorTest, BaseSquareFollowsTheLargerContent) {
    Indicator* none = make(false, nullptr);
    EXPECT_EQ(none->getBaseSprite(), nullptr);
    EXPECT_EQ(none->getChildrenCount(), 0u);

    Indicator* text = make(false, "正在下载 12%");
    const Size& label = text->getMessageLabel()->getContentSize();
    // The expected side below uses the label's width, which holds only while the text is wider
    // than it is tall.
    ASSERT_GT(label.width, label.height);
    EXPECT_FLOAT_EQ(side(text), label.width + 20);
    EXPECT_EQ(text->getMessageLabel()->getFontName(), "SANS_SERIF");
    EXPECT_EQ(text->getMessageLabel()->getFontSize(), 18);

    Indicator* spinner = make(true, "1%");
    // The 100-point ring is the larger content here, and a margin of 20 in total makes 120.
    EXPECT_FLOAT_EQ(side(spinner), 120);

    for (Indicator* indicator : {text, spinner}) {
        pk::Scale9Sprite* base = indicator->getBaseSprite();
        // Drawn below the image and the label, which share its centre in the middle of the 640 by
        // 960 screen.
        EXPECT_EQ(base->getZOrder(), -1);
        EXPECT_EQ(base->getColor(), (pk::Color3B{0, 0, 0}));
        EXPECT_EQ(base->getOpacity(), 160);
        EXPECT_EQ(base->getPosition(), (Point{320, 480}));
        EXPECT_EQ(indicator->getMessageLabel()->getPosition(), (Point{320, 480}));
    }
    EXPECT_EQ(spinner->getImage()->getPosition(), (Point{320, 480}));
    EXPECT_EQ(spinner->getImage()->getAnchorPoint(), (Point{0.5f, 0.5f}));

    // Taking the only content away takes the square too.
    spinner->setImage(nullptr);
    // With the ring gone, the label is the largest content left and sets the side.
    EXPECT_FLOAT_EQ(side(spinner), spinner->getMessageLabel()->getContentSize().width + 20);
    make(true, nullptr)->setImage(nullptr);
    Indicator* emptied = make(true, nullptr);
    emptied->setImage(nullptr);
    EXPECT_EQ(emptied->getBaseSprite(), nullptr);
    EXPECT_EQ(emptied->getChildrenCount(), 0u);
}

TEST_F(IndicatorTest, BaseTextureIsARoundedSquare) {
    Indicator* indicator = make(true, nullptr);
    pk::Texture2D* texture = indicator->getBaseSprite()->getSpriteFrame()->getTexture();
    ASSERT_EQ(texture->getContentSize(), (Size{120, 120}));
    const pk::Image& image = texture->getImage();
    // Corner radius 10: the very corners are cut away, the edges and the middle are filled.
    for (auto [x, y] : {std::pair{0, 0}, {119, 0}, {0, 119}, {119, 119}, {1, 1}}) {
        EXPECT_EQ(image.pixel(x, y).a, 0) << x << "," << y;
    }
    // With a corner arc centred at (10, 10), pixel (5, 5) is about 7 away and filled, while (1, 1)
    // is nearly 13 away and cut. The picture is plain white because the dark colour comes from the
    // sprite's tint.
    for (auto [x, y] : {std::pair{60, 0}, {0, 60}, {119, 60}, {60, 119}, {60, 60}, {5, 5}}) {
        EXPECT_EQ(image.pixel(x, y), (pk::Color4B{255, 255, 255, 255})) << x << "," << y;
    }
}

TEST_F(IndicatorTest, MessagesReplaceEachOtherAndNullChangesNothing) {
    Indicator* indicator = make(true, "1%");
    pk::Label* first = indicator->getMessageLabel();
    indicator->setMessage(nullptr);
    EXPECT_EQ(indicator->getMessageLabel(), first);
    indicator->setMessage(std::string("99%"));
    EXPECT_EQ(indicator->getMessageLabel()->getString(), "99%");
    // Base, image and one label.
    EXPECT_EQ(indicator->getChildrenCount(), 3u);
}

TEST_F(IndicatorTest, ScaleAppliesToContentAndSquare) {
    Indicator* indicator = make(true, "1%");
    indicator->setIndicatorScale(0.5f);
    EXPECT_EQ(indicator->getIndicatorScale(), 0.5f);
    EXPECT_EQ(indicator->getImage()->getScale(), 0.5f);
    EXPECT_EQ(indicator->getMessageLabel()->getScale(), 0.5f);
    // Only the content is scaled, not the margin: 100 * 0.5 + 20 = 70.
    EXPECT_FLOAT_EQ(side(indicator), 70);
    // A message set later takes the scale too.
    indicator->setMessage("2%");
    EXPECT_EQ(indicator->getMessageLabel()->getScale(), 0.5f);
}

TEST_F(IndicatorTest, ImageTurnsThreeDegreesEveryTenthOfASecond) {
    Indicator* indicator = make(true, nullptr);
    scene->addChild(indicator);
    // Setting the image starts the turn at once.
    EXPECT_FLOAT_EQ(indicator->getImage()->getRotation(), 3);
    runFor(1.0);
    // Ten ticks of 3 degrees in one second, on top of the 3 from the start. The further 0.05
    // seconds end before the next tick, so the angle stays put.
    EXPECT_NEAR(indicator->getImage()->getRotation(), 33, 1e-3);
    runFor(0.05);
    EXPECT_NEAR(indicator->getImage()->getRotation(), 33, 1e-3);

    // Keeps the sprite alive after its removal so that its angle can still be read.
    pk::RefPtr<pk::Sprite> old(indicator->getImage());
    indicator->setImage(nullptr);
    runFor(0.5);
    // Removing the image must also stop the timer, and the old sprite keeps its last angle.
    EXPECT_FALSE(indicator->isScheduled(schedule_selector(Indicator::startAnimation)));
    EXPECT_NEAR(old->getRotation(), 33, 1e-3);
}

TEST_F(IndicatorTest, FileNameFormLoadsTheImage) {
    pk::Image picture = pk::Image::create(40, 30);
    // Stored in the cache under this name, the picture is found without a file on disk.
    pk::TextureCache::sharedTextureCache()->addImage(picture, "indicator_test_image.png");
    Indicator* indicator = Indicator::create("indicator_test_image.png", nullptr, {10, 20, 30, 40});
    ASSERT_NE(indicator->getImage(), nullptr);
    EXPECT_EQ(indicator->getImage()->getContentSize(), (Size{40, 30}));
    // The longer side counts: 40 + 20 = 60.
    EXPECT_FLOAT_EQ(side(indicator), 60);
    EXPECT_EQ(indicator->getColor4B(), (pk::Color4B{10, 20, 30, 40}));
    EXPECT_EQ(indicator->getContentSize(), (Size{640, 960}));
    // The cast selects the file name overload, since create also accepts a sprite pointer.
    EXPECT_EQ(Indicator::create(static_cast<const char*>(nullptr), "x", {})->getImage(), nullptr);
}

// Alpha of the ring picture at an angle (degrees counter-clockwise from the right) and radius
// from its centre, y up as the ring was drawn.
int ringAlpha(const pk::Sprite* ring, float degrees, float radius) {
    // Image rows run downwards, so the sine is subtracted. In a 100-pixel picture, 90 degrees at
    // radius 10 reads pixel (50, 40).
    const pk::Image& image = ring->getTexture()->getImage();
    float c = float(image.width()) / 2;
    float rad = degrees * std::numbers::pi_v<float> / 180;
    return image.pixel(int(c + radius * std::cos(rad)), int(c - radius * std::sin(rad))).a;
}

TEST_F(IndicatorTest, SpinnerIsARingOfRisingOpacity) {
    constexpr float d = 50;
    pk::Sprite* ring = Indicator::createSpinnner(d);
    ASSERT_EQ(ring->getContentSize(), (Size{100, 100}));
    // Halfway between the inner edge at 2d/3 and the outer edge at d, about 41.7 for d = 50, so
    // samples stay clear of both edges.
    constexpr float mid = 5 * d / 6;
    EXPECT_EQ(ringAlpha(ring, 0, 0), 0) << "centre";
    EXPECT_EQ(ringAlpha(ring, 180, 2 * d / 3 - 4), 0) << "inside the inner edge";
    // Taken on the diagonal because radius 52 along an axis would fall outside the 100-pixel
    // picture.
    EXPECT_EQ(ringAlpha(ring, 45, d + 2), 0) << "outside the outer edge";
    // Opacity rises counter-clockwise from the right, so just below that axis lies the most opaque
    // end and just above it the faintest.
    EXPECT_EQ(ringAlpha(ring, -4, mid), 255) << "just after the last bar";
    EXPECT_GE(ringAlpha(ring, 180, mid), 250) << "half way round";
    int first = ringAlpha(ring, 4, mid);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 80) << "faint at the first bar";
    int previous = first;
    for (float degrees : {20.0f, 45.0f, 90.0f}) {
        int alpha = ringAlpha(ring, degrees, mid);
        EXPECT_GT(alpha, previous) << degrees;
        previous = alpha;
    }
}

TEST_F(IndicatorTest, SpinnerPictureIsSharedPerSize) {
    pk::Sprite* a = Indicator::createSpinnner(50);
    pk::Sprite* b = Indicator::createSpinnner(50);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    pk::Sprite* big = Indicator::createSpinnner(80);
    EXPECT_NE(big->getTexture(), a->getTexture());
    EXPECT_EQ(big->getContentSize(), (Size{160, 160}));

    // A purge drops the shared picture; the next call draws it again.
    a = b = big = nullptr;
    // Clearing the pointers frees nothing. Draining the pool releases the sprites that hold the
    // textures, and only then does the cache see those textures as unused; the purge has to come
    // after it.
    pk::AutoreleasePool::main().drain();
    pk::TextureCache::sharedTextureCache()->removeUnusedTextures();
    pk::Sprite* again = Indicator::createSpinnner(50);
    EXPECT_EQ(ringAlpha(again, -4, 40), 255);

    // Size zero still returns a sprite, but one without a texture.
    EXPECT_EQ(Indicator::createSpinnner(0)->getTexture(), nullptr);
}

} // namespace

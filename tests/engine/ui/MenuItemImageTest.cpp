/*
 * Builds image menu items from files and sprite frames, then checks their size, which picture
 * shows in which state, and what a tap does. The fixture writes two 30 x 20 PNGs into a temporary
 * resource root and points the shared FileUtils at it, so names like btn.png resolve through the
 * search path. FileUtils and the texture cache are process-wide, so the search paths and textures
 * are cleared after the test.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/LogCapture.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/Menu.h"
#include "support/TempDir.h"
#include "support/TouchScene.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace pk {
namespace {

class MenuItemImageTest : public test::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        std::filesystem::create_directories(root.file("Common"));
        Image::create(30, 20).savePng(root.file("Common/btn.png"));
        Image::create(30, 20).savePng(root.file("Common/btn_on.png"));
        FileUtils::sharedFileUtils()->setResourceRoot(root.path());
        FileUtils::sharedFileUtils()->setSearchPaths({"Common"});
    }
    void TearDown() override {
        FileUtils::sharedFileUtils()->setSearchPaths({});
        TextureCache::sharedTextureCache()->removeAllTextures();
        TouchScene::TearDown();
    }
    test::TempDir root;
};

TEST_F(MenuItemImageTest, PicturesFromFilesAndFrames) {
    int presses = 0;
    MenuItemImage* item = MenuItemImage::create("btn.png", "btn_on.png", [&](Ref*) { ++presses; });
    EXPECT_EQ(item->getContentSize(), (Size{30, 20}));
    ASSERT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    Menu* menu = add(Menu::create(item));
    menu->setPosition(0, 0);
    item->setPosition(100, 100);
    // The item is 30 x 20 and centred on (100, 100), so it spans x 85 to 115 and y 90 to 110, with
    // this point inside.
    tap({110, 105});
    EXPECT_EQ(presses, 1);

    Texture2D* texture = TextureCache::sharedTextureCache()->addImage("btn.png");
    // There was no disabled picture until now; this one is a 10 x 10 piece of the normal texture.
    item->setDisabledSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 10, 10)));
    item->setEnabled(false);
    EXPECT_TRUE(item->getDisabledImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());

    // A missing picture leaves an empty item, not a failure.
    LogCapture log;
    MenuItemImage* missing = MenuItemImage::create("none.png", "");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), (Size{0, 0}));
    EXPECT_EQ(missing->getSelectedImage(), nullptr);
}

} // namespace
} // namespace pk

/*
 * Writes small sprite sheets, each a property list plus a picture, loads them through the shared
 * SpriteFrameCache and checks which frames can then be found by name. The first tests cover
 * reading: the key sets of several list formats, how the picture is located, and how bad input is
 * skipped. The later ones cover lifetime, where a frame or sheet goes or stays depending on
 * explicit removal, on whether a sprite still uses it, and on the screen during which it was asked
 * for. Those tests drain the autorelease pool before removing, so that temporary references do not
 * count as use.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/LogCapture.h"
#include "engine/scene/Sprite.h"
#include "support/SceneResources.h"

#include <gtest/gtest.h>

namespace pk {
namespace {

using test::kRed;

// Wraps the body in a complete XML property list. The body lands directly inside the top-level
// dict, so it must be a run of key and value pairs such as "frames" and "metadata".
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" +
           body + "</dict></plist>\n";
}

// Format 2, as packers write it: one plain frame, one rotated and trimmed.
const char* const kFormat2Frames = "<key>frames</key><dict>"
                                   "<key>gr_walk_01_1.png</key><dict>"
                                   "<key>frame</key><string>{{2,2},{30,20}}</string>"
                                   "<key>offset</key><string>{0,0}</string>"
                                   "<key>rotated</key><false/>"
                                   "<key>sourceColorRect</key><string>{{0,0},{30,20}}</string>"
                                   "<key>sourceSize</key><string>{30,20}</string></dict>"
                                   "<key>gr_walk_02_1.png</key><dict>"
                                   "<key>frame</key><string>{{34,2},{24,16}}</string>"
                                   "<key>offset</key><string>{-2,3}</string>"
                                   "<key>rotated</key><true/>"
                                   "<key>sourceColorRect</key><string>{{1,1},{24,16}}</string>"
                                   "<key>sourceSize</key><string>{30,28}</string></dict>"
                                   "</dict>";

class SpriteFrameCacheTest : public test::SceneResources {
protected:
    // The cache is shared by the whole process, so the exact counts checked below (3 and 0) hold
    // only when a test starts with it empty.
    SpriteFrameCache& cache() { return *SpriteFrameCache::sharedSpriteFrameCache(); }
    // Every sheet picture is 64 by 64, so a frame rectangle must end at or before 64 in both
    // directions to fit.
    void writeSheetPicture(const std::string& name) { writePicture(name, solid(64, 64, kRed)); }
};

TEST_F(SpriteFrameCacheTest, ReadsFormatTwoFramesWithRotationAndTrim) {
    // The picture's name differs from the list's on purpose: there is no gr_walk.png, so loading
    // can succeed only by following textureFileName.
    write("gr_walk.plist", plist(std::string(kFormat2Frames) +
                                 "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                                 "<key>textureFileName</key><string>gr_walk_sheet.png</string></dict>"));
    writeSheetPicture("gr_walk_sheet.png");
    ASSERT_TRUE(cache().addSpriteFramesWithFile("gr_walk.plist"));

    SpriteFrame* plain = cache().spriteFrameByName("gr_walk_01_1.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(2, 2, 30, 20));
    EXPECT_FALSE(plain->isRotated());
    EXPECT_EQ(plain->getOriginalSize(), (Size{30, 20}));

    SpriteFrame* rotated = cache().spriteFrameByName("gr_walk_02_1.png");
    ASSERT_NE(rotated, nullptr);
    // The rectangle comes back as written, 24 by 16, with width and height not swapped for the
    // rotation. The trimmed size stays separate from the original 30 by 28, and the offset is kept
    // with its sign.
    EXPECT_EQ(rotated->getRect(), Rect(34, 2, 24, 16));
    EXPECT_TRUE(rotated->isRotated());
    EXPECT_EQ(rotated->getOffset(), (Point{-2, 3}));
    EXPECT_EQ(rotated->getOriginalSize(), (Size{30, 28}));
    // Both frames must point to the same texture object, not to two loads of one picture.
    EXPECT_EQ(rotated->getTexture(), plain->getTexture());
    EXPECT_EQ(rotated->getTexture()->getPixelsWide(), 64);
}

TEST_F(SpriteFrameCacheTest, ReadsFormatThreeAndFormatZeroKeys) {
    // Format 3 has its own key names and may list aliases for a frame. Its metadata names no
    // picture here, so f3.png is found from the list's name.
    write("f3.plist", plist("<key>frames</key><dict><key>a.png</key><dict>"
                            "<key>aliases</key><array><string>alias.png</string></array>"
                            "<key>spriteOffset</key><string>{1,-1}</string>"
                            "<key>spriteSize</key><string>{10,12}</string>"
                            "<key>spriteSourceSize</key><string>{14,16}</string>"
                            "<key>textureRect</key><string>{{4,6},{10,12}}</string>"
                            "<key>textureRotated</key><true/></dict></dict>"
                            "<key>metadata</key><dict><key>format</key><integer>3</integer></dict>"));
    writeSheetPicture("f3.png");
    // This list has no metadata at all, so nothing states its format. Its rectangle, offset and
    // size are spread over single numbers, and originalWidth is negative to test that the sign is
    // dropped.
    write("f0.plist", plist("<key>frames</key><dict><key>b.png</key><dict>"
                            "<key>x</key><real>1</real><key>y</key><real>2</real>"
                            "<key>width</key><real>8</real><key>height</key><real>9</real>"
                            "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>0</real>"
                            "<key>originalWidth</key><real>-10</real><key>originalHeight</key><real>11</real>"
                            "</dict></dict>"));
    writeSheetPicture("f0.png");
    ASSERT_TRUE(cache().addSpriteFramesWithFile("f3.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("f0.plist"));

    SpriteFrame* a = cache().spriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), Rect(4, 6, 10, 12));
    EXPECT_TRUE(a->isRotated());
    EXPECT_EQ(a->getOffset(), (Point{1, -1}));
    EXPECT_EQ(a->getOriginalSize(), (Size{14, 16}));
    // An alias leads to the very same frame object, not to an equal copy.
    EXPECT_EQ(cache().spriteFrameByName("alias.png"), a);

    SpriteFrame* b = cache().spriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(1, 2, 8, 9));
    EXPECT_EQ(b->getOffset(), (Point{0.5f, 0}));
    // The width written as -10 is read as 10.
    EXPECT_EQ(b->getOriginalSize(), (Size{10, 11}));
}

TEST_F(SpriteFrameCacheTest, FindsPictureBesideSheetInSearchFolder) {
    // No metadata: the picture is the list's name with .png, in the list's own folder.
    write("Main/anim/gr_walk.plist", plist(kFormat2Frames));
    writeSheetPicture("Main/anim/gr_walk.png");
    // With the folder as a search path, the bare list name is enough to find the list; the picture
    // must then be taken from that same folder.
    FileUtils::sharedFileUtils()->setSearchPaths({"Main/anim"});
    ASSERT_TRUE(cache().addSpriteFramesWithFile("gr_walk.plist"));
    ASSERT_TRUE(cache().hasSpriteFrame("gr_walk_02_1.png"));
    // The path is searched for the ending instead of compared whole, because the folders before
    // "Main" depend on where the test files are written.
    EXPECT_NE(
        cache().spriteFrameByName("gr_walk_02_1.png")->getTexture()->getPath().find("Main/anim/gr_walk.png"),
        std::string::npos);
}

TEST_F(SpriteFrameCacheTest, BadSheetsAndFramesAreReportedAndSkipped) {
    LogCapture log;
    EXPECT_FALSE(cache().addSpriteFramesWithFile("missing.plist"));
    // The frames are valid, but no nopicture.png is written, so the sheet as a whole must fail.
    write("nopicture.plist", plist(kFormat2Frames));
    EXPECT_FALSE(cache().addSpriteFramesWithFile("nopicture.plist"));
    write("noframes.plist", plist("<key>metadata</key><dict/>"));
    EXPECT_FALSE(cache().addSpriteFramesWithFile("noframes.plist"));

    // One good frame among three bad ones. The good one gives only its rectangle, so offset,
    // rotation and source size are optional. The others reach past the picture (60 + 8 = 68, over
    // 64), lack the size half of the rectangle, or are a string where a dict belongs.
    write("partly.plist",
          plist("<key>frames</key><dict>"
                "<key>good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
                "<key>outside.png</key><dict><key>frame</key><string>{{60,60},{8,8}}</string></dict>"
                "<key>garbled.png</key><dict><key>frame</key><string>{{0,0}}</string></dict>"
                "<key>notadict.png</key><string>x</string>"
                "</dict>"));
    writeSheetPicture("partly.png");
    // Bad frames do not fail the sheet: the call still returns true and keeps what it could read.
    EXPECT_TRUE(cache().addSpriteFramesWithFile("partly.plist"));
    EXPECT_TRUE(cache().hasSpriteFrame("good.png"));
    for (const char* name : {"outside.png", "garbled.png", "notadict.png"}) {
        EXPECT_FALSE(cache().hasSpriteFrame(name)) << name;
    }
    EXPECT_EQ(cache().spriteFrameByName("nosuch.png"), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(SpriteFrameCacheTest, RemovingASheetDropsOnlyItsFramesAndAllowsReadding) {
    write("gr_walk.plist", plist(kFormat2Frames));
    writeSheetPicture("gr_walk.png");
    write("other.plist", plist("<key>frames</key><dict><key>other.png</key><dict>"
                               "<key>frame</key><string>{{0,0},{8,8}}</string></dict></dict>"));
    writeSheetPicture("other.png");
    ASSERT_TRUE(cache().addSpriteFramesWithFile("gr_walk.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("other.plist"));
    // Two frames from gr_walk and one from other.
    EXPECT_EQ(cache().count(), 3u);

    cache().removeSpriteFramesFromFile("gr_walk.plist");
    EXPECT_FALSE(cache().hasSpriteFrame("gr_walk_01_1.png"));
    EXPECT_TRUE(cache().hasSpriteFrame("other.png"));
    // Removal must also forget that the list was loaded. If the cache still took it as present,
    // this call could return true without bringing the frames back, which the next check would
    // catch.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("gr_walk.plist"));
    EXPECT_TRUE(cache().hasSpriteFrame("gr_walk_01_1.png"));
}

TEST_F(SpriteFrameCacheTest, UnusedFramesAndTexturesGoWhileShownOnesStay) {
    write("gr_walk.plist", plist(kFormat2Frames));
    writeSheetPicture("gr_walk.png");
    ASSERT_TRUE(cache().addSpriteFramesWithFile("gr_walk.plist"));
    // The sprite is the one lasting user of the first frame; nothing uses the second. Draining the
    // pool lets go of references left over from loading and creating, which would otherwise make
    // both frames look used.
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("gr_walk_01_1.png");
    AutoreleasePool::main().drain();

    cache().removeUnusedSpriteFrames();
    EXPECT_FALSE(cache().hasSpriteFrame("gr_walk_02_1.png"));
    EXPECT_TRUE(cache().hasSpriteFrame("gr_walk_01_1.png"));
    TextureCache::sharedTextureCache()->removeUnusedTextures();
    // The sprite still shows a frame of this texture, so the texture must outlive the sweep as
    // well.
    EXPECT_NE(TextureCache::sharedTextureCache()->textureForKey("gr_walk.png"), nullptr);

    sprite.reset();
    // Frames are swept before textures, so that no cached frame still refers to the texture when
    // unused textures are dropped.
    cache().removeUnusedSpriteFrames();
    TextureCache::sharedTextureCache()->removeUnusedTextures();
    EXPECT_EQ(cache().count(), 0u);
    EXPECT_EQ(TextureCache::sharedTextureCache()->textureForKey("gr_walk.png"), nullptr);
}

// At a screen change, sheets only earlier screens asked for go when none of their frames is held;
// the new screen's sheets (asked for before the change) and sheets with a frame shown stay.
TEST_F(SpriteFrameCacheTest, SheetsOfEarlierScreensGoWhenNothingHoldsThem) {
    // Three sheets with one frame each, named after the sheet: "old" gives old_01_1.png.
    for (const char* name : {"old", "shown", "next"}) {
        write(std::string(name) + ".plist",
              plist(std::string("<key>frames</key><dict><key>") + name +
                    "_01_1.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict></dict>"));
        writeSheetPicture(std::string(name) + ".png");
    }
    ASSERT_TRUE(cache().addSpriteFramesWithFile("old.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("shown.plist"));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("shown_01_1.png");
    AutoreleasePool::main().drain();
    // From here on, "old" and "shown" belong to an earlier screen, while "next", loaded after this
    // call, counts as asked for by the new one.
    cache().beginScreen();
    // The next screen is made, then shown.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("next.plist"));
    // The sweep comes before the second beginScreen. The other way round, "next" would already
    // count as an earlier screen's sheet and, with no sprite showing it, could be dropped just
    // before it is needed.
    cache().removeUnusedSheetsOfEarlierScreens();
    cache().beginScreen();
    EXPECT_FALSE(cache().hasSpriteFrame("old_01_1.png"));
    EXPECT_TRUE(cache().hasSpriteFrame("shown_01_1.png"));
    EXPECT_TRUE(cache().hasSpriteFrame("next_01_1.png"));
    // Asked for again, a sheet that went is read again.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("old.plist"));
    EXPECT_TRUE(cache().hasSpriteFrame("old_01_1.png"));
    // No sprite uses "old" this time either, but it was asked for after the latest beginScreen, so
    // the sweep must leave it.
    cache().removeUnusedSheetsOfEarlierScreens();
    EXPECT_TRUE(cache().hasSpriteFrame("old_01_1.png"));
}

} // namespace
} // namespace pk

#pragma once

// Drawing-node tests: a fresh director, a temporary folder that is the only resource folder,
// empty texture and frame caches, and helpers to write pictures and probe canvases.
// Header-only: the including test links engine_core.

#include "engine/io/FileUtils.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "support/CleanDirector.h"
#include "support/Colors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace pk::test {

class SceneResources : public CleanDirector {
protected:
    void SetUp() override {
        CleanDirector::SetUp();
        m_oldRoot = FileUtils::sharedFileUtils()->getResourceRoot();
        m_oldWritable = FileUtils::sharedFileUtils()->getWritablePath();
        FileUtils::sharedFileUtils()->setResourceRoot(m_dir.path());
        FileUtils::sharedFileUtils()->setSearchPaths({});
        FileUtils::sharedFileUtils()->setWritablePath(m_dir.path());
        FileUtils::sharedFileUtils()->purgeCachedEntries();
        purgeCaches();
    }
    void TearDown() override {
        purgeCaches();
        FileUtils::sharedFileUtils()->setResourceRoot(m_oldRoot);
        FileUtils::sharedFileUtils()->setWritablePath(m_oldWritable);
        FileUtils::sharedFileUtils()->purgeCachedEntries();
        CleanDirector::TearDown();
    }
    static void purgeCaches() {
        SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        TextureCache::sharedTextureCache()->removeAllTextures();
    }

    const TempDir& dir() const { return m_dir; }
    std::string write(const std::string& name, const std::string& contents) const {
        std::string path = m_dir.write(name, contents);
        FileUtils::sharedFileUtils()->purgeCachedEntries();
        return path;
    }
    // Saves a picture under the resource folder (PNG or JPEG by the name's extension).
    void writePicture(const std::string& name, const Image& image) const {
        bool jpeg = name.size() > 4 && name.substr(name.size() - 4) == ".jpg";
        write(name, jpeg ? image.encodeJpeg(95) : image.encodePng());
    }
    static Image solid(int w, int h, Color4B color) {
        Image image = Image::create(w, h);
        image.fill(color);
        return image;
    }

private:
    TempDir m_dir;
    std::string m_oldRoot;
    std::string m_oldWritable;
};

} // namespace pk::test

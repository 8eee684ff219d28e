#pragma once

// What a screen benchmark runs on: the generated art set with the game's search paths, a fresh
// data folder with a seeded store, a pinned clock and a seeded random source. Everything is put
// back when it goes. Header-only; the benchmarks include it.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/app/GameApp.h"
#include "game/store/ModelInitializer.h"
#include "game/store/SQLiteWrapper.h"

#include <cstdint>
#include <filesystem>
#include <string>

#ifndef PEBBLEKIN_BENCH_RESOURCES
#define PEBBLEKIN_BENCH_RESOURCES "resources"
#endif

class ScreenBenchStore {
public:
    ScreenBenchStore(const std::string& folder, std::int64_t now, std::uint64_t seed) {
        pk::TextLayout::warmUp();
        m_dir = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
        files->setResourceRoot(std::filesystem::absolute(PEBBLEKIN_BENCH_RESOURCES).string() + "/");
        files->setWritablePath(m_dir.string() + "/");
        GameApp::initSearchPaths();
        SQLiteWrapper::sharedInstance()->setDatabasePath((m_dir / "bench.db").string());
        pk::Clock::pin(now);
        pk::Random::seedUniform(seed);
        pk::Director::sharedDirector()->purge();
        ModelInitializer::initialize();
    }
    ~ScreenBenchStore() {
        pk::Director::sharedDirector()->purge();
        pk::AutoreleasePool::main().drain();
        pk::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        pk::TextureCache::sharedTextureCache()->removeAllTextures();
        pk::Random::reset();
        pk::Clock::unpin();
        std::filesystem::remove_all(m_dir);
    }
    ScreenBenchStore(const ScreenBenchStore&) = delete;
    ScreenBenchStore& operator=(const ScreenBenchStore&) = delete;

private:
    std::filesystem::path m_dir;
};

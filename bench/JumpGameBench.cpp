// The jump game's costs: world steps without drawing (the physics, generation and collisions of
// a whole run), one drawn frame of the run, and the frames of a whole run with the art set as it
// climbs through the background's bands.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "game/app/GameApp.h"
#include "game/jump/GameLayer.h"
#include "game/jump/JumpWorld.h"
#include "game/store/SQLiteWrapper.h"
#include "tests/support/JumpSteering.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

pk::Size benchSize(const std::string& picture) {
    if (picture.rfind("game_grumbo", 0) == 0)
        return {80, 100};
    if (picture.rfind("game_foothing", 0) == 0)
        return {120, 30};
    return {60, 60};
}

// 10,000 frames of a steered climb; a death starts a new run, as the player's next game would.
void BM_JumpWorld10000Steps(benchmark::State& state) {
    pk::Random::reset();
    pk::Random::srand48(19);
    long frames = 0;
    for (auto _ : state) {
        JumpWorld world(benchSize);
        world.startGame();
        for (int i = 0; i < 10000; ++i) {
            if (world.isDead())
                world.startGame();
            world.tilt(pk::test::steerTilt(world));
            benchmark::DoNotOptimize(world.step(1.0f / 60));
        }
        frames += 10000;
        benchmark::DoNotOptimize(world.distance());
    }
    state.counters["frames"] = static_cast<double>(frames);
    pk::Random::reset();
}
BENCHMARK(BM_JumpWorld10000Steps)->Unit(benchmark::kMillisecond);

// A soft-edged blob at the art set's size: the usual shape of an emoji picture.
pk::Image blob(int w, int h, pk::Color4B color) {
    pk::Image image = pk::Image::create(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f - w / 2.0f) / (w / 2.0f);
            float dy = (y + 0.5f - h / 2.0f) / (h / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1) {
                color.a = static_cast<unsigned char>(255 * std::min(1.0f, (1 - d) * 5));
                image.setPixel(x, y, color);
            }
        }
    }
    return image;
}

pk::Image backdrop(int shade) {
    pk::Image image = pk::Image::create(640, 960, true);
    image.fill({static_cast<unsigned char>(60 + shade), 130, 210, 255});
    return image;
}

// Every picture of a run, made in memory under its file name.
void addRunPictures() {
    pk::TextureCache* cache = pk::TextureCache::sharedTextureCache();
    char name[64];
    for (int i = 1; i <= 12; ++i) {
        std::snprintf(name, sizeof name, "game_background_%02d.png", i);
        cache->addImage(backdrop(i * 8), name);
    }
    for (int i : {1, 2, 3, 4, 5, 6, 9}) {
        std::snprintf(name, sizeof name, "game_foothing%d.png", i);
        cache->addImage(blob(130, 34, {120, 170, 60, 255}), name);
    }
    for (int e = 1; e <= 4; ++e) {
        for (int f = 1; f <= 2; ++f) {
            std::snprintf(name, sizeof name, "game_enemy%d_%d.png", e, f);
            cache->addImage(blob(72, 72, {200, 60, 60, 255}), name);
        }
    }
    for (const char* grumbo : {"game_grumbo1.png", "game_grumbo2.png", "game_grumbo4.png",
                               "game_grumbo_manto1.png", "game_grumbo_manto2.png"})
        cache->addImage(blob(110, 130, {230, 180, 140, 255}), grumbo);
    cache->addImage(blob(52, 52, {240, 200, 0, 255}), "game_coin.png");
    cache->addImage(blob(64, 64, {200, 40, 40, 255}), "game_item1.png");
    cache->addImage(blob(64, 64, {230, 230, 230, 255}), "game_jump.png");
    pk::Image top = pk::Image::create(640, 100, true);
    top.fill({250, 250, 250, 255});
    cache->addImage(top, "game_top.png");
    cache->addImage(blob(64, 64, {90, 160, 230, 255}), "game_pause.png");
    cache->addImage(blob(64, 64, {60, 120, 200, 255}), "game_pause_selected.png");
}

// One drawn frame of a run: both backgrounds, ten platforms, a trap, the coin, two enemies, an
// item, Grumbo, the top bar and the two labels.
void BM_JumpRunFrame(benchmark::State& state) {
    pk::TextLayout::warmUp();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "pebblekin-jump-bench";
    std::filesystem::create_directories(dir);
    SQLiteWrapper::sharedInstance()->setDatabasePath((dir / "bench.db").string());
    pk::Clock::pin(1'700'000'000);
    pk::Director* director = pk::Director::sharedDirector();
    director->purge();
    // The art set generated beside this program when there is one, else stand-ins in memory.
    std::filesystem::path art =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "resources";
    bool realArt = std::filesystem::exists(art / "Game/GameMain/game_grumbo2.png");
    if (realArt) {
        pk::FileUtils::sharedFileUtils()->setResourceRoot(art.string() + "/");
        GameApp::initSearchPaths();
    } else {
        addRunPictures();
    }
    state.SetLabel(realArt ? "art set" : "stand-in pictures");

    pk::Scene* scene = GameLayer::scene();
    auto* layer = static_cast<GameLayer*>(scene->getChildren().front());
    director->runWithScene(scene);
    director->mainLoop(0);
    layer->unscheduleAllSelectors();
    JumpWorld& world = layer->world();
    world.trap(world.trapKind()).visible = true;
    world.trap(world.trapKind()).position = {420.3f, 700.6f};
    world.coin().visible = true;
    world.coin().position = {150.5f, 620.2f};
    for (int kind : {0, 1}) {
        world.enemy(kind).visible = true;
        world.enemy(kind).position = {200.0f + 260 * kind, 380.4f + 200 * kind};
    }
    world.item(world.itemKind()).visible = true;
    world.item(world.itemKind()).position = {530.7f, 250.1f};
    // One world step shows the arrangement; the frame is then drawn over and over.
    layer->step(1.0f / 60);
    layer->unscheduleAllSelectors();

    pk::Canvas canvas(640, 960);
    for (auto _ : state) {
        canvas.clear({0, 0, 0, 255});
        director->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
    if (const char* shot = std::getenv("PEBBLEKIN_BENCH_SHOT"))
        canvas.savePng(shot);
    director->purge();
    pk::AutoreleasePool::main().drain();
    pk::TextureCache::sharedTextureCache()->removeAllTextures();
    pk::Clock::unpin();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_JumpRunFrame)->Unit(benchmark::kMillisecond);

// A run from the start to past 10,000 m with the generated art set, on a canvas of the design
// size or a phone's: every frame is the frame loop's whole step (timers, actions, the main
// queue, the drawing), in wall time, and frames are paced at 60 a second as on a phone, so work
// handed to other threads has the time a real run gives it. The player never misses: a fall
// below 150 points bounces, and enemies are kept hidden. Counters: the worst frame of the run
// (the first, which opens the screen, apart), the worst frame that showed a band's new picture,
// the mean, the frames over 16.7 ms, and the most the texture cache held.
void BM_JumpRunAcrossBands(benchmark::State& state, int width, int height) {
#ifndef PEBBLEKIN_BENCH_RESOURCES
    state.SkipWithError("built without the art set");
    return;
#else
    namespace fs = std::filesystem;
    using Clock = std::chrono::steady_clock;
    const fs::path dir = fs::temp_directory_path() / "pebblekin-jump-bands-bench";
    fs::remove_all(dir);
    fs::create_directories(dir);
    pk::FileUtils::sharedFileUtils()->setResourceRoot(fs::absolute(PEBBLEKIN_BENCH_RESOURCES).string() + "/");
    GameApp::initSearchPaths();
    SQLiteWrapper::sharedInstance()->setDatabasePath((dir / "bench.db").string());
    pk::TextLayout::warmUp();
    pk::Clock::pin(1'700'000'000);
    pk::Director* director = pk::Director::sharedDirector();
    pk::TextureCache* textures = pk::TextureCache::sharedTextureCache();

    double worst = 0, worstBand = 0, sum = 0, heldMax = 0;
    long frames = 0, over = 0, bandFrames = 0;
    for (auto _ : state) {
        director->purge();
        textures->removeAllTextures();
        pk::Random::reset();
        pk::Random::srand48(19);
        pk::Canvas canvas(width, height);
        canvas.setDesignSize({640, 960});
        // Pictures kept scaled for a larger screen count toward the budget: a host scales it.
        textures->setByteBudget(pk::TextureCache::budgetForScale(canvas.scale()));
        // The window's canvas is there before any screen opens.
        director->setSurface(&canvas);
        pk::Scene* scene = GameLayer::scene();
        auto* layer = static_cast<GameLayer*>(scene->getChildren().front());
        director->runWithScene(scene);
        director->mainLoop(0);
        JumpWorld& world = layer->world();
        const auto runBegin = Clock::now();
        auto tick = runBegin;
        while (world.distance() <= 10500 && !world.isDead()) {
            world.enemy(world.enemyKind()).visible = false;
            world.tilt(pk::test::steerTilt(world));
            if (world.velocity().y < 0 && world.position().y < 150)
                world.jumpWithRetry(false);
            const std::string shownA = layer->getBackgroundAName();
            const std::string shownB = layer->getBackgroundBName();
            const auto begin = Clock::now();
            director->mainLoop(1.0f / 60);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            ++frames;
            sum += ms;
            worst = std::max(worst, ms);
            over += ms > 1000.0 / 60;
            if (shownA != layer->getBackgroundAName() || shownB != layer->getBackgroundBName()) {
                ++bandFrames;
                worstBand = std::max(worstBand, ms);
            }
            heldMax = std::max(heldMax, static_cast<double>(textures->bytesHeld()) / (1 << 20));
            tick += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(tick);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - runBegin).count());
        if (world.isDead())
            state.SkipWithError("the run ended before 10,500 m");
        director->setSurface(nullptr);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["picture_changes"] = static_cast<double>(bandFrames);
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_change_ms"] = worstBand;
    state.counters["mean_frame_ms"] = frames ? sum / static_cast<double>(frames) : 0;
    state.counters["frames_over_16ms"] = static_cast<double>(over);
    state.counters["textures_max_MB"] = heldMax;
    director->purge();
    pk::AutoreleasePool::main().drain();
    textures->removeAllTextures();
    textures->setByteBudget(pk::TextureCache::kDefaultByteBudget);
    pk::Clock::unpin();
    pk::Random::reset();
    fs::remove_all(dir);
#endif
}
BENCHMARK_CAPTURE(BM_JumpRunAcrossBands, 640x960, 640, 960)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JumpRunAcrossBands, 1080x1920, 1080, 1920)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

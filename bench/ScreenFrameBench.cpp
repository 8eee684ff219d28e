// Every screen of the start table, frame by frame, on the design-sized canvas and on two phone
// screens: the update step (timers, actions, the store reads and writes they make) and the
// drawing of the frame, timed apart in processor time. The counters give the busiest frame of
// each (its maximum over the run, the first frame apart) next to the mean; the README's
// performance table is made from them.
//
//   build/bench/ScreenFrameBench --benchmark_counters_tabular=true

#include "apps/pebblekin/StartScreens.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/app/GameApp.h"
#include "game/store/DatabaseFile.h"
#include "game/store/SQLiteWrapper.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <time.h>

#ifndef PEBBLEKIN_BENCH_RESOURCES
#define PEBBLEKIN_BENCH_RESOURCES "resources"
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The frame's own processor time: a shared machine's preemptions stay out of the busiest frame.
// The store's writes wait for the disk outside it; the wall time of the frames is the benchmark's
// Time column.
double threadMillis() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

constexpr std::int64_t kNow = 1'700'000'000;
// 2.5 s of frames: shorter than the splash's 3 s, so each screen is timed as itself.
constexpr int kFrames = 150;

// A player well into the game, so every button and menu of a screen is free.
constexpr const char* kPlayer = "UPDATE UserModel SET tutorial = 1000, exp = 800, coin = 5000, stomach = 40, "
                                "heartCount = 5 WHERE ID = 1;";

// The canvas the frames are drawn on: the design size, and two phones' screens the design is
// scaled up to (show-all).
struct DeviceSize {
    const char* name;
    int width, height;
};
constexpr DeviceSize kSizes[] = {{"640x960", 640, 960}, {"1080x1920", 1080, 1920}, {"1440x2560", 1440, 2560}};

void BM_ScreenFrame(benchmark::State& state, const app::StartScreen* screen, DeviceSize size) {
    const fs::path dir = fs::temp_directory_path() / ("pebblekin-screen-bench-" + std::string(screen->name));
    fs::remove_all(dir);
    fs::create_directories(dir);
    pk::FileUtils* files = pk::FileUtils::sharedFileUtils();
    files->setResourceRoot(fs::absolute(PEBBLEKIN_BENCH_RESOURCES).string() + "/");
    files->setWritablePath(dir.string() + "/");
    pk::UserDefault::purge();
    GameApp::initSearchPaths();
    SQLiteWrapper::sharedInstance()->setDatabasePath((dir / GameApp::kDatabaseFileName).string());
    pk::AudioEngine::useRecordingBackend();
    pk::Clock::pin(kNow);
    pk::Random::seedUniform(25);
    pk::TextLayout::warmUp();
    pk::Director* director = pk::Director::sharedDirector();
    director->purge();

    std::string error;
    pk::Scene* scene = nullptr;
    if (GameApp::seedOnFirstLaunch() &&
        DatabaseFile::runScript((dir / GameApp::kDatabaseFileName).string(), kPlayer, error)) {
        scene = app::StartScreens::start(
            *screen, app::StartScreen::Args(static_cast<std::size_t>(screen->minArgs), 1), "", error);
    }
    if (!scene) {
        state.SkipWithError(("the screen could not be made: " + error).c_str());
        return;
    }
    director->runWithScene(scene);
    director->mainLoop(0);

    pk::Canvas canvas(size.width, size.height);
    canvas.setDesignSize({640, 960});
    double updateMax = 0, updateSum = 0, drawMax = 0, drawSum = 0, firstDraw = -1;
    for (auto _ : state) {
        const auto begin = Clock::now();
        const double t0 = threadMillis();
        director->mainLoop(1.0f / 60);
        const double t1 = threadMillis();
        canvas.clear({0, 0, 0, 255});
        director->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
        const double t2 = threadMillis();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
        // The first frame reads the screen's pictures from disk; it is counted on its own.
        if (firstDraw < 0) {
            firstDraw = t2 - t1;
        } else {
            drawMax = std::max(drawMax, t2 - t1);
        }
        updateMax = std::max(updateMax, t1 - t0);
        updateSum += t1 - t0;
        drawSum += t2 - t1;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["first_draw_ms"] = firstDraw;
    state.counters["draw_max_ms"] = drawMax;
    state.counters["draw_mean_ms"] = drawSum / frames;
    state.counters["update_max_ms"] = updateMax;
    state.counters["update_mean_ms"] = updateSum / frames;

    director->purge();
    pk::AutoreleasePool::main().drain();
    pk::SpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    pk::TextureCache::sharedTextureCache()->removeAllTextures();
    pk::Clock::unpin();
    fs::remove_all(dir);
}

} // namespace

// The start table is another file's static: it is read here, once every static is made.
int main(int argc, char** argv) {
    for (const app::StartScreen& screen : app::StartScreens::all()) {
        for (const DeviceSize& size : kSizes) {
            benchmark::RegisterBenchmark(
                (std::string("BM_ScreenFrame/") + screen.name + "/" + size.name).c_str(),
                [&screen, size](benchmark::State& state) { BM_ScreenFrame(state, &screen, size); })
                ->Iterations(kFrames)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

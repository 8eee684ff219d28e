// The cost of the busy overlay's ring spinner: drawn (the first indicator of a size), handed out
// again from the shared picture (every later one), a whole overlay as a screen shows it, and the
// same 1000 bars drawn with plain Cairo for reference.
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "game/util/Indicator.h"
#include "game/util/IndicatorHelper.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr float kSize = IndicatorHelper::kSpinnerSize;

void dropSharedPictures() {
    pk::AutoreleasePool::main().drain();
    pk::TextureCache::sharedTextureCache()->removeAllTextures();
}

void BM_SpinnerDrawn(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        dropSharedPictures();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Indicator::createSpinnner(kSize));
    }
    dropSharedPictures();
}
BENCHMARK(BM_SpinnerDrawn)->Unit(benchmark::kMillisecond);

void BM_SpinnerShared(benchmark::State& state) {
    Indicator::createSpinnner(kSize);
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Indicator::createSpinnner(kSize));
        if (++made % 1000 == 0) {
            state.PauseTiming();
            pk::AutoreleasePool::main().drain();
            state.ResumeTiming();
        }
    }
    dropSharedPictures();
}
BENCHMARK(BM_SpinnerShared)->Unit(benchmark::kMicrosecond);

// What a screen's showIndicator builds once the pictures are shared: spinner, layer, base square.
// Each overlay is let go before the next, as a screen does.
void BM_IndicatorShared(benchmark::State& state) {
    Indicator::create(Indicator::createSpinnner(kSize), nullptr, IndicatorHelper::kDimColor);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Indicator::create(Indicator::createSpinnner(kSize), nullptr, IndicatorHelper::kDimColor));
        // A frame step: the pool lets the overlay go and the scheduler forgets its timer.
        state.PauseTiming();
        pk::Director::sharedDirector()->mainLoop(0);
        state.ResumeTiming();
    }
    dropSharedPictures();
}
BENCHMARK(BM_IndicatorShared)->Unit(benchmark::kMicrosecond);

// The same picture as a straightforward Cairo program would draw it.
void BM_SpinnerPlainCairo(benchmark::State& state) {
    const double d = kSize;
    for (auto _ : state) {
        cairo_surface_t* bar = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(d), int(d / 20));
        cairo_t* cb = cairo_create(bar);
        cairo_set_source_rgba(cb, 1, 1, 1, 1);
        cairo_rectangle(cb, 2 * d / 3, 0, d / 3, d / 20);
        cairo_fill(cb);
        cairo_destroy(cb);

        cairo_surface_t* ring = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(2 * d), int(2 * d));
        cairo_t* cr = cairo_create(ring);
        for (int i = 0; i < 1000; ++i) {
            cairo_save(cr);
            cairo_translate(cr, d, d);
            // Counter-clockwise on screen is a negative angle in Cairo's y-down space.
            cairo_rotate(cr, -0.36 * i * std::numbers::pi / 180);
            cairo_translate(cr, 0, -int(d / 20) / 2.0);
            cairo_set_source_surface(cr, bar, 0, 0);
            cairo_paint_with_alpha(cr, std::min(255, int((i + 10) * 0.255)) / 255.0);
            cairo_restore(cr);
        }
        cairo_destroy(cr);
        cairo_surface_flush(ring);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(ring));
        cairo_surface_destroy(ring);
        cairo_surface_destroy(bar);
    }
}
BENCHMARK(BM_SpinnerPlainCairo)->Unit(benchmark::kMillisecond);

} // namespace

// The very first spinner of the process (cold caches) is timed once here.
int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
    Indicator::createSpinnner(kSize);
    auto drawn = std::chrono::steady_clock::now();
    Indicator::createSpinnner(kSize);
    auto shared = std::chrono::steady_clock::now();
    std::printf("first createSpinnner(%g) of the process: %.2f ms, the next one: %.4f ms\n", kSize,
                std::chrono::duration<double, std::milli>(drawn - start).count(),
                std::chrono::duration<double, std::milli>(shared - drawn).count());
    dropSharedPictures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

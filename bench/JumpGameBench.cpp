// The jump game's costs: world steps without drawing (the physics, generation and collisions of
// a whole run), and one drawn frame of the run.

#include "engine/base/Random.h"
#include "game/jump/JumpWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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
            float target = world.position().x;
            float best = 1e9f;
            for (int p = 0; p < JumpWorld::kPlatformCount; ++p) {
                const JumpWorld::Object& o = world.platform(p);
                float dy = o.position.y - world.position().y;
                if (o.visible && dy > -150 && dy < best) {
                    best = dy;
                    target = o.position.x;
                }
            }
            world.tilt(std::clamp((target - world.position().x) / 200, -1.0f, 1.0f));
            benchmark::DoNotOptimize(world.step(1.0f / 60));
        }
        frames += 10000;
        benchmark::DoNotOptimize(world.distance());
    }
    state.counters["frames"] = static_cast<double>(frames);
    pk::Random::reset();
}
BENCHMARK(BM_JumpWorld10000Steps)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

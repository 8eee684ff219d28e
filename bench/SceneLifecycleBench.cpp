// Build, enter and tear down a screen of N animated nodes (each with a running action and a
// timer), at two sizes in one run: the cost should grow in proportion to N.

#include "engine/action/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

pk::Scene* buildScene(int nodes) {
    pk::Scene* scene = pk::Scene::create();
    pk::Layer* layer = pk::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
        pk::Node* node = pk::Node::create();
        node->setPosition(float(i % 640), float(i % 960));
        auto* loop = pk::Sequence::create(pk::MoveBy::create(0.5f, {10, 0}), pk::DelayTime::create(0.1f),
                                          pk::MoveBy::create(0.5f, {-10, 0}), nullptr);
        node->runAction(pk::RepeatForever::create(loop));
        node->schedule([](float) {}, "tick", 1.0f);
        layer->addChild(node);
    }
    return scene;
}

// Out of line so that an instruction count per call can be read off a callgrind profile, where
// wall time on a loaded machine is too noisy.
[[gnu::noinline]] void buildEnterTearDown(int nodes) {
    pk::Director* director = pk::Director::sharedDirector();
    director->runWithScene(buildScene(nodes));
    director->mainLoop(1.0f / 60);
    director->mainLoop(1.0f / 60);
    director->replaceScene(pk::Scene::create());
    director->mainLoop(1.0f / 60);
    pk::AutoreleasePool::main().drain();
}

void BM_BuildEnterTearDown(benchmark::State& state) {
    pk::Director* director = pk::Director::sharedDirector();
    director->purge();
    const int nodes = int(state.range(0));
    for (auto _ : state) {
        buildEnterTearDown(nodes);
    }
    state.counters["nodes"] = double(nodes);
    director->purge();
}
BENCHMARK(BM_BuildEnterTearDown)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Cost of one frame step without drawing: a scene of 200 nodes with 50 running actions and a
// few timers, as a busy screen of the game has.

#include "engine/action/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 200;
constexpr int kActions = 50;
constexpr int kTimers = 10;

pk::Scene* buildScene() {
    pk::Scene* scene = pk::Scene::create();
    pk::Layer* layer = pk::Layer::create();
    scene->addChild(layer);
    // Nodes in groups of ten under one parent each, like sprites under a screen's containers.
    pk::Node* group = nullptr;
    for (int i = 0; i < kNodes - 2; ++i) {
        pk::Node* node = pk::Node::create();
        node->setContentSize({32, 32});
        node->setPosition(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 90);
        if (i % 10 == 0) {
            group = node;
            layer->addChild(node, i % 3);
        } else {
            group->addChild(node, i % 4);
        }
        if (i < kActions) {
            auto* loop = pk::Sequence::create(pk::MoveBy::create(0.5f, {10, 0}),
                                              pk::RotateBy::create(0.25f, 30), pk::DelayTime::create(0.1f),
                                              pk::MoveBy::create(0.5f, {-10, 0}), nullptr);
            node->runAction(pk::RepeatForever::create(loop));
        }
        if (i < kTimers) {
            node->schedule([](float) {}, "tick", 1.0f);
        }
    }
    return scene;
}

void BM_SceneUpdateStep(benchmark::State& state) {
    pk::Director* director = pk::Director::sharedDirector();
    director->purge();
    director->runWithScene(buildScene());
    director->mainLoop(0);
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    state.counters["nodes"] = kNodes;
    state.counters["actions"] = kActions;
    director->purge();
    pk::AutoreleasePool::main().drain();
}
BENCHMARK(BM_SceneUpdateStep);

} // namespace

BENCHMARK_MAIN();

// The busiest frames of the cleaning and growth shows: the evolution show while its effect plays
// over the half-faded backdrop (with the friend and Grumbo behind), and a bath mid-scrub in a room
// with twenty trash pieces and the cockroach. One drawn frame each.

#include "bench/ScreenBenchStore.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/care/CareStore.h"
#include "game/care/MainLayer.h"
#include "game/store/LevelModel.h"
#include "game/store/UserModel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr std::int64_t kNow = 1'700'000'000;
constexpr float kFrame = 1.0f / 60;

class ShowRoom {
public:
    ShowRoom(const std::function<void(UserModel&)>& change, int entry)
        : m_store("pebblekin-growth-bench", kNow, 16) {
        std::unique_ptr<UserModel> user = UserModel::loadPlayer();
        user->setTutorial(1000);
        user->setStomach(60);
        user->setEatTime(static_cast<time_t>(kNow));
        change(*user);
        UserModel::storePlayer(*user);

        pk::Scene* scene = MainLayer::scene(entry);
        m_room = static_cast<MainLayer*>(scene->getChildren().front());
        pk::Director::sharedDirector()->runWithScene(scene);
        pk::Director::sharedDirector()->mainLoop(0);
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            pk::Director::sharedDirector()->mainLoop(kFrame);
        }
    }
    MainLayer* room() const { return m_room; }

private:
    ScreenBenchStore m_store;
    MainLayer* m_room = nullptr;
};

void drawLoop(benchmark::State& state, const char* shotVariable) {
    pk::Canvas canvas(640, 960);
    for (auto _ : state) {
        canvas.clear({0, 0, 0, 255});
        pk::Director::sharedDirector()->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
    if (const char* shot = std::getenv(shotVariable)) {
        canvas.savePng(shot);
    }
}

// 0.8 s into the effect: the backdrop is half opaque over the friend and the shed Grumbo.
void BM_EvolutionEffectFrame(benchmark::State& state) {
    ShowRoom room(
        [](UserModel& u) {
            CareStore::addFriendForm(1);
            u.setExp(LevelModel::findFirstByID(13)->getMaxExp() + 1);
        },
        MainLayer::kEntryEvolution);
    room.run(8.85f + 4.0f + kFrame + 0.8f);
    state.counters["backdrop"] =
        room.room()->getChildByTag(asInt(RoomTag::EvolutionBackdrop))
            ? room.room()->getChildByTag(asInt(RoomTag::EvolutionBackdrop))->getOpacity()
            : -1;
    drawLoop(state, "PEBBLEKIN_BENCH_SHOT_EVOLUTION");
}
BENCHMARK(BM_EvolutionEffectFrame)->Unit(benchmark::kMillisecond);

// The fifth scrub (foam pictures) with twenty trash pieces, the cockroach and the bath's alert.
void BM_BathFrame(benchmark::State& state) {
    ShowRoom room(
        [](UserModel& u) {
            u.setExp(LevelModel::findFirstByID(4)->getMaxExp() + 1);
            u.setBathTime(static_cast<time_t>(kNow - 3 * 3600));
            u.setCleaningTime(static_cast<time_t>(kNow - 13 * 3600));
        },
        MainLayer::kEntryNormal);
    room.run(1.1f);
    room.room()->bathButtonAction(nullptr);
    room.run(0.6f);
    room.room()->closeAlertBalloon();
    for (int scrub = 0; scrub < 5; ++scrub) {
        room.room()->bathAction();
        room.run(0.3f);
    }
    room.room()->grumboAlert(10);
    state.counters["trash"] = room.room()->getTrashCount();
    state.counters["scrubs"] = room.room()->getScrubCount();
    drawLoop(state, "PEBBLEKIN_BENCH_SHOT_BATH");
}
BENCHMARK(BM_BathFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

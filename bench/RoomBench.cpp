// The room's costs with everything on screen at once: Grumbo animating, a friend, nine trash
// pieces, the cockroach, flies, two fairies, the stomach and alert balloons, the tutorial arrow.
// One drawn frame, and one update step without drawing.

#include "bench/ScreenBenchStore.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/action/RepeatForever.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/care/AnimationUtils.h"
#include "game/care/MainLayer.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserFriendModel.h"
#include "game/store/UserModel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr std::int64_t kNow = 1'700'000'000;

// A sprite playing a sheet's frames for ever, as the friend and the fairies do.
pk::Sprite* animated(const std::string& sheet, const std::string& format, std::vector<int> frames,
                     float delay) {
    pk::Animation* animation = AnimationUtils::sheetAnimation(sheet, format, frames);
    animation->setDelayPerUnit(delay);
    pk::Sprite* sprite = pk::Sprite::create();
    if (!animation->getFrames().empty()) {
        sprite->setDisplayFrame(animation->getFrames().front().get());
    }
    sprite->runAction(pk::RepeatForever::create(pk::Animate::create(animation)));
    return sprite;
}

// The first cleaning (nine trash pieces and the arrow) with an empty stomach (the balloon), plus
// the pieces the later shows add: a friend, the cockroach, flies and two fairies.
class BusyRoom {
public:
    BusyRoom() : m_store("pebblekin-room-bench", kNow, 14) {
        std::unique_ptr<UserModel> user = UserModel::loadPlayer();
        user->setTutorial(202);
        user->setExp(45);
        user->setStomach(0);
        // Three hours unwashed: flies circle him.
        user->setBathTime(static_cast<time_t>(kNow - 3 * 3600));
        UserModel::storePlayer(*user);

        pk::Scene* scene = MainLayer::scene(0);
        m_room = static_cast<MainLayer*>(scene->getChildren().front());
        pk::Director::sharedDirector()->runWithScene(scene);
        pk::Director::sharedDirector()->mainLoop(0);

        m_room->grumboAlert(6);
        m_room->openStomachBalloon();
        pk::Sprite* friendSprite = animated("friend4_01", "friend01_normal_%02d_1.png", {1, 2, 3, 4}, 0.2f);
        friendSprite->setPosition(440, 480);
        m_room->addChild(friendSprite, 6);
        pk::Sprite* goki = pk::Sprite::create("gokiburi_1.png");
        goki->setPosition(510, 260);
        m_room->addChild(goki, 4);
        pk::Sprite* flies = pk::Sprite::create("flies.png");
        flies->setPosition(m_room->getGrumboSprite()->getContentSize().width / 2,
                           m_room->getGrumboSprite()->getContentSize().height);
        m_room->getGrumboSprite()->addChild(flies, 3);
        for (int fairy : {1, 2}) {
            char sheet[32];
            std::snprintf(sheet, sizeof sheet, "yurukyara%02d", fairy);
            pk::Sprite* sprite = animated(sheet, std::string(sheet) + "_%d_1.png", {1, 2, 3, 3, 2, 1}, 0.2f);
            sprite->setPosition(120.0f + 300 * (fairy - 1), 700.0f - 60 * fairy);
            m_room->addChild(sprite, 6, asInt(RoomTag::FairyBase) + fairy);
        }
        // Running frames leaves every animation mid-way, as on screen.
        for (int i = 0; i < 30; ++i) {
            pk::Director::sharedDirector()->mainLoop(1.0f / 60);
        }
    }
    MainLayer* room() const { return m_room; }

private:
    ScreenBenchStore m_store;
    MainLayer* m_room = nullptr;
};

void BM_RoomFrame(benchmark::State& state) {
    BusyRoom room;
    pk::Canvas canvas(640, 960);
    for (auto _ : state) {
        canvas.clear({0, 0, 0, 255});
        pk::Director::sharedDirector()->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
    state.counters["trash"] = room.room()->getTrashCount();
    if (const char* shot = std::getenv("PEBBLEKIN_BENCH_SHOT")) {
        canvas.savePng(shot);
    }
}
BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMillisecond);

// Frames of the room's timers and actions (its steps read the store as the game does), no drawing.
void BM_RoomUpdate(benchmark::State& state) {
    BusyRoom room;
    for (auto _ : state) {
        pk::Director::sharedDirector()->mainLoop(1.0f / 60);
    }
}
BENCHMARK(BM_RoomUpdate)->Unit(benchmark::kMicrosecond);

// The room at level 20 with its real friend walking and three fairies fading out: one whole
// frame, the update step and the drawing.
class FriendRoom {
public:
    FriendRoom() : m_store("pebblekin-friend-room-bench", kNow, 17) {
        std::unique_ptr<UserModel> user = UserModel::loadPlayer();
        user->setTutorial(1000);
        user->setExp(LevelModel::findFirstByID(19)->getMaxExp() + 1);
        user->setStomach(80);
        user->setEatTime(static_cast<time_t>(kNow));
        UserModel::storePlayer(*user);
        for (int form = 1; form <= 3; ++form) {
            std::unique_ptr<UserFriendModel> row = UserFriendModel::create();
            row->setID(form);
            row->setFriendID(form);
            SQLiteWrapper::sharedInstance()->insertReplaceModel(*row);
        }

        pk::Scene* scene = MainLayer::scene(0);
        m_room = static_cast<MainLayer*>(scene->getChildren().front());
        pk::Director::sharedDirector()->runWithScene(scene);
        pk::Director::sharedDirector()->mainLoop(0);
        for (int fairy : {16, 17, 3}) {
            m_room->showFairy(fairy, fairy == 16);
        }
        // Past the fairies' seven seconds, with the friend on its way.
        for (int i = 0; i < 7 * 60 + 20; ++i) {
            pk::Director::sharedDirector()->mainLoop(1.0f / 60);
        }
    }
    MainLayer* room() const { return m_room; }

private:
    ScreenBenchStore m_store;
    MainLayer* m_room = nullptr;
};

void BM_RoomWithFriendAndFadingFairies(benchmark::State& state) {
    FriendRoom room;
    pk::Canvas canvas(640, 960);
    int frames = 0;
    for (auto _ : state) {
        // The fade takes 51 steps: start again before the fairies are gone.
        if (++frames % 40 == 0) {
            for (int fairy : {16, 17, 3}) {
                if (pk::Node* sprite = room.room()->getChildByTag(asInt(RoomTag::FairyBase) + fairy)) {
                    sprite->setOpacity(255);
                }
            }
        }
        pk::Director::sharedDirector()->mainLoop(1.0f / 60);
        canvas.clear({0, 0, 0, 255});
        pk::Director::sharedDirector()->drawScene(canvas);
        benchmark::DoNotOptimize(canvas.pixel(1, 1));
    }
    state.counters["fairies"] = static_cast<double>(room.room()->fairiesOnScreen().size());
    if (const char* shot = std::getenv("PEBBLEKIN_BENCH_FRIEND_SHOT")) {
        canvas.savePng(shot);
    }
}
BENCHMARK(BM_RoomWithFriendAndFadingFairies)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

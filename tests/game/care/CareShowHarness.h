#pragma once

// The room as the cleaning and growth tests start it: a seeded catalogue, the user row as the
// test sets it (with an eat time of now, so the stomach stays put) and the room on screen.
// Header-only, beside the tests that use it.

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "game/app/SoundManager.h"
#include "game/care/MainLayer.h"
#include "game/store/LevelModel.h"
#include "game/store/UserModel.h"
#include "support/ScreenHarness.h"

#include <functional>
#include <memory>
#include <string>

namespace pk::test {

class CareShowHarness : public ScreenHarness {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void TearDown() override {
        Random::reset();
        ScreenHarness::TearDown();
    }

    void seedOnce() {
        if (!m_seeded) {
            seedCatalogue();
            m_seeded = true;
        }
    }
    void enterRoom(const std::function<void(UserModel&)>& change, int entry = MainLayer::kEntryNormal) {
        seedOnce();
        std::unique_ptr<UserModel> user = loadUser();
        user->setEatTime(static_cast<std::int64_t>(Clock::now()));
        user->setStomach(50);
        change(*user);
        saveUser(*user);
        // The shows' sounds are heard (the switch lives in this test's own data folder).
        SoundManager::sharedManager()->setSoundStatusWithStatus(true);
        show(MainLayer::scene(entry));
        ASSERT_NE(room(), nullptr);
    }
    // The first EXP of `level`.
    static int expOf(int level) {
        return level <= 1 ? 0 : LevelModel::findFirstByID(level - 1)->getMaxExp() + 1;
    }
    // The highest EXP of `level`: one more care action rises.
    static int topExpOf(int level) { return LevelModel::findFirstByID(level)->getMaxExp(); }
    static int level() {
        std::unique_ptr<UserModel> user = UserModel::loadPlayer();
        return user ? user->getLevel() : 0;
    }
    static MainLayer* room() { return screenLayer<MainLayer>(); }
    static bool enabled(const std::string& path) {
        auto* item = find<MenuItem>(path);
        return item && item->isEnabled();
    }
    static std::string alert() {
        return textOf(std::to_string(asInt(RoomTag::AlertBalloon)) + "/" +
                      std::to_string(asInt(RoomMarkTag::AlertText)));
    }
    void touchGrumbo() {
        runner().tap(HeadlessRunner::worldCenter(room()->getGrumboSprite()));
        step();
    }

    bool m_seeded = false;
};

} // namespace pk::test

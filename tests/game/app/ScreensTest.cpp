// Every screen that shows the coins, opened through the screen index: a credit shows on the one
// running, whether it started the purchase or not, and every copy of the player's record the
// screen keeps has the coins at once.

#include "game/app/Screens.h"

#include "engine/base/Clock.h"
#include "engine/base/MainQueue.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/HostInbound.h"
#include "game/bridge/InAppBilling.h"
#include "game/care/MainLayer.h"
#include "game/jump/GameLayer.h"
#include "game/jump/GameTopLayer.h"
#include "game/jump/HighScoreLayer.h"
#include "game/jump/LifeLayer.h"
#include "game/store/UserModel.h"
#include "support/FailingDisk.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The harness's lookups, for the table below.
struct Harness : pk::test::ScreenHarness {
    using ScreenHarness::find;
    using ScreenHarness::screenLayer;
};
using Records = std::vector<const UserModel*>;

struct CoinScreen {
    const char* name;
    std::function<pk::Scene*()> open;
    // The coin label's tag path, and what it shows with 10 coins and after 100 more.
    const char* label;
    const char* before;
    const char* after;
    // The copies of the player's record the running screen keeps (and its own stores write whole).
    std::function<Records()> records;
};

// The heart strip of the jump top and the share screen.
const UserModel& stripRecord() {
    return Harness::find<LifeLayer>("5555")->user();
}

void PrintTo(const CoinScreen& screen, std::ostream* out) {
    *out << screen.name;
}

const CoinScreen kCoinScreens[] = {
    {"room", [] { return openRoom(kRoomEntryNormal); }, "102", "10", "110",
     [] { return Records{Harness::screenLayer<MainLayer>()->user()}; }},
    {"jump_top", [] { return openJumpTop(); }, "5555/448", "10", "110",
     [] {
         return Records{&Harness::screenLayer<GameTopLayer>()->user(), &stripRecord()};
     }},
    {"run", [] { return openJumpRun(); }, "2", "金币   10枚", "金币 110枚",
     [] { return Records{&Harness::screenLayer<GameLayer>()->user()}; }},
    {"high_score", [] { return openHighScore(120, 3); }, "16", "10", "110",
     [] { return Records{&Harness::screenLayer<HighScoreLayer>()->user()}; }},
    {"share", [] { return openShare(120, 3); }, "5555/448", "10", "110",
     [] { return Records{&stripRecord()}; }},
};

class CoinScreensTest : public pk::test::ScreenHarness, public ::testing::WithParamInterface<CoinScreen> {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        seedCatalogue();
        // A player past every tutorial, fed just now, with 10 coins.
        std::unique_ptr<UserModel> user = loadUser();
        user->setTutorial(1000);
        user->setStomach(80);
        user->setEatTime(static_cast<std::int64_t>(pk::Clock::now()));
        user->setHeartCount(3);
        user->setCoin(10);
        saveUser(*user);
        show(GetParam().open());
        runFor(kDeferredSeconds);
        ASSERT_EQ(textOf(GetParam().label), GetParam().before);
    }
    // The host's report of a paid purchase the screen did not ask for (one delivered again at
    // launch, or started on another screen).
    static void paid(const std::string& token) {
        HostInbound::purchasePaid(InAppBilling::getItemID(ITEM_COIN_100), token);
        pk::MainQueue::shared().runPending();
    }
};

TEST_P(CoinScreensTest, ACreditShowsOnTheRunningScreen) {
    paid("token-1");
    runFor(kDeferredSeconds);
    EXPECT_EQ(loadUser()->getCoin(), 110);
    EXPECT_EQ(textOf(GetParam().label), GetParam().after);
    // Delivered again: nothing more is credited or shown.
    paid("token-1");
    runFor(kDeferredSeconds);
    EXPECT_EQ(loadUser()->getCoin(), 110);
    EXPECT_EQ(textOf(GetParam().label), GetParam().after);
}

// A store of the screen's record straight after a credit, before the label's refresh (the room's
// stomach step, a meal, the strip's refill, the run's result): the credited coins stay.
TEST_P(CoinScreensTest, AStoreOfTheScreensRecordRightAfterACreditKeepsTheCoins) {
    paid("token-3");
    // Read after the credit: a screen may have read its record again meanwhile.
    const Records records = GetParam().records();
    ASSERT_FALSE(records.empty());
    for (const UserModel* record : records) {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getCoin(), 110);
        UserModel whole = *record;
        ASSERT_TRUE(UserModel::storePlayer(whole));
        EXPECT_EQ(loadUser()->getCoin(), 110);
    }
    // What is shown, and when, stays the refresh's.
    EXPECT_EQ(textOf(GetParam().label), GetParam().before);
    runFor(kDeferredSeconds);
    EXPECT_EQ(textOf(GetParam().label), GetParam().after);
}

// A credit the store refused at first shows when a later try stores it.
TEST_P(CoinScreensTest, ACreditStoredOnRetryShowsThen) {
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    disk.fill();
    paid("token-2");
    runFor(kDeferredSeconds);
    EXPECT_EQ(CoinShop::waitingCount(), 1u);
    EXPECT_EQ(textOf(GetParam().label), GetParam().before);
    disk.mend();
    CoinShop::retryWaiting();
    // The screen's records take the coins with the store, the label with the refresh.
    for (const UserModel* record : GetParam().records()) {
        EXPECT_EQ(record->getCoin(), 110);
    }
    runFor(kDeferredSeconds);
    EXPECT_EQ(CoinShop::waitingCount(), 0u);
    EXPECT_EQ(textOf(GetParam().label), GetParam().after);
    SQLiteWrapper::sharedInstance()->close();
}

INSTANTIATE_TEST_SUITE_P(EveryCoinScreen, CoinScreensTest, ::testing::ValuesIn(kCoinScreens),
                         [](const ::testing::TestParamInfo<CoinScreen>& info) {
                             return std::string(info.param.name);
                         });

} // namespace

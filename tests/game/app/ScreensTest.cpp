// Every screen that shows the coins, opened through the screen index: a credit shows on the one
// running, whether it started the purchase or not.

#include "game/app/Screens.h"

#include "engine/base/Clock.h"
#include "engine/base/MainQueue.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/HostInbound.h"
#include "game/bridge/InAppBilling.h"
#include "game/store/UserModel.h"
#include "support/FailingDisk.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct CoinScreen {
    const char* name;
    std::function<pk::Scene*()> open;
    // The coin label's tag path, and what it shows with 10 coins and after 100 more.
    const char* label;
    const char* before;
    const char* after;
};

void PrintTo(const CoinScreen& screen, std::ostream* out) {
    *out << screen.name;
}

const CoinScreen kCoinScreens[] = {
    {"room", [] { return openRoom(kRoomEntryNormal); }, "102", "10", "110"},
    {"jump_top", [] { return openJumpTop(); }, "5555/448", "10", "110"},
    {"run", [] { return openJumpRun(); }, "2", "金币   10枚", "金币 110枚"},
    {"high_score", [] { return openHighScore(120, 3); }, "16", "10", "110"},
    {"share", [] { return openShare(120, 3); }, "5555/448", "10", "110"},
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

// The clock past 2038-01-19 03:14:07 UTC, where a 32-bit time_t or long (32-bit ARM's) runs out,
// and past 2106, where an unsigned 32-bit count would: every rule that stores or compares Unix
// seconds answers as it did in 2023 for a record shifted by the same whole number of days, and the
// stored times come back whole. Run on the 32-bit ARM build this is what catches a time that
// passes through 32 bits.

#include "apps/pebblekin/StartScreens.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "game/app/GameApp.h"
#include "game/care/CareMath.h"
#include "game/care/FairyRules.h"
#include "game/care/RoomRules.h"
#include "game/farm/FarmMath.h"
#include "game/home/HomeRules.h"
#include "game/home/LoginBonusRules.h"
#include "game/jump/HeartRules.h"
#include "game/jump/HeartStore.h"
#include "game/store/UserModel.h"
#include "game/store/UserRanges.h"
#include "game/util/DateTime.h"
#include "game/util/DateTimeDiff.h"
#include "game/util/LocalTimeParser.h"
#include "support/RawSqlite.h"
#include "support/ScreenHarness.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr std::int64_t kDay = 86400;
// 2023-11-15 (Tokyo), then the same weekday and time of day in 2040 and in 2108.
constexpr std::int64_t kBefore = 1'700'000'000;
constexpr std::int64_t kShifts[] = {6006 * kDay, 31'003 * kDay};

// The process's zone for the test: Tokyo keeps no daylight saving, so whole days shift local
// times exactly.
class TokyoZone {
public:
    TokyoZone() {
        if (const char* old = std::getenv("TZ")) {
            m_previous = old;
        }
        setenv("TZ", "Asia/Tokyo", 1);
        tzset();
    }
    ~TokyoZone() {
        m_previous ? setenv("TZ", m_previous->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    TokyoZone(const TokyoZone&) = delete;
    TokyoZone& operator=(const TokyoZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

class Year2038Test : public pk::test::ScreenHarness {
protected:
    // The player's row with its times at these offsets from `now`, stored and read back.
    static std::unique_ptr<UserModel> playerAt(std::int64_t now) {
        std::unique_ptr<UserModel> user = UserModel::loadPlayer();
        user->setStomach(60);
        user->setHeartCount(1);
        user->setEatTime(now - 3 * 1800 - 5);
        user->setBathTime(now - 140 * 60);
        user->setCleaningTime(now - 730 * 60);
        user->setCareTime(now - 20);
        user->setSeedTime(now - 1300);
        user->setPlantSeedFlg(true);
        user->setLastPlayTime(now - 1000);
        user->setLastLoginDate(now - kDay - 7200);
        user->setSentDate(now - 60);
        user->setResourcesModDate(now - 5);
        EXPECT_TRUE(UserModel::storePlayer(*user));
        return UserModel::loadPlayer();
    }

    // What each rule says about that record at `now`, with the times given back relative to it.
    static std::string answers(std::int64_t now) {
        std::unique_ptr<UserModel> user = playerAt(now);
        std::ostringstream out;
        out << "stored:";
        for (std::int64_t t : {user->getEatTime(), user->getBathTime(), user->getCleaningTime(),
                               user->getCareTime(), user->getSeedTime(), user->getLastPlayTime(),
                               user->getLastLoginDate(), user->getSentDate(), user->getResourcesModDate()}) {
            out << " " << t - now;
        }
        out << " ranges:" << UserRanges::outOfRange(*user).size();

        // Care timers.
        const StomachStep stomach = CareMath::stomachDecay(user->getStomach(), user->getEatTime(), now);
        out << " stomach:" << stomach.stomach << "," << stomach.eatTime - now;
        out << " dirt:" << CareMath::wholeMinutes(user->getBathTime(), now)
            << " trash:" << CareMath::wholeMinutes(user->getCleaningTime(), now);
        // The farm.
        out << " farm:" << FarmMath::growthStage(now, user->getSeedTime()) << ","
            << RoomRules::cropReady(true, user->getSeedTime(), now);
        // Hearts.
        out << " hearts:" << HeartRules::repairingHeartCount(user->getLastPlayTime(), now) << ","
            << HeartRules::timerText(HeartStore::read(*user), now);
        HeartRecord hearts = HeartStore::read(*user);
        HeartRules::refill(hearts, now);
        HeartStore::write(hearts, *user);
        out << "," << user->getHeartCount() << "," << user->getLastPlayTime() - now;
        // The login bonus and the title's choice of it.
        const LoginBonusRules::Count count = LoginBonusRules::countLogin(4, 2, user->getLastLoginDate(), now);
        out << " login:" << count.newDay << "," << count.count << "," << count.loginInRow << ","
            << count.lastLoginDate - now << "," << LoginBonusRules::daysSince(user->getLastLoginDate(), now)
            << "," << HomeRules::opensLoginBonus(user->getLastLoginDate(), now);
        // The promotion fairy's absence, and the time utilities under every rule above.
        out << " promotion:" << FairyRules::promotionDue(now - 4000, now)
            << FairyRules::promotionDue(now - 10, now);
        const DateTime moment(now);
        out << " local:" << moment.format("%H:%M:%S %a") << ","
            << (DateTime(moment.year(), moment.month(), moment.day(), moment.hour(), moment.minute(),
                         moment.second())
                    .time() -
                now);
        int days = 0;
        int minutes = 0;
        const double diff = dateTimeDiff(now, user->getLastLoginDate(), &days, nullptr, &minutes, nullptr);
        out << " diff:" << diff << "," << days << "," << minutes;
        const std::optional<std::int64_t> parsed = LocalTimeParser::parse(moment.format("%Y-%m-%d %H:%M:%S"));
        out << " parsed:" << (parsed ? *parsed - now : -1);
        return out.str();
    }
};

TEST_F(Year2038Test, EveryRuleOnUnixSecondsAnswersPast2038AsBefore) {
    TokyoZone zone;
    seedCatalogue();
    pk::Clock::pin(kBefore);
    const std::string before = answers(kBefore);
    EXPECT_NE(before.find("stored: -5405 -8400 -43800 -20 -1300 -1000 -93600 -60 -5 ranges:0"),
              std::string::npos)
        << before;
    for (std::int64_t shift : kShifts) {
        const std::int64_t now = kBefore + shift;
        SCOPED_TRACE("now " + std::to_string(now));
        pk::Clock::pin(now);
        EXPECT_EQ(answers(now), before);
        EXPECT_EQ(DateTime::Now().time(), now);
        EXPECT_EQ(DateTime(now).year(), shift == kShifts[0] ? 2040 : 2108);
        // The database holds the whole number, not a value cut to 32 bits.
        EXPECT_EQ(pk::test::rawText(dir().file(GameApp::kDatabaseFileName),
                                    "SELECT eatTime FROM UserModel WHERE ID = " +
                                        std::to_string(UserModel::kPlayerID)),
                  std::to_string(now - 3 * 1800 - 5));
    }
}

// The room run over a record in 2040 leaves it as the same run does in 2023, shifted: the stomach
// falls by the half hours passed, the stored times move with the clock, and nothing is clamped.
TEST_F(Year2038Test, TheRoomKeepsTheRecordPast2038AsBefore) {
    TokyoZone zone;
    seedCatalogue();
    const app::StartScreen* room = app::StartScreens::find("room");
    ASSERT_NE(room, nullptr);
    auto play = [&](std::int64_t now) {
        pk::Clock::pin(now);
        pk::Random::srand48(7);
        pk::Random::seedUniform(7);
        std::unique_ptr<UserModel> user = playerAt(now);
        user->setTutorial(1000);
        user->setExp(300);
        UserModel::storePlayer(*user);
        std::string error;
        pk::Scene* scene = app::StartScreens::start(*room, {}, "", error);
        EXPECT_NE(scene, nullptr) << error;
        show(scene);
        runFor(1900);
        user = UserModel::loadPlayer();
        std::ostringstream out;
        out << user->getStomach() << " " << user->getExp() << " " << UserRanges::outOfRange(*user).size();
        for (std::int64_t t : {user->getEatTime(), user->getBathTime(), user->getCleaningTime(),
                               user->getSeedTime(), user->getLastLoginDate()}) {
            out << " " << t - pk::Clock::now();
        }
        return out.str();
    };
    const std::string before = play(kBefore);
    EXPECT_EQ(play(kBefore + kShifts[0]), before);
}

} // namespace

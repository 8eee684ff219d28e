/*
 * Checks how a local player record is turned into the fields sent to the server, and how a JSON
 * answer is read back into such a record. The fixture stores three levels and one player with
 * known values under a fixed time zone, since the level sent is worked out from the level table
 * and times travel as local text. The sending tests look at the order, the values and the encoded
 * body of the field lists. The receiving tests parse an answer and then check the flag, the id,
 * single integers or the record that restore has changed.
 */
#include "game/server/ServerPayload.h"

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/io/JsonReader.h"
#include "game/store/LevelModel.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "support/TempStore.h"
#include "tests/game/util/LocalZone.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// 2014-01-31 00:00:00 in Shanghai.
constexpr long kJan31 = 1391097600;

class ServerPayloadTest : public testing::Test {
protected:
    void SetUp() override {
        int number = 0;
        // The player's exp of 12 lies above the first limit of 9 and below the second of 19, which
        // puts the player at level 2. The form test expects that level as "lv", so changing these
        // limits or the exp changes its result.
        for (int maxExp : {9, 19, 7420}) {
            auto level = LevelModel::create();
            level->setLevel(++number);
            level->setMaxExp(maxExp);
            SQLiteWrapper::sharedInstance()->insertReplaceModel(*level);
        }
        m_user = UserModel::create();
        m_user->setUserID("u-1");
        m_user->setUserName("A&B=C 格伦博");
        m_user->setExp(12);
        m_user->setCoin(345);
        m_user->setStomach(60);
        m_user->setPhysical(70);
        m_user->setTrust(15);
        m_user->setTrustMinusTrashFlg(true);
        m_user->setCleaningTime(kJan31 + 3600);
        m_user->setBathTime(kJan31 + 7200);
        m_user->setEatTime(kJan31 + 60);
        m_user->setCareTime(kJan31 + 1);
        m_user->setNowStage(2);
        m_user->setTotalLoginNum(9);
        m_user->setLoginInRow(3);
    }
    // The parsed JSON values are plain pointers that no test deletes. Draining the pool here,
    // after the test body has ended, releases them at a point where no local pointer to them is
    // left.
    void TearDown() override { pk::AutoreleasePool::current().drain(); }

    // A map loses the order of the fields and keeps just the first of two equal keys, so a test
    // that cares about order or repeats must compare names() as well.
    static std::map<std::string, std::string> asMap(const pk::UrlCoding::Fields& fields) {
        return {fields.begin(), fields.end()};
    }
    static std::vector<std::string> names(const pk::UrlCoding::Fields& fields) {
        std::vector<std::string> out;
        for (const auto& field : fields) {
            out.push_back(field.first);
        }
        return out;
    }

    // Declared first, so the zone is set before the store and the player exist and outlasts both.
    // The expected texts need it: kJan31 is 16:00 on 30 January in UTC, which would give another
    // date.
    LocalZone m_zone{"Asia/Shanghai"};
    pk::test::TempStore m_store;
    std::unique_ptr<UserModel> m_user;
};

TEST_F(ServerPayloadTest, FormsCarryTheirFieldsInOrderWithLocalTimes) {
    const pk::UrlCoding::Fields login = ServerPayload::loginHistory(*m_user);
    EXPECT_EQ(names(login), (std::vector<std::string>{"uid", "cln", "tln", "mds"}));
    // The date of the last cleaning, not of the login.
    EXPECT_EQ(asMap(login), (std::map<std::string, std::string>{
                                {"uid", "u-1"}, {"cln", "9"}, {"tln", "3"}, {"mds", "2014-01-31"}}));

    const pk::UrlCoding::Fields full = ServerPayload::parameters(*m_user);
    EXPECT_EQ(names(full),
              (std::vector<std::string>{"userId", "userName", "lv", "exp", "cleaningTime", "bathTime",
                                        "stomach", "eatTime", "physical", "trust", "trustMinusTrashFlg",
                                        "careTime", "yen", "nowStage", "serverFlg"}));
    std::map<std::string, std::string> values = asMap(full);
    // The field list holds the name as it is. Escaping happens later, in formBody, so escaping
    // here too would encode the name twice.
    EXPECT_EQ(values["userName"], "A&B=C 格伦博");
    EXPECT_EQ(values["lv"], "2");
    // The stored time is kJan31 + 3600, one hour past local midnight.
    EXPECT_EQ(values["cleaningTime"], "2014-01-31 01:00:00");
    EXPECT_EQ(values["careTime"], "2014-01-31 00:00:01");
    EXPECT_EQ(values["trustMinusTrashFlg"], "1");
    EXPECT_EQ(values["yen"], "345");
    EXPECT_EQ(values["serverFlg"], "0");
    // A user name with "&" and "=" reaches the server as one value.
    EXPECT_NE(pk::UrlCoding::formBody(full).find("userName=A%26B%3DC%20"), std::string::npos);

    // Confirming a restore sends flag 1, where the full form above sends 0, and carries nothing of
    // the record but the id.
    EXPECT_EQ(ServerPayload::restoreTaken("u-1"),
              (pk::UrlCoding::Fields{{"userId", "u-1"}, {"serverFlg", "1"}}));
}

TEST_F(ServerPayloadTest, OnlyAnIdThatIsNeitherEmptyNorThePlaceholderIsReal) {
    EXPECT_TRUE(ServerPayload::isRealUserID("u-1"));
    EXPECT_FALSE(ServerPayload::isRealUserID(""));
    EXPECT_FALSE(ServerPayload::isRealUserID(nullptr));
    // This is the id that seeding gives a new player, as ModelInitializerTest shows, so it must
    // not pass for one given by the server.
    EXPECT_FALSE(ServerPayload::isRealUserID("temporaryUUID"));
}

TEST_F(ServerPayloadTest, ReadsTheFlagAndTheNewId) {
    struct Case {
        const char* json;
        std::optional<int> flag;
        const char* id;
    };
    // The flag may be a number or a decimal text, but 1.5 is refused rather than cut to 1. A
    // numeric id is not turned into text. The last answer breaks off after a complete userId, and
    // even that id is not used.
    for (const Case& c :
         {Case{R"({"serverFlg": 1, "userId": "x9"})", 1, "x9"}, Case{R"({"serverFlg": "1"})", 1, ""},
          Case{R"({"serverFlg": 0})", 0, ""}, Case{R"({"serverFlg": "yes"})", std::nullopt, ""},
          Case{R"({"serverFlg": 1.5})", std::nullopt, ""}, Case{R"({"userId": ""})", std::nullopt, ""},
          Case{R"({"userId": 42})", std::nullopt, ""}, Case{R"([1, 2])", std::nullopt, ""},
          Case{R"({"userId": "abc", "serverFlg": )", std::nullopt, ""}}) {
        const pk::Value* answer = pk::JsonReader::parse(c.json);
        EXPECT_EQ(ServerPayload::serverFlag(answer), c.flag) << c.json;
        EXPECT_EQ(ServerPayload::userID(answer), c.id) << c.json;
    }
}

TEST_F(ServerPayloadTest, RestoreTakesEveryReadableKeyAndKeepsTheRest) {
    // The values checked below differ from those set in SetUp, so a key that restore skipped would
    // leave the old value and fail.
    const pk::Value* full = pk::JsonReader::parse(
        R"({"serverFlg": 1, "userId": "other", "lv": 9, "exp": 100, "stomach": 20, "physical": 30, "trust": 40,
            "trustMinusTrashFlg": 0, "yen": 5000, "nowStage": 3, "cleaningTime": "2014-02-01 10:00:00",
            "bathTime": "2014-02-01 11:00:00", "eatTime": "2014-02-01 12:00:00", "careTime": "2014-02-01 13:00:00"})");
    ServerPayload::restore(full, *m_user);
    // A real local ID is kept.
    EXPECT_STREQ(m_user->getUserID(), "u-1");
    EXPECT_EQ(m_user->getExp(), 100);
    EXPECT_EQ(m_user->getStomach(), 20);
    EXPECT_EQ(m_user->getPhysical(), 30);
    EXPECT_EQ(m_user->getTrust(), 40);
    EXPECT_FALSE(m_user->getTrustMinusTrashFlg());
    EXPECT_EQ(m_user->getCoin(), 5000);
    EXPECT_EQ(m_user->getNowStage(), 3);
    // 1 February is one day, 86400 seconds, after kJan31, and the hour of the text is added in
    // local time.
    EXPECT_EQ(m_user->getCleaningTime(), kJan31 + 86400 + 10 * 3600);
    EXPECT_EQ(m_user->getBathTime(), kJan31 + 86400 + 11 * 3600);
    EXPECT_EQ(m_user->getEatTime(), kJan31 + 86400 + 12 * 3600);
    EXPECT_EQ(m_user->getCareTime(), kJan31 + 86400 + 13 * 3600);

    // Missing, mistyped and unreadable keys leave the local values alone.
    auto local = UserModel::create();
    local->setUserID("");
    local->setCoin(345);
    local->setExp(12);
    local->setEatTime(kJan31 + 60);
    local->setCareTime(kJan31 + 1);
    local->setStomach(60);
    // The text "55" counts as an integer and is taken. The careTime is a bare number where a date
    // text is needed: it equals kJan31, so taking it would move the local value back by one
    // second.
    ServerPayload::restore(
        pk::JsonReader::parse(R"({"serverFlg": 1, "userId": "x9", "exp": "many", "yen": null,
        "stomach": "55", "eatTime": "yesterday", "careTime": 1391097600})"),
        *local);
    // The id is taken this time because the local record had no real one to protect.
    EXPECT_STREQ(local->getUserID(), "x9");
    EXPECT_EQ(local->getCoin(), 345);
    EXPECT_EQ(local->getExp(), 12);
    EXPECT_EQ(local->getStomach(), 55);
    EXPECT_EQ(local->getEatTime(), kJan31 + 60);
    EXPECT_EQ(local->getCareTime(), kJan31 + 1);
}

TEST_F(ServerPayloadTest, CoinsPaidForAfterTheBackupAreKeptOnTopOfItsCoins) {
    struct Case {
        const char* answer;
        int paidSinceBackup;
        bool taken;
        int coin;
    };
    // Coins paid for since the backup are added only when the answer has a readable "yen": 5000 +
    // 1500 gives 6500, while without one the local 345 stays as it is. The sum is capped, so
    // 999999999 + 5000 ends at 1000000000. A negative "yen" makes restore return false.
    const Case cases[] = {
        {R"({"yen": 5000})", 0, true, 5000},
        {R"({"yen": 5000})", 1500, true, 6500},
        {R"({"yen": 0})", 100, true, 100},
        // The record's own coins already hold what was paid.
        {R"({"exp": 5})", 1500, true, 345},
        {R"({"yen": "lots"})", 1500, true, 345},
        // Held to the coin range.
        {R"({"yen": 999999999})", 5000, true, 1000000000},
        // A refused restore adds nothing either.
        {R"({"yen": -1})", 1500, false, 345},
    };
    for (const Case& c : cases) {
        auto user = UserModel::create();
        user->setCoin(345);
        EXPECT_EQ(ServerPayload::restore(pk::JsonReader::parse(c.answer), *user, nullptr, c.paidSinceBackup),
                  c.taken)
            << c.answer;
        EXPECT_EQ(user->getCoin(), c.coin) << c.answer << " + " << c.paidSinceBackup;
    }
}

TEST_F(ServerPayloadTest, IntegersComeFromNumbersAndWholeDecimalTexts) {
    struct Case {
        const char* json;
        std::optional<int> value;
    };
    // A number with a fraction part of zero is whole, so 2.0 passes and 2.5 does not. Texts must
    // be digits with an optional minus, without blanks or trailing letters. 4294967296 is 2 to the
    // power of 32 and must give nothing, not a value wrapped to 0.
    for (const Case& c :
         {Case{"7", 7}, Case{"-3", -3}, Case{"2.0", 2}, Case{R"("12")", 12}, Case{R"("-4")", -4},
          Case{R"("")", std::nullopt}, Case{R"(" 1")", std::nullopt}, Case{R"("1x")", std::nullopt},
          Case{"2.5", std::nullopt}, Case{"true", std::nullopt}, Case{"null", std::nullopt},
          Case{"4294967296", std::nullopt}, Case{R"("99999999999")", std::nullopt}}) {
        const pk::Value* wrapped = pk::JsonReader::parse(std::string("[") + c.json + "]");
        // The cast relies on the brackets added above, which make the root an array.
        const pk::Value* item = wrapped ? static_cast<const pk::Array*>(wrapped)->objectAtIndex(0) : nullptr;
        EXPECT_EQ(ServerPayload::integer(item), c.value) << c.json;
    }
}

} // namespace

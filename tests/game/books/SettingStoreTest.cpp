/*
 * Tests the rename and mosaic changes against a temporary store, with no screen involved. Both
 * calls return an optional: a value is what the screen should show, and an empty one means that
 * nothing was changed and nothing is to be shown. A rename checks the text first and touches the
 * record after, so a refusal needs no player.
 */
#include "game/books/SettingStore.h"

#include "game/books/SettingRules.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SettingStoreTest : public testing::Test {
protected:
    static void storeUser() {
        std::unique_ptr<UserModel> user = UserModel::create();
        user->setUserName("阿宝");
        ASSERT_TRUE(UserModel::storePlayer(*user));
    }
    static std::string storedName() { return UserModel::loadPlayer()->getUserName(); }

    // The fixture is built anew for each test, so each starts with its own store and no player.
    pk::test::TempStore m_store;
};

TEST_F(SettingStoreTest, WithoutARecordOnlyTheRefusalIsShown) {
    EXPECT_EQ(SettingStore::toggleMosaic(), std::nullopt);
    EXPECT_EQ(SettingStore::rename("阿福"), std::nullopt);
    // The empty name is refused before the missing record matters, so its message still comes
    // back.
    EXPECT_EQ(SettingStore::rename(""), std::optional<std::string>("你还没有输入名字哦"));
    EXPECT_EQ(UserModel::loadPlayer(), nullptr);
}

TEST_F(SettingStoreTest, ARenameAndTheMosaicSwitchAreStored) {
    storeUser();
    // The returned value is the new state: a fresh record has mosaic off, so the first toggle
    // gives true.
    EXPECT_EQ(SettingStore::toggleMosaic(), std::optional<bool>(true));
    EXPECT_TRUE(UserModel::loadPlayer()->getGMozaicFlg());
    EXPECT_EQ(SettingStore::rename("阿福"), std::optional<std::string>(SettingRules::kRenamed));
    EXPECT_EQ(storedName(), "阿福");
    EXPECT_EQ(SettingStore::rename("八个汉字的长名字"), std::optional<std::string>("名字要在7个字符内哦"));
    EXPECT_EQ(storedName(), "阿福");
}

// A change the disk did not take is not confirmed: the switch keeps its look, no "renamed".
TEST_F(SettingStoreTest, AWriteTheStoreRefusesChangesNothingShown) {
    storeUser();
    // Makes the next write fail. It is armed again before the rename, because the toggle has used
    // up the first one.
    SQLiteWrapper::sharedInstance()->failNthWriteForTesting(1);
    EXPECT_EQ(SettingStore::toggleMosaic(), std::nullopt);
    EXPECT_FALSE(UserModel::loadPlayer()->getGMozaicFlg());
    SQLiteWrapper::sharedInstance()->failNthWriteForTesting(1);
    EXPECT_EQ(SettingStore::rename("阿福"), std::nullopt);
    EXPECT_EQ(storedName(), "阿宝");
}

} // namespace

/*
 * Exercises the settings screen: the sound and mosaic switches, renaming, logging out and the way
 * home. The sound state lives in the user defaults and the name and mosaic flag in the player's
 * record, so cases compare the look on screen with both stores. Renaming and logging out answer
 * with a single dialog, which the helper reads and closes. Values that the screen shows on entry
 * have to be stored before enter().
 */
#include "game/books/SettingLayer.h"

#include "engine/io/UserDefault.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItem.h"
#include "game/app/SoundManager.h"
#include "game/books/BookTags.h"
#include "game/bridge/SNSSystemUtil.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Request = host::DesktopHost::SocialRequest;
using Outcome = host::DesktopHost::SocialOutcome;

// Paths are written as menu tag, then item tag.
const char* const kSoundToggle = "12/13";
const char* const kOk = "15/16";
const char* const kLogout = "17/18";
const char* const kMosaicToggle = "19/20";

class SettingLayerTest : public pk::test::ScreenHarness {
protected:
    // The user defaults are shared across tests, so they are emptied before and after each one; a
    // sound state left behind would change how the switch looks on entry.
    void SetUp() override {
        ScreenHarness::SetUp();
        pk::UserDefault::purge();
        seedCatalogue();
    }
    void TearDown() override {
        ScreenHarness::TearDown();
        pk::UserDefault::purge();
    }
    SettingLayer* enter() {
        show(SettingLayer::scene());
        // The home menu sits directly on the settings layer, so its parent is the layer itself.
        return dynamic_cast<SettingLayer*>(find(std::to_string(asInt(SettingsTag::HomeMenu)))->getParent());
    }
    // Writes the name straight to the record, past the screen's length rule.
    void nameUser(const char* name) {
        std::unique_ptr<UserModel> user = loadUser();
        user->setUserName(name);
        saveUser(*user);
    }
    // The message of the one open dialog, answered; "" when none is open.
    std::string answeredMessage() {
        // Two open dialogs also give "", so a message shown twice fails the comparison.
        if (host().pendingDialogs().size() != 1) {
            return "";
        }
        // Copied, because answering the dialog may take it out of the host's list while its
        // message is still needed.
        const host::DesktopHost::Dialog dialog = host().pendingDialogs()[0];
        EXPECT_EQ(dialog.title, "");
        EXPECT_EQ(dialog.tag, SettingLayer::kDialogTag);
        EXPECT_EQ(dialog.buttons, std::vector<std::string>{"OK"});
        EXPECT_TRUE(answerDialog(dialog.tag, 0));
        return dialog.message;
    }
    // The two switches use this look in opposite senses: the sound switch is selected when sound
    // is off, the mosaic switch when mosaic is on.
    bool selectedLook(const char* path) { return find<pk::MenuItem>(path)->isSelected(); }
};

TEST_F(SettingLayerTest, SoundOffStopsEverythingAndOnRestartsTheMusic) {
    SoundManager::sharedManager()->setSoundStatusWithStatus(true);
    // Music has to be playing before entry, or the empty track name after switching off would
    // prove nothing.
    SoundManager::sharedManager()->playSound(SoundManager::kMainBgm);
    SettingLayer* layer = enter();
    EXPECT_FALSE(selectedLook(kSoundToggle));

    ASSERT_TRUE(press(kSoundToggle));
    EXPECT_FALSE(SoundManager::sharedManager()->getSoundStatus());
    EXPECT_FALSE(layer->getSoundStatus());
    EXPECT_EQ(audio().currentMusic(), "");
    EXPECT_TRUE(selectedLook(kSoundToggle));

    ASSERT_TRUE(press(kSoundToggle));
    // The state is stored as text, so the comparison is with the word and not a boolean.
    EXPECT_EQ(pk::UserDefault::sharedUserDefault()->getStringForKey(SoundManager::kSoundStatusKey), "true");
    EXPECT_EQ(audio().currentMusic(), "main_bgm.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
    EXPECT_FALSE(selectedLook(kSoundToggle));
}

TEST_F(SettingLayerTest, TogglesShowTheStoredStatesOnEntry) {
    SoundManager::sharedManager()->setSoundStatusWithStatus(false);
    std::unique_ptr<UserModel> user = loadUser();
    user->setGMozaicFlg(false);
    saveUser(*user);
    enter();
    // Sound off gives the selected look and mosaic off the plain one, so two stored "off" values
    // show up differently.
    EXPECT_TRUE(selectedLook(kSoundToggle));
    EXPECT_FALSE(selectedLook(kMosaicToggle));
}

TEST_F(SettingLayerTest, TheMosaicSwitchIsStoredAtEachPress) {
    ASSERT_TRUE(loadUser()->getGMozaicFlg());
    enter();
    EXPECT_TRUE(selectedLook(kMosaicToggle));
    ASSERT_TRUE(press(kMosaicToggle));
    // The record is loaded anew after each press, so the change is seen in the store without
    // leaving the screen.
    EXPECT_FALSE(loadUser()->getGMozaicFlg());
    EXPECT_FALSE(selectedLook(kMosaicToggle));
    ASSERT_TRUE(press(kMosaicToggle));
    EXPECT_TRUE(loadUser()->getGMozaicFlg());
    EXPECT_TRUE(selectedLook(kMosaicToggle));
}

TEST_F(SettingLayerTest, RenamesFollowTheLengthRule) {
    struct Case {
        const char* text;
        const char* message;
        const char* stored;
    };
    // Seven characters pass and eight do not, counted as characters and not bytes. A leading byte
    // order mark is not counted, so the last name passes as seven, but it is stored along with the
    // name.
    const Case cases[] = {
        {"七个汉字的名字", "更名完成", "七个汉字的名字"},
        // The stored name again: still saved and confirmed.
        {"阿宝", "更名完成", "阿宝"},
        {"", "你还没有输入名字哦", "阿宝"},
        {"八个汉字的长名字", "名字要在7个字符内哦", "阿宝"},
        {"\xEF\xBB\xBF七个汉字的名字", "更名完成", "\xEF\xBB\xBF七个汉字的名字"},
    };
    for (const Case& c : cases) {
        // Puts the old name back each round, so a refused rename must leave exactly this one in
        // the record.
        nameUser("阿宝");
        SettingLayer* layer = enter();
        // The box itself stops at seven; the rule is what refuses a longer text that got in.
        layer->getEditBox()->setMaxLength(0);
        layer->getEditBox()->setText(c.text);
        ASSERT_TRUE(press(kOk));
        EXPECT_EQ(answeredMessage(), c.message) << c.text;
        EXPECT_STREQ(loadUser()->getUserName(), c.stored) << c.text;
    }
}

TEST_F(SettingLayerTest, TheNameBoxHoldsTheNameOrThePlaceholder) {
    SettingLayer* layer = enter();
    // The seeded player has no name yet, so the box is empty and the placeholder is a separate
    // text, not the box's content.
    EXPECT_EQ(layer->getEditBox()->getText(), "");
    EXPECT_EQ(layer->getEditBox()->getPlaceHolder(), "请输入名字");
    EXPECT_EQ(layer->getEditBox()->getMaxLength(), 7);

    nameUser("阿宝");
    layer = enter();
    EXPECT_EQ(textOf(std::to_string(asInt(SettingsTag::NameBox))), "阿宝");
    layer->getEditBox()->beginEditing();
    layer->getEditBox()->insertText("好");
    // Two characters plus the one typed make 3, although they take nine bytes in UTF-8.
    EXPECT_TRUE(log().contains("文字数=3"));
}

TEST_F(SettingLayerTest, LogOutEndsBothSocialLogIns) {
    SNSSystemUtil::sharedUtil()->facebookLogin();
    SNSSystemUtil::sharedUtil()->twitterLogin();
    // The log-in calls are just requests; the host's answers complete them, and the step lets
    // those arrive before the screen opens.
    ASSERT_TRUE(host().answerSocial(Request::FacebookLogin, Outcome::Success));
    ASSERT_TRUE(host().answerSocial(Request::TwitterLogin, Outcome::Success));
    step();
    // Makes sure there is something to end, since the checks after logging out would otherwise
    // pass by themselves.
    ASSERT_TRUE(host().facebookLoggedIn() && host().twitterLoggedIn());
    enter();
    ASSERT_TRUE(press(kLogout));
    EXPECT_FALSE(host().facebookLoggedIn());
    EXPECT_FALSE(host().twitterLoggedIn());
    // Two services are left, yet one dialog reports it; a second would make the helper return "".
    EXPECT_EQ(answeredMessage(), "注销完成！");
}

TEST_F(SettingLayerTest, HomeGoesBackToTheOtherMenu) {
    enter();
    ASSERT_TRUE(press("10/11"));
    EXPECT_EQ(screenName(), "OtherLayer");
}

TEST_F(SettingLayerTest, WlenCountsNullAsNothing) {
    EXPECT_EQ(SettingLayer::wlen(nullptr), 0);
    // The mark is three bytes at the front that count for nothing, which leaves the two
    // characters.
    EXPECT_EQ(SettingLayer::wlen("\xEF\xBB\xBF阿宝"), 2);
}

} // namespace

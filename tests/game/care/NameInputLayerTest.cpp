/*
 * Drives the naming page through a running room: text goes into the edit box, OK is pressed, and
 * the outcome is read from the stored user, the open dialog, the speech bubble and the recorded
 * banner calls. An accepted name is stored and closes the page, the greeting then holds the room
 * as eating, and the introduction opens when it ends. A refused name opens a dialog and leaves the
 * page, the stored user and the room as they were. The last test starts with a user already named
 * and pokes the character to see how the name is used in speech.
 */
#include "game/care/NameInputLayer.h"

#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/care/FeedingHarness.h"
#include "game/care/grumboSpeakSprite.h"
#include "game/store/SQLiteWrapper.h"
#include "support/FailingDisk.h"

#include <gtest/gtest.h>

namespace {

using pk::test::FeedingHarness;

// Seven characters but 21 bytes in UTF-8, so this name passes only where the limit counts
// characters and not bytes.
constexpr const char* kSeven = "大叔真是好人啊";
// The same path presses OK on the naming page and on the introduction, so a successful press does
// not tell which page was open; check box() or node 5 for that.
constexpr const char* kOk = "6/7";

class NameInputLayerTest : public FeedingHarness {
protected:
    // Level 4, where the name is asked.
    void startNaming() {
        startRoom([](UserModel& u) {
            u.setTutorial(250);
            u.setExp(45);
            u.setStomach(60);
        });
    }
    // Null once the naming page is gone, so the tests also use it to ask whether the page is open.
    static pk::EditBox* box() { return find<pk::EditBox>("4"); }
    // Typed as the app's text input does it.
    static void type(const std::string& text) {
        box()->beginEditing();
        box()->insertText(text);
    }
    int bannerCalls(const char* method) {
        int n = 0;
        for (const auto& call : host().calls()) {
            // Each comparison adds 0 or 1, so n counts the calls that match both class and method.
            n += call.classPath == BannerAdViewController_Jni::kJavaClass && call.method == method;
        }
        return n;
    }
};

TEST_F(NameInputLayerTest, ASevenCharacterNameIsGreetedThenIntroduced) {
    startNaming();
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(bannerCalls("hideBannerAdView"), 1);
    EXPECT_EQ(textOf("2"), "请告诉我\n你的名字");
    EXPECT_EQ(textOf("3"), "※名字要在7个字符内哦");
    EXPECT_EQ(box()->getPlaceHolder(), "请输入名字");

    type(kSeven);
    ASSERT_TRUE(press(kOk));
    EXPECT_STREQ(loadUser()->getUserName(), kSeven);
    EXPECT_EQ(box(), nullptr) << "the naming page closed";
    EXPECT_TRUE(room()->isEating()) << "the greeting holds the room like a meal";

    runFor(0.1);
    grumboSpeakSprite* speak = room()->getSpeak();
    ASSERT_TRUE(speak->isVisible());
    EXPECT_EQ(speak->getLabel()->getString(), std::string(kSeven) + "\n真是不好意思，这段时间\n请多关照。");
    runFor(1.5);
    EXPECT_EQ(speak->getLabel()->getString(), std::string(kSeven) + "\n真是不好意思，这段时间\n请多关照。")
        << "the bow is silent while the name is new";

    // The three waits add up to 4.1 seconds, just past the greeting's 3.75, so its end has been
    // stored and the introduction is open. The first two stop at 0.1 and 1.6, while the greeting
    // still plays.
    runFor(2.5);
    auto user = loadUser();
    EXPECT_EQ(user->getTutorial(), 251);
    EXPECT_EQ(user->getExp(), 45) << "the greeting gives no experience";
    EXPECT_FALSE(room()->isEating());
    EXPECT_EQ(textOf("5"), NameInputLayer::kIntroduction);
    EXPECT_EQ(bannerCalls("hideBannerAdView"), 2);
    // The eight lines fill the panel's upper part: the OK button is below the whole text box.
    const pk::Node* ok = find(kOk);
    ASSERT_NE(ok, nullptr);
    // The button's top edge is its local point at full height, taken to world space; y grows
    // upward, so the text box's lowest y must not be below it.
    const float okTop = ok->convertToWorldSpace({0, ok->getContentSize().height}).y;
    EXPECT_GE(find("5")->boundingBox().minY(), okTop);

    ASSERT_TRUE(press(kOk));
    EXPECT_EQ(find("5"), nullptr);
    EXPECT_EQ(bannerCalls("showBannerAdView"), 1);
}

TEST_F(NameInputLayerTest, EmptyAndTooLongNamesAreRefusedAndThePageStays) {
    const struct {
        const char* what;
        std::string name;
        const char* refusal;
    } cases[] = {
        {"empty", "", "你还没有输入名字哦"},
        {"only a byte-order mark", "\xEF\xBB\xBF", "你还没有输入名字哦"},
        {"eight characters", "大叔真是好人啊啊", "名字要在7个字符内哦"},
    };
    // Each case starts a new room with an unnamed user, and its dialog is answered at the end so
    // that it cannot be mistaken for the next one's.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startNaming();
        // The box stops at seven characters; lifting its limit stands for a platform box that
        // counts differently.
        box()->setMaxLength(0);
        box()->setText(c.name);
        ASSERT_TRUE(press(kOk));
        const auto* refusal = dialog(NameInputLayer::kRefusalDialogTag);
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->message, c.refusal);
        EXPECT_EQ(refusal->buttons, std::vector<std::string>{"OK"});
        EXPECT_NE(box(), nullptr);
        // A name never given reads back as null, not as an empty string.
        EXPECT_EQ(loadUser()->getUserName(), nullptr) << "no name is stored";
        EXPECT_EQ(loadUser()->getTutorial(), 250);
        EXPECT_FALSE(room()->isEating());
        ASSERT_TRUE(answerDialog(NameInputLayer::kRefusalDialogTag, 0));
    }
}

// A name the disk refuses is neither greeted nor taken as given: the page stays for another try.
TEST_F(NameInputLayerTest, ANameTheDiskRefusesKeepsThePageAndIsNotGreeted) {
    pk::test::FailingDisk disk;
    SQLiteWrapper::sharedInstance()->close();
    startNaming();
    type(kSeven);
    disk.fill();
    ASSERT_TRUE(press(kOk));
    const auto* refusal = dialog(NameInputLayer::kRefusalDialogTag);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->message, NameInputLayer::kNotStoredMessage);
    EXPECT_NE(box(), nullptr);
    EXPECT_FALSE(room()->isEating()) << "no greeting";
    EXPECT_EQ(loadUser()->getUserName(), nullptr);
    EXPECT_EQ(loadUser()->getTutorial(), 250);
    ASSERT_TRUE(answerDialog(NameInputLayer::kRefusalDialogTag, 0));

    disk.mend();
    // Nothing is typed again: the box kept its text, so the second press stores the same name.
    ASSERT_TRUE(press(kOk));
    EXPECT_STREQ(loadUser()->getUserName(), kSeven);
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(room()->isEating());
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(NameInputLayerTest, ALeadingByteOrderMarkIsNotCounted) {
    startNaming();
    // The mark and the name make eight code points. With the limit in place the box could cut the
    // last character, and the test would no longer show that the page itself leaves the mark out
    // of its count.
    box()->setMaxLength(0);
    box()->setText(std::string("\xEF\xBB\xBF") + kSeven);
    ASSERT_TRUE(press(kOk));
    EXPECT_FALSE(dialogOpen(NameInputLayer::kRefusalDialogTag));
    EXPECT_TRUE(room()->isEating());
}

TEST_F(NameInputLayerTest, TheBoxKeepsTheFirstSevenCharacters) {
    startNaming();
    type("大叔真是好人啊啊");
    EXPECT_EQ(box()->getText(), kSeven);
}

TEST_F(NameInputLayerTest, OnceNamedTwoPokesWithinASecondSayOneWordWithTheName) {
    startRoom([](UserModel& u) {
        u.setTutorial(251);
        u.setExp(45);
        u.setStomach(60);
        u.setUserName("阿福");
    });
    grumboSpeakSprite* speak = room()->getSpeak();
    // A poke is a touch that begins and ends at the character's current position, with a step
    // after each half so the room handles them one after the other.
    auto poke = [&] {
        const pk::Point at = room()->getGrumboSprite()->getPosition();
        runner().touchBegan(at);
        step();
        runner().touchEnded(at);
        step();
    };
    // Each poke talks (trunc(0.4 x 3) = 1); the words are picked 1, then 2.
    pk::Random::scriptFractions({0.4f, 0.4f, 0.4f});
    // The second poke comes too soon to pick a word, so two picks serve three pokes: the first
    // takes 1, the second leaves 2 pending, and the third takes it.
    pk::Random::scriptLrand48({1, 2});
    poke();
    ASSERT_TRUE(speak->isVisible());
    EXPECT_EQ(speak->getLabel()->getString(), "阿福，今天也谢谢你。");
    runFor(0.5);
    poke();
    EXPECT_EQ(speak->getLabel()->getString(), "阿福，今天也谢谢你。") << "one word a second at most";
    EXPECT_EQ(pk::Random::pendingLrand48(), 1u);
    // Moves the clock beyond the one-second limit, so the third poke may speak again.
    advanceClock(2);
    poke();
    EXPECT_EQ(speak->getLabel()->getString(), "好想出去走走啊。") << "a word without a name stays as it is";
}

} // namespace

/*
 * Covers the speech balloon: the text and hide delay of each line number, how the user's name is
 * put into a text, how random talk is chosen and limited, and where the balloon stands. Text and
 * delay are checked through static functions, the rest on balloons added to a scene. Random talk
 * depends on the stored user, the character data file, the random source and the clock, so the
 * fixture and tests set these before calling show.
 */
#include "game/care/grumboSpeakSprite.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/care/JsonUtil.h"
#include "game/store/UserModel.h"
#include "support/SceneResources.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kNow = 1700000000;

// Holds the clock still so that the two-second guard moves only when a test advances it.
class grumboSpeakSpriteTest : public pk::test::SceneResources {
protected:
    void SetUp() override {
        SceneResources::SetUp();
        pk::Clock::pin(kNow);
        // The two pictures differ in size so that a balloon's content size tells which one it was
        // made with.
        writePicture("main_balloon1.png", solid(200, 100, pk::test::kRed));
        writePicture("main_balloon5.png", solid(300, 120, pk::test::kRed));
        m_parent = pk::Scene::create();
    }
    void TearDown() override {
        // Released here because a fixture member would otherwise live on until after the base
        // class has torn its resources down.
        m_parent = nullptr;
        pk::Random::reset();
        pk::Clock::unpin();
        SceneResources::TearDown();
    }
    grumboSpeakSprite* balloon(int createdWith) {
        grumboSpeakSprite* b = grumboSpeakSprite::create(createdWith);
        m_parent->addChild(b);
        return b;
    }
    static void storeUserName(const char* name) {
        std::unique_ptr<UserModel> user = UserModel::create();
        user->setID(1);
        user->setUserName(name);
        SQLiteWrapper::sharedInstance()->insertReplaceModel(*user);
    }

    pk::test::TempStore m_store;
    pk::RefPtr<pk::Scene> m_parent;
};

TEST_F(grumboSpeakSpriteTest, LineTextsAndHideDelays) {
    const struct {
        int line;
        const char* text;
        float delay;
    } cases[] = {
        {8, "我开动了。", 5},
        {10, "我开动了。", 5},
        {12, "我吃饱了。", 5},
        {13, "非常感谢。", 5},
        {19, "给大叔食物吃吧！", 0},
        {20, "清洁一下大叔吧！", 0},
        {21, "选择浴室的图标\n让大叔用力搓背！", 0},
        {22, "搓背！", 0},
        {23, "选择笤帚图标，\n让大叔大扫除吧。", 0},
        {25, "去看看土地吧！", 0},
        {26, "让大叔运动一下吧！", 0},
        {27, "大叔的肚子变得鼓鼓的了呢。", 3},
        {0, "GR_WALK_ACTION", 5},
        {7, "GR_FULLST_ACTION", 5},
        {11, "GR_BATH_ACTION", 5},
        {14, "GR_CHEERS_ACTION", 5},
        {18, "GR_ACTIONS_NUM", 5},
        {28, "TUTO_ACTIONS_NUM", 0},
        {15, "error::NotActionPatarn", 5},
        {24, "error::NotActionPatarn", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grumboSpeakSprite::lineText(c.line, "", ""), c.text) << "line " << c.line;
        EXPECT_FLOAT_EQ(grumboSpeakSprite::hideDelay(c.line), c.delay) << "line " << c.line;
    }
    EXPECT_EQ(grumboSpeakSprite::lineText(9, "阿明", ""), "阿明\n真是不好意思，这段时间\n请多关照。");
}

TEST_F(grumboSpeakSpriteTest, NamesGoInAsPlainTextAndNeverAsAFormat) {
    EXPECT_EQ(grumboSpeakSprite::withName("%s你好", "阿明"), "阿明你好");
    EXPECT_EQ(grumboSpeakSprite::withName("你好", "阿明"), "你好");
    // Only the first %s is replaced and everything after it is kept as it stands. The name is not
    // scanned again either, so a user called "%s%n" appears literally; a printf-style call would
    // look for arguments that were never passed.
    EXPECT_EQ(grumboSpeakSprite::withName("%s and %s %d %n", "A"), "A and %s %d %n");
    EXPECT_EQ(grumboSpeakSprite::withName("%s", "%s%n"), "%s%n");
}

TEST_F(grumboSpeakSpriteTest, RandomTalkUsesTheCharacterDataWithTheName) {
    storeUserName("阿明");
    write(JsonUtil::kCharacterDataFile, R"({"gruSpeak": ["%s，今天也很好。", "又下雨了"]})");
    grumboSpeakSprite* speech = balloon(18);
    // The scripted values pick the entry: 0 takes the first sentence and 1 the second. This counts
    // on one draw per talk, so a further draw inside show would shift the choice.
    pk::Random::scriptLrand48({0, 1});
    speech->show(grumboSpeakSprite::kRandomTalkLine);
    EXPECT_EQ(speech->getLabel()->getString(), "阿明，今天也很好。");
    // Without this step the second talk would fall under the guard and the label would keep the
    // first sentence.
    pk::Clock::advance(2);
    speech->show(grumboSpeakSprite::kRandomTalkLine);
    EXPECT_EQ(speech->getLabel()->getString(), "又下雨了");
}

TEST_F(grumboSpeakSpriteTest, WithoutCharacterDataTheFixedWordIsSaid) {
    grumboSpeakSprite* speech = balloon(18);
    speech->show(grumboSpeakSprite::kRandomTalkLine);
    EXPECT_EQ(speech->getLabel()->getString(), grumboSpeakSprite::kFallbackWord);
}

TEST_F(grumboSpeakSpriteTest, RandomTalkAtMostOnceInTwoSeconds) {
    grumboSpeakSprite* speech = balloon(18);
    speech->show(grumboSpeakSprite::kRandomTalkLine);
    // Hidden first, so that visibility afterwards tells whether the next show was carried out or
    // refused.
    speech->hide();
    pk::Clock::advance(1);
    speech->show(grumboSpeakSprite::kRandomTalkLine);
    EXPECT_FALSE(speech->isVisible()) << "one second later: still guarded";
    // Now two seconds after the first talk but one after the refused one. That it speaks again
    // shows that a refused call does not restart the wait.
    pk::Clock::advance(1);
    speech->show(grumboSpeakSprite::kRandomTalkLine);
    EXPECT_TRUE(speech->isVisible());
    EXPECT_EQ(speech->getLastShowTime(), kNow + 2);
    speech->show(13);
    EXPECT_EQ(speech->getActionNum(), 13) << "other lines are never guarded";
}

TEST_F(grumboSpeakSpriteTest, PlacesAndPicturesByLine) {
    // The number given at creation chooses the picture: 28 takes the tutorial balloon, 18 the
    // ordinary one.
    grumboSpeakSprite* comment = balloon(28);
    EXPECT_FALSE(comment->isVisible()) << "a new balloon starts hidden";
    EXPECT_EQ(comment->getContentSize(), (pk::Size{300, 120})) << "the tutorial balloon picture";
    comment->show(19);
    EXPECT_TRUE(comment->isVisible());
    // This is height 816, the same place RoomRulesTest uses for the comment when it works out the
    // stomach balloon's ceiling. Moving one calls for moving the other.
    EXPECT_EQ(comment->getPosition(), (pk::Point{320, 960 * 0.85f}));
    EXPECT_EQ(comment->getZOrder(), asInt(SpeechZ::Balloon));
    EXPECT_EQ(comment->numberOfRunningActions(), 0u) << "tutorial lines stay";

    grumboSpeakSprite* speech = balloon(18);
    EXPECT_EQ(speech->getContentSize(), (pk::Size{200, 100}));
    speech->show(grumboSpeakSprite::kNoLine);
    EXPECT_FALSE(speech->isVisible()) << "no line yet: nothing to show again";
    speech->show(8);
    EXPECT_EQ(speech->getPosition(), (pk::Point{320, 960}));
    EXPECT_EQ(speech->numberOfRunningActions(), 1u) << "hides itself after its delay";
    speech->hide();
    EXPECT_FALSE(speech->isVisible());
    speech->show(grumboSpeakSprite::kNoLine);
    EXPECT_TRUE(speech->isVisible());
    EXPECT_EQ(speech->getLabel()->getString(), "我开动了。");
}

} // namespace

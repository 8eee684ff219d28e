/*
 * Shows numbered lines of speech in a balloon and hides them again after their time. The picture
 * is chosen once, from the line given at creation; after that show() checks whether the line may
 * appear, places the balloon, has setActionNum fill in text and delay, and starts the countdown.
 * The current line and its delay are kept, so the same line can be shown again without naming it.
 */
#include "game/care/grumboSpeakSprite.h"

#include "engine/action/DelayTime.h"
#include "engine/action/Hide.h"
#include "engine/action/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/TextureCache.h"
#include "game/care/JsonUtil.h"
#include "game/store/UserModel.h"

#include <memory>

namespace {

// Read from the store at each call; a missing record or a null name gives an empty string.
std::string userName() {
    std::unique_ptr<UserModel> user = UserModel::loadPlayer();
    const char* name = user ? user->getUserName() : nullptr;
    return name ? name : "";
}

} // namespace

grumboSpeakSprite* grumboSpeakSprite::create() {
    auto* balloon = new grumboSpeakSprite();
    // Until autorelease is called the balloon belongs to this function, so a failed init has to
    // delete it. Afterwards the caller must add or retain it to keep it alive.
    if (!balloon->init()) {
        delete balloon;
        return nullptr;
    }
    balloon->autorelease();
    return balloon;
}

grumboSpeakSprite* grumboSpeakSprite::create(int line) {
    grumboSpeakSprite* balloon = create();
    if (balloon) {
        balloon->setBGImage(line);
    }
    return balloon;
}

void grumboSpeakSprite::setBGImage(int line) {
    const char* picture = line > 18 ? "main_balloon5.png" : "main_balloon1.png";
    if (pk::Texture2D* texture = pk::TextureCache::sharedTextureCache()->addImage(picture)) {
        setTexture(texture);
    }
    setVisible(false);
}

void grumboSpeakSprite::setActionNum(int line) {
    // The label is made with the first line and reused later. Its place is worked out from the
    // balloon's size at that moment, so the picture has to be set before.
    if (!m_label) {
        m_label = pk::Label::create("messageLabel", kFontName, kFontSize);
        m_label->setColor(pk::Color3B{0, 0, 0});
        m_label->setPosition(getContentSize().width / 2, getContentSize().height / 2 + 5);
        addChild(m_label.get(), asInt(SpeechZ::Label), asInt(SpeechTag::Label));
    }
    m_line = line;
    m_hideDelay = hideDelay(line);
    const bool needsName = line == 9 || line == kRandomTalkLine;
    const std::string name = needsName ? userName() : "";
    m_label->setString(lineText(line, name, line == kRandomTalkLine ? randomTalkWord() : ""));
}

void grumboSpeakSprite::show(int line) {
    const std::int64_t now = pk::Clock::now();
    // With a last show at 100, random talk is refused at 101 (1 <= 1) and let through at 102. The
    // time is that of the last show of any line, and -1 means there has been none.
    if (line == kRandomTalkLine && m_lastShow != -1 && now - m_lastShow <= kRandomTalkGuardSeconds) {
        return;
    }
    if (line == kNoLine && m_line == kNoLine) {
        return;
    }
    // Set after both refusals, so a refused call does not lengthen the wait.
    m_lastShow = now;
    const pk::Size parent = getParent() ? getParent()->getContentSize() : pk::Size{};
    if (line > 18) {
        setPosition(parent.width / 2, parent.height * 0.85f);
    } else {
        // Just above the parent: over Grumbo's head for the speech balloon.
        setPosition(parent.width / 2, parent.height);
    }
    if (line != kNoLine) {
        setActionNum(line);
    }
    stopAllActions();
    if (m_hideDelay > 0) {
        runAction(pk::Sequence::create(pk::DelayTime::create(m_hideDelay), pk::Hide::create()));
    }
    setVisible(true);
    if (getParent()) {
        setZOrder(asInt(SpeechZ::Balloon));
    }
}

void grumboSpeakSprite::hide() {
    stopAllActions();
    setVisible(false);
}

float grumboSpeakSprite::hideDelay(int line) {
    if (line == 27) {
        return kFullStomachDelay;
    }
    return line < kTutorialLinesFrom ? kShortDelay : 0;
}

std::string grumboSpeakSprite::withName(const std::string& text, const std::string& name) {
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) {
        return text;
    }
    // For "Hi %s!" and "Al", `at` is 3: "Hi " + "Al" + "!". A "%s" inside the name is not replaced
    // again.
    return text.substr(0, at) + name + text.substr(at + 2);
}

std::string grumboSpeakSprite::randomTalkWord() {
    JsonUtil data;
    if (!data.openCharacterData()) {
        return kFallbackWord;
    }
    return data.getGrumboSpeakWord(0);
}

std::string grumboSpeakSprite::lineText(int line, const std::string& userName, const std::string& word) {
    switch (line) {
    case 0:
        return "GR_WALK_ACTION";
    case 1:
        return "GR_HANDUP_ACTION";
    case 2:
        return "GR_NORMAL_ACTION";
    case 3:
        return "GR_PORIPORI_ACTION";
    case 4:
        return "GR_STRETCH_ACTION";
    case 5:
        return "GR_CLEANING_ACTION";
    case 6:
        return "GR_HUNGRY_ACTION";
    case 7:
        return "GR_FULLST_ACTION";
    case 8:
    case 10:
        return "我开动了。";
    case 9:
        return withName("%s\n真是不好意思，这段时间\n请多关照。", userName);
    case 11:
        return "GR_BATH_ACTION";
    case 12:
        return "我吃饱了。";
    case 13:
        return "非常感谢。";
    case 14:
        return "GR_CHEERS_ACTION";
    case kRandomTalkLine:
        return withName(word, userName);
    case 18:
        return "GR_ACTIONS_NUM";
    case 19:
        return "给大叔食物吃吧！";
    case 20:
        return "清洁一下大叔吧！";
    case 21:
        return "选择浴室的图标\n让大叔用力搓背！";
    case 22:
        return "搓背！";
    case 23:
        return "选择笤帚图标，\n让大叔大扫除吧。";
    case 25:
        return "去看看土地吧！";
    case 26:
        return "让大叔运动一下吧！";
    case 27:
        return "大叔的肚子变得鼓鼓的了呢。";
    case 28:
        return "TUTO_ACTIONS_NUM";
    // Numbers without a case end up here, among them 15, 16, 24 and kNoLine.
    default:
        return "error::NotActionPatarn";
    }
}

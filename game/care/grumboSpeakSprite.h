#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "game/care/CareTags.h"

#include <cstdint>
#include <string>

// A speech balloon: a balloon picture with one numbered line of text in it. The room has two,
// the speech balloon over Grumbo's head (created with line 18) and the comment balloon of the
// tutorial (line 28). Lines below 19 hide themselves after a few seconds; the tutorial lines stay
// until the next show or hide.
class grumboSpeakSprite : public pk::Sprite {
public:
    static constexpr int kNoLine = -1;
    static constexpr int kRandomTalkLine = 17;
    static constexpr int kTutorialLinesFrom = 19;
    static constexpr float kShortDelay = 5.0f;
    static constexpr float kFullStomachDelay = 3.0f;
    // Random talk waits until more than this has passed since the last show.
    static constexpr std::int64_t kRandomTalkGuardSeconds = 1;
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr float kFontSize = 25;
    static constexpr const char* kFallbackWord = "又是香蕉";

    static grumboSpeakSprite* create();
    static grumboSpeakSprite* create(int line);

    // The balloon picture for a line; the balloon starts hidden.
    void setBGImage(int line);
    // Sets the line's text and hide delay.
    void setActionNum(int line);
    int getActionNum() const { return m_line; }
    float getHideDelay() const { return m_hideDelay; }
    std::int64_t getLastShowTime() const { return m_lastShow; }
    pk::Label* getLabel() const { return m_label.get(); }

    // Shows the balloon with the line; kNoLine shows the current line again (nothing if none).
    void show(int line);
    void hide();

    // The text of a line. `userName` fills line 9; `word` is line 17's random word, whose "%s"
    // takes the name.
    static std::string lineText(int line, const std::string& userName, const std::string& word);
    // Seconds until the line hides itself; 0 means it stays.
    static float hideDelay(int line);
    // The first "%s" of the text replaced by the name, as plain text (the word may come from the
    // network, so it is never used as a format).
    static std::string withName(const std::string& text, const std::string& name);
    // A word of the character data, or the fixed word when no copy of the file can be read.
    static std::string randomTalkWord();

protected:
    grumboSpeakSprite() = default;

private:
    int m_line = kNoLine;
    float m_hideDelay = 0;
    std::int64_t m_lastShow = -1;
    pk::RefPtr<pk::Label> m_label;
};

#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/books/StoryRules.h"

#include <memory>
#include <string>

class ScreenFactory;
class StoryModel;
class UserModel;

// One four-panel story, a panel per tap; after the fourth panel the mode says where to go (the
// book, the next story, the room with an entry code, the title screen).
class StoryLayer : public pk::Layer {
public:
    static constexpr float kTitleBelowTop = 100;
    static constexpr float kPictureAboveCentre = 60;
    static constexpr float kTextAboveBottom = 205;
    static constexpr float kFontSize = 40;
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr const char* kViewName = "StoryLayer";

    // Null when the story is not in the catalogue.
    static pk::Scene* scene(int story, int mode);
    static StoryLayer* create(int story, int mode);
    bool init(int story, int mode);
    void onEnter() override;

    void createView();
    void redrawStory();
    // The panel's picture and text of the loaded story; "" for a panel outside 1..4.
    std::string getMangaImageName(int story, int panel) const;
    std::string getMangaText(int story, int panel) const;
    // The tap guard lifts.
    void touchRelease(float dt = 0);

    bool touchBegan(pk::Touch* touch) override;

    int getStory() const { return m_story; }
    int getPanel() const { return m_panel; }
    int getMode() const { return m_mode; }
    int getUnlockedCount() const { return m_unlocked; }
    bool isTapReady() const { return m_tapReady; }

protected:
    StoryLayer();
    ~StoryLayer() override;

private:
    friend class ScreenFactory;

    void finish();
    // The scene a mode leads to; a story that cannot be shown is passed over to where it leads.
    static pk::Scene* sceneFor(const StoryNext& next);
    static pk::Scene* openTitleScreen(int from);

    int m_story = 0;
    int m_panel = 1;
    int m_mode = 0;
    int m_unlocked = 0;
    bool m_tapReady = false;
    bool m_finished = false;
    std::unique_ptr<UserModel> m_user;
    std::unique_ptr<StoryModel> m_record;
    pk::RefPtr<pk::Sprite> m_picture;
    pk::RefPtr<pk::Label> m_text;
};

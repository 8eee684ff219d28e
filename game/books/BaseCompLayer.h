#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"

#include <string>

// Where a book's back button leads.
enum eBACK_SCENE {
    kBackSceneMain = 0,
    kBackSceneOther = 1,
};

// What both picture books share: the page frame with its back, page and switch buttons, the
// page label, the four slots of a page and the taps on them. A book says what goes in a slot.
class BaseCompLayer : public pk::Layer {
public:
    static constexpr float kBackInset = 60;
    static constexpr float kPageButtonsWidthShare = 0.55f;
    static constexpr float kPageButtonsHeightShare = 0.1f;
    static constexpr float kPageButtonsPadding = 120;
    static constexpr float kSwitchWidthShare = 0.85f;
    static constexpr float kTopHeightShare = 0.95f;
    static constexpr float kBadgeOffset = 60;
    static constexpr float kNameFontSize = 27;
    static constexpr float kPageTurnSeconds = 0.5f;
    static constexpr unsigned kGlyphWidth = 24;
    static constexpr unsigned kGlyphHeight = 64;
    static constexpr unsigned kFirstGlyph = 46;
    static constexpr const char* kGlyphMap = "fps_images-hd.png";
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr const char* kNewBadge = "other_new.png";

    void setBackScene(eBACK_SCENE scene) { back_scene = scene; }
    eBACK_SCENE getBackScene() const { return back_scene; }
    void backButtonAction(pk::Ref* item);
    void pageTurningAction(pk::Ref* sender);
    void changeButtonAction(pk::Ref* sender = nullptr);
    // Redraws the current page.
    virtual void changeShowFriend() = 0;

    bool touchBegan(pk::Touch* touch) override;

    int getPage() const { return m_page; }
    int getPageCount() const { return m_pageCount; }
    // The slot positions of a page.
    static pk::Point picturePosition(int slot);
    static pk::Point namePosition(int slot);

protected:
    // What the frame of a book shows.
    struct Look {
        std::string title;
        float titleWidthShare = 0.5f;
        std::string switchNormal;
        std::string switchSelected;
        int pageCount = 1;
        bool otherUnread = false;
    };

    BaseCompLayer() = default;
    bool initBook(const Look& look);
    // Takes away every node of the page shown.
    void clearPage();
    // The entry's name under its picture, and the new-entry badge beside the picture.
    void addName(int slot, const std::string& name);
    void addNewBadge(int slot, pk::Node* picture);
    // The tapped entry: mark it read and open its card.
    virtual void openEntry(int id) = 0;
    // The other book, with nothing set yet.
    virtual BaseCompLayer* createOtherBook() = 0;

    int m_page = 0;
    int m_pageCount = 1;
    int m_rows = 0;
    pk::RefPtr<pk::LabelAtlas> m_pageLabel;
    eBACK_SCENE back_scene = kBackSceneMain;

private:
    static pk::Scene* otherMenuScene();
};

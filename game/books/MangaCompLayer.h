/*
 * Shows one page of the story book as a layer: a page number comes in through scene() or create(),
 * reaches init(int), and the layer keeps the page, the page count and the page label as its state.
 */
#pragma once

#include "engine/Forward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Layer.h"

class ScreenFactory;

// The manga book: the unlocked stories four to a page, each a framed title that opens it.
class MangaCompLayer : public pk::Layer {
public:
    static constexpr float kPageButtonsWidthShare = 0.55f;
    static constexpr float kPageButtonsHeightShare = 0.1f;
    static constexpr float kPageButtonsPadding = 120;
    static constexpr float kItemsPadding = 16;
    static constexpr float kBackInset = 60;
    static constexpr float kFontSize = 40;
    static constexpr unsigned kGlyphWidth = 24;
    static constexpr unsigned kGlyphHeight = 64;
    static constexpr unsigned kFirstGlyph = 46;
    static constexpr const char* kGlyphMap = "fps_images-hd.png";
    static constexpr const char* kFontName = "SANS_SERIF";
    static constexpr const char* kViewName = "MangaCompLayer";

    // Any page number is wrapped into the book.
    static pk::Scene* scene(int page);
    static MangaCompLayer* create(int page);
    // An overload, not an override: it takes the page, and it hides the base layer's init() for
    // callers that hold a MangaCompLayer.
    bool init(int page);
    void onEnter() override;

    void changeShowManga();
    void pageTurningAction(pk::Ref* sender);
    void showStoryLayer(pk::Ref* sender);
    void backButtonAction(pk::Ref* sender);

    int getPage() const { return m_page; }
    int getPageCount() const { return m_pageCount; }

protected:
    // Protected, so outside code goes through scene() or create(); the friend declaration below
    // lets ScreenFactory construct the layer.
    MangaCompLayer() = default;

private:
    friend class ScreenFactory;

    int m_page = 0;
    // Starts at 1, so getPageCount() reports one page even before init(int) has run.
    int m_pageCount = 1;
    int m_unlocked = 0;
    pk::RefPtr<pk::LabelAtlas> m_pageLabel;
};

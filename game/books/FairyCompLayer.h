#pragma once

#include "game/books/BaseCompLayer.h"

class ScreenFactory;

// The fairy book: every fairy of the catalogue four to a page, met ones animated with their
// names, the others as covers, each with the hint to when it comes.
class FairyCompLayer : public BaseCompLayer {
public:
    static constexpr float kPictureScale = 0.6f;
    static constexpr float kConditionFontSize = 22;
    static constexpr float kConditionBelowName = 40;
    static constexpr float kCoverDropTop = 40;
    static constexpr float kCoverDropBottom = 20;
    static constexpr float kFrameSeconds = 0.15f;
    static constexpr float kPauseSeconds = 1.0f;
    static constexpr const char* kViewName = "FairyCompLayer";

    static pk::Scene* scene();
    static FairyCompLayer* create();
    bool init() override;

    void changeShowFriend() override;
    // The fairy's looping picture on the page.
    pk::Action* getAnimation(int id);
    static const char* getConditionsString(int id);

protected:
    FairyCompLayer() = default;
    void openEntry(int id) override;
    BaseCompLayer* createOtherBook() override;

private:
    friend class ScreenFactory;
};

#pragma once

#include "game/books/BaseCompLayer.h"

class ScreenFactory;

// The friend book: every friend form four to a page, reached ones playing their second action
// with their names, the others as covers.
class FriendCompLayer : public BaseCompLayer {
public:
    static constexpr float kCoverDrop = 60;
    static constexpr float kStillAfterReverseSeconds = 0.1f;
    static constexpr float kPauseSeconds = 1.0f;
    static constexpr const char* kViewName = "FriendCompLayer";

    static pk::Scene* scene();
    static FriendCompLayer* create();
    bool init() override;

    void changeShowFriend() override;
    // The friend's looping picture on the page.
    pk::Action* getAnimation(int id);

protected:
    FriendCompLayer() = default;
    void openEntry(int id) override;
    BaseCompLayer* createOtherBook() override;

private:
    friend class ScreenFactory;
};

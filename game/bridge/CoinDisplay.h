#pragma once

#include "engine/Forward.h"

// A screen that shows the player's coins. It registers through its DelegateSlot; after every
// credit that adds coins, the coin shop has the registered one show its balance again, on that
// screen's own timer (so it waits while the screen is paused and dies with it), refreshDelay()
// seconds after the purchase's answer.
class CoinDisplay {
public:
    static constexpr float kRefreshDelay = 0.01f;

    // Shows the stored balance again, in the screen's own label and format.
    virtual void onSuccessDidFinish() = 0;
    // The node whose timer runs the refresh.
    virtual pk::Node& coinScreen() = 0;
    virtual float refreshDelay() const { return kRefreshDelay; }

protected:
    ~CoinDisplay() = default;
};

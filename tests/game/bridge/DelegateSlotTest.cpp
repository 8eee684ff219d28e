/*
 * Checks that registrations made through a DelegateSlot end with the slot, while one that someone
 * else has since taken over stays in place. reportEverything sends a dialog, a purchase, a web and
 * a social report through the main queue, and two recorders show which owner heard them. The coin
 * display is compared by address instead, because no report goes to it.
 */
#include "game/bridge/DelegateSlot.h"

#include "engine/base/MainQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/bridge/CoinDisplay.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/HostInbound.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/SNSSystemUtil.h"
#include "support/BridgeRecorder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pk::test::BridgeRecorder;

// Every host report, sent the way a host sends it.
void reportEverything() {
    HostInbound::dialogButtonClicked(4, 1);
    // The string is overwritten before the queue runs, so hearing "success coin" later proves that
    // the report carried its own copy.
    std::string product = "coin";
    HostInbound::purchaseSucceeded(product);
    product = "changed after the call";
    HostInbound::webPlayButton();
    HostInbound::social(&SNSSystemUtil::onTWLoginSuccess, "Grumbo");
    pk::MainQueue::shared().runPending();
}

struct CoinLabel : CoinDisplay {
    void onSuccessDidFinish() override {}
    pk::Node& coinScreen() override { return *node; }
    pk::RefPtr<pk::Node> node{pk::Node::create()};
};

TEST(DelegateSlotTest, RegistrationsEndWithTheOwnerUnlessTakenOver) {
    BridgeRecorder screen;
    BridgeRecorder later;
    CoinLabel coins;
    CoinLabel laterCoins;
    {
        DelegateSlot slot;
        slot.setAlertDelegate(&screen);
        slot.setBillingDelegate(&screen);
        slot.setWebDelegate(&screen);
        slot.setSocialDelegate(&screen);
        slot.setCoinDisplay(&coins);
        reportEverything();
        EXPECT_EQ(screen.take(), (std::vector<std::string>{"dialog 4 1", "success coin", "play",
                                                           "onTWLoginSuccess Grumbo"}));
        EXPECT_EQ(CoinShop::display(), &coins);
        // The last registration wins; the slot must not undo it.
        InAppBilling::setDelegate(&later);
        {
            DelegateSlot next;
            next.setCoinDisplay(&laterCoins);
            // Taking the display back here makes the end of next a test: its slot registered
            // laterCoins, which is no longer current, so its destruction must leave coins alone.
            slot.setCoinDisplay(&coins);
        }
        EXPECT_EQ(CoinShop::display(), &coins);
        CoinShop::setDisplay(&laterCoins);
    }
    EXPECT_EQ(CoinShop::display(), &laterCoins);
    CoinShop::forgetDisplay(&laterCoins);
    EXPECT_EQ(CoinShop::display(), nullptr);
    EXPECT_EQ(NativeAlertView::delegate(), nullptr);
    EXPECT_EQ(CustomeWebUtil::delegate(), nullptr);
    EXPECT_EQ(SNSSystemUtil::sharedUtil()->getDelegate(), nullptr);
    EXPECT_EQ(InAppBilling::delegate(), &later);
    reportEverything();
    EXPECT_TRUE(screen.calls.empty());
    // The purchase is the one report still heard, since the other three delegates are null by now.
    EXPECT_EQ(later.take(), std::vector<std::string>{"success coin"});
    // The registration is static and later is a local, so it must be cleared before the test
    // returns.
    InAppBilling::setDelegate(nullptr);
}

} // namespace

/*
 * Checks that a DelegateSlot takes back its registrations with the four bridges when it is
 * destroyed, but leaves alone a bridge where somebody else has registered since. Reports are sent
 * through HostInbound and reach the delegates when the main queue runs.
 */
#include "game/bridge/DelegateSlot.h"

#include "engine/base/MainQueue.h"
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
    std::string product = "coin";
    HostInbound::purchaseSucceeded(product);
    // The queue has not run yet, so the delegate can hear "coin" only if the report kept its own
    // copy of the text.
    product = "changed after the call";
    HostInbound::webPlayButton();
    HostInbound::social(&SNSSystemUtil::onTWLoginSuccess, "Grumbo");
    pk::MainQueue::shared().runPending();
}

TEST(DelegateSlotTest, RegistrationsEndWithTheOwnerUnlessTakenOver) {
    BridgeRecorder screen;
    BridgeRecorder later;
    {
        // The inner block ends the slot's life while the recorder lives on, so a registration left
        // behind would show up as recorded calls.
        DelegateSlot slot;
        slot.setAlertDelegate(&screen);
        slot.setBillingDelegate(&screen);
        slot.setWebDelegate(&screen);
        slot.setSocialDelegate(&screen);
        reportEverything();
        EXPECT_EQ(screen.take(), (std::vector<std::string>{"dialog 4 1", "success coin", "play",
                                                           "onTWLoginSuccess Grumbo"}));
        // The last registration wins; the slot must not undo it.
        InAppBilling::setDelegate(&later);
    }
    EXPECT_EQ(NativeAlertView::delegate(), nullptr);
    EXPECT_EQ(CustomeWebUtil::delegate(), nullptr);
    EXPECT_EQ(SNSSystemUtil::sharedUtil()->getDelegate(), nullptr);
    EXPECT_EQ(InAppBilling::delegate(), &later);
    reportEverything();
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_EQ(later.take(), std::vector<std::string>{"success coin"});
    // The slot no longer owns this registration, and the recorder is about to go out of scope.
    InAppBilling::setDelegate(nullptr);
}

} // namespace

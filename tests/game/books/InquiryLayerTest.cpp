/*
 * Checks the inquiry screen online, where it opens a web page, and offline, where it shows a
 * dialog instead. Online, the home button and a load error lead back to the other menu. Offline,
 * closing the dialog does the same. The network state is set before the scene is shown, as the
 * choice is expected right away.
 */
#include "game/books/InquiryLayer.h"

#include "game/app/GameApp.h"
#include "game/books/InformationRules.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WebButton = host::DesktopHost::WebButton;

// The API host must be set before the screen opens, since the page address is that host followed
// by the inquiry path.
class InquiryLayerTest : public pk::test::ScreenHarness {
protected:
    void SetUp() override {
        ScreenHarness::SetUp();
        seedCatalogue();
        GameSettings settings;
        std::string error;
        ASSERT_TRUE(settings.assign("api_host", "http://api.test", error));
        GameApp::setSettings(settings);
    }
};

TEST_F(InquiryLayerTest, OnlineThePageOpensAndOnlyHomeAndErrorsLeave) {
    for (bool error : {false, true}) {
        show(InquiryLayer::scene());
        EXPECT_EQ(host().webViewUrl().value_or(""),
                  std::string("http://api.test") + InformationRules::kInquiryReleasePath);
        ASSERT_TRUE(host().pressWebButton(WebButton::Play));
        ASSERT_TRUE(host().pressWebButton(WebButton::DownLoad));
        // Waits out the delay of the web buttons; checking at once would pass even if Play or
        // DownLoad were about to leave the screen.
        runFor(kDeferredSeconds);
        EXPECT_EQ(screenName(), "InquiryLayer");
        ASSERT_TRUE(error ? host().failWebView() : host().pressWebButton(WebButton::Home));
        runFor(kDeferredSeconds);
        EXPECT_EQ(screenName(), "OtherLayer");
    }
}

TEST_F(InquiryLayerTest, OfflineADialogSaysSoAndClosingItGoesBack) {
    host().settings().network = host::DesktopHostSettings::Network::Offline;
    show(InquiryLayer::scene());
    EXPECT_FALSE(host().webViewUrl().has_value());
    // Stops the test unless there is exactly one dialog, so that reading the first entry below is
    // valid.
    ASSERT_EQ(host().pendingDialogs().size(), 1u);
    const host::DesktopHost::Dialog& dialog = host().pendingDialogs()[0];
    EXPECT_EQ(dialog.tag, InquiryLayer::kOfflineDialogTag);
    EXPECT_EQ(dialog.title, "Offline");
    EXPECT_EQ(dialog.message, "网络连接不上哦");
    EXPECT_EQ(dialog.buttons, std::vector<std::string>{"Close"});
    // Index 0 picks the dialog's only button, Close.
    ASSERT_TRUE(answerDialog(InquiryLayer::kOfflineDialogTag, 0));
    EXPECT_EQ(screenName(), "OtherLayer");
}

} // namespace

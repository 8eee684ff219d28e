/*
 * Runs the bridge against a real JVM with Java test classes on its class path. Calls out go
 * through the C++ wrappers and are compared with the log the Java side keeps; reports back enter
 * through the exported natives, wait in the main queue and reach a recorder once the queue is run.
 * The JVM, its Java flags and the registered delegates are shared by the whole process, so the
 * fixture resets them around each test and also fails a test on any warning from the JVM's own JNI
 * checks.
 */
#include "game/bridge/JniHost.h"
#include "engine/base/LogCapture.h"
#include "engine/base/MainQueue.h"
#include "game/bridge/BannerAdViewController_Jni.h"
#include "game/bridge/BuildConfigUtil.h"
#include "game/bridge/CoinShop.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/GameFeatController_Jni.h"
#include "game/bridge/GoogleAnalyticsUtil.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/IntentUtil.h"
#include "game/bridge/LobiSDK.h"
#include "game/bridge/MiscUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NativeEntry.h"
#include "game/bridge/NetWorkUtil.h"
#include "game/bridge/SNSSystemUtil.h"
#include "game/bridge/Utf16.h"
#include "game/store/SQLiteWrapper.h"
#include "game/store/UserModel.h"
#include "support/BridgeRecorder.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The exported natives are linked into this program rather than loaded from a file: a library
// "built into" the executable announces itself with this symbol, and the JVM then resolves each
// native method by its JNI name among the program's exported symbols.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_pebblekin(JavaVM*, void*) {
    // Libraries built into the executable are supported from JNI 1.8 on, so a lower version here
    // would keep the JVM from accepting it as one.
    return JNI_VERSION_1_8;
}

namespace {

// A function-local static exists from its first use, so the hook below can store lines even while
// the JVM is still being created.
std::vector<std::string>& jvmOutput() {
    static std::vector<std::string> lines;
    return lines;
}

// Stands in for the JVM's own vfprintf. The stream is ignored, so output meant for stdout and
// stderr ends up in one list.
jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args) {
    char buffer[1024];
    // vsnprintf cuts a message to 1023 characters plus the terminator, so a long report loses its
    // end but cannot overrun the buffer.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    jvmOutput().emplace_back(buffer);
    return 0;
}

// One JVM per process (a JVM cannot be created twice). -Xcheck:jni makes it report leaked local
// references and calls made with an exception pending; its reports are collected above.
JavaVM* javaVM() {
    // The lambda runs on the first call only. A failed creation is remembered as null too, and
    // SetUp turns that into a test failure instead of trying again.
    static JavaVM* vm = [] {
        // The option below points into this string, so it has to live until JNI_CreateJavaVM
        // returns.
        std::string classPath = std::string("-Djava.class.path=") + PEBBLEKIN_BRIDGE_CLASSES;
        JavaVMOption options[3];
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("vfprintf");
        // The "vfprintf" option takes its function pointer through extraInfo, not through the
        // option text.
        options[2].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
        // Zeroing the struct leaves ignoreUnrecognized false, so an option the JVM does not know
        // makes creation fail rather than pass silently.
        JavaVMInitArgs init{};
        init.version = JNI_VERSION_1_8;
        init.nOptions = 3;
        init.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &init) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}

// GetEnv leaves the pointer null on a thread the JVM does not know, so the helpers built on this
// belong on the thread that created the JVM.
JNIEnv* env() {
    JNIEnv* e = nullptr;
    javaVM()->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
    return e;
}

std::u16string javaText(jstring s) {
    const jchar* chars = env()->GetStringChars(s, nullptr);
    // The characters from GetStringChars need not end in a zero, so the length is passed
    // explicitly. They are copied before the release below gives them back.
    std::u16string out(reinterpret_cast<const char16_t*>(chars), env()->GetStringLength(s));
    env()->ReleaseStringChars(s, chars);
    return out;
}

// Runs a static method of a test class in its own local frame, as the Java side would.
void callJava(const char* classPath, const char* method, const char* signature,
              const std::function<void(JNIEnv*, jclass, jmethodID)>& call) {
    JNIEnv* e = env();
    // Popping this frame frees the local references made in between, so the helpers need not
    // delete their class and string references one by one.
    ASSERT_EQ(e->PushLocalFrame(16), JNI_OK);
    jclass cls = e->FindClass(classPath);
    ASSERT_NE(cls, nullptr) << classPath;
    jmethodID id = e->GetStaticMethodID(cls, method, signature);
    ASSERT_NE(id, nullptr) << method;
    call(e, cls, id);
    // Taken before the frame is popped and kept in a variable, because ExceptionDescribe also
    // clears the exception. That leaves the environment usable for the next call even though the
    // test then fails.
    bool threw = e->ExceptionCheck();
    if (threw) {
        e->ExceptionDescribe();
    }
    e->PopLocalFrame(nullptr);
    ASSERT_FALSE(threw) << classPath << "." << method;
}

// What the Java side recorded since the last take, raw UTF-16.
std::vector<std::u16string> takeJavaCalls16() {
    std::vector<std::u16string> out;
    callJava("pebblekintest/CallLog", "take", "()[Ljava/lang/String;",
             [&](JNIEnv* e, jclass cls, jmethodID id) {
                 auto array = static_cast<jobjectArray>(e->CallStaticObjectMethod(cls, id));
                 // This assertion leaves just the lambda. The exception stays pending, and
                 // callJava then finds it and reports the method by name.
                 ASSERT_FALSE(e->ExceptionCheck());
                 for (jsize i = 0; i < e->GetArrayLength(array); ++i) {
                     auto item = static_cast<jstring>(e->GetObjectArrayElement(array, i));
                     out.push_back(javaText(item));
                     // The log can hold more entries than the 16 references the frame was sized
                     // for, so each string is let go once copied.
                     e->DeleteLocalRef(item);
                 }
             });
    return out;
}

// The same log as UTF-8 for easy comparison. Reading it empties it, so a test sees each call once.
std::vector<std::string> takeJavaCalls() {
    std::vector<std::string> out;
    for (const std::u16string& call : takeJavaCalls16()) {
        out.push_back(Utf16::toUtf8(call));
    }
    return out;
}

// Plays the user's tap: the Java dialog class reports the button through its native method, and
// the answer waits in the main queue until a test runs it.
void pressDialog(int tag, int button) {
    callJava("jp/tk/zel/pebblekin/GrumboDialog", "press", "(II)V",
             [&](JNIEnv* e, jclass cls, jmethodID id) { e->CallStaticVoidMethod(cls, id, tag, button); });
}

void pressWebButton(const char* button) {
    callJava("jp/tk/zel/pebblekin/CustomeWebView", "press", "(Ljava/lang/String;)V",
             [&](JNIEnv* e, jclass cls, jmethodID id) {
                 // NewStringUTF expects Java's modified UTF-8, which equals plain text for the
                 // ASCII button names used here.
                 e->CallStaticVoidMethod(cls, id, e->NewStringUTF(button));
             });
}

// Makes the Java side fire the native named by callback. The argument travels as UTF-16 through
// NewString, so an emoji, which takes two units, arrives unchanged.
void reportFromJava(const char* callback, const std::u16string& argument) {
    callJava("jp/tk/zel/pebblekin/GrumboAndroid", "report", "(Ljava/lang/String;Ljava/lang/String;)V",
             [&](JNIEnv* e, jclass cls, jmethodID id) {
                 jstring arg = e->NewString(reinterpret_cast<const jchar*>(argument.data()),
                                            static_cast<jsize>(argument.size()));
                 e->CallStaticVoidMethod(cls, id, e->NewStringUTF(callback), arg);
             });
}

// Sets the name the Java side hands back when a login succeeds.
void setJavaUserName(const std::u16string& name) {
    callJava("jp/tk/zel/pebblekin/GrumboAndroid", "setUserName", "(Ljava/lang/String;)V",
             [&](JNIEnv* e, jclass cls, jmethodID id) {
                 e->CallStaticVoidMethod(cls, id,
                                         e->NewString(reinterpret_cast<const jchar*>(name.data()),
                                                      static_cast<jsize>(name.size())));
             });
}

// Works for any static Java setter that takes one boolean. The flag stays set in the shared JVM,
// which is why TearDown puts the defaults back.
void setJavaFlag(const char* method, bool on) {
    callJava("jp/tk/zel/pebblekin/GrumboAndroid", method, "(Z)V", [&](JNIEnv* e, jclass cls, jmethodID id) {
        e->CallStaticVoidMethod(cls, id, on ? JNI_TRUE : JNI_FALSE);
    });
}

using Recorder = pk::test::BridgeRecorder;
using Lines = std::vector<std::string>;

// Gives each test a loaded bridge, an empty Java log and a recorder, and afterwards clears what
// the test registered.
class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(javaVM(), nullptr) << "no JVM";
        // Loading is played by hand with the real JVM, since the natives are part of this program.
        // 0x10004 is JNI version 1.4, and the call also installs the JniHost the tests go through.
        ASSERT_EQ(JNI_OnLoad(javaVM(), nullptr), 0x10004);
        // Drops calls left in the shared Java log, so a test's first comparison holds only its
        // own.
        takeJavaCalls();
        jvmOutput().clear();
        // A fixed path makes the send-form calls comparable: the wrappers add it as the last
        // argument, as in "Ann|/data/screenshot.png".
        SNSSystemUtil::setScreenShotPathSource([] { return std::string("/data/screenshot.png"); });
    }

    void TearDown() override {
        // Reports still queued are delivered first, while the recorder and the host exist, so that
        // they cannot surface in the next test.
        pk::MainQueue::shared().runPending();
        // Passing the current delegate clears the slot whoever holds it, so a test may leave any
        // recorder registered.
        NativeAlertView::forgetDelegate(NativeAlertView::delegate());
        InAppBilling::setDelegate(nullptr);
        CustomeWebUtil::forgetDelegate(CustomeWebUtil::delegate());
        SNSSystemUtil::sharedUtil()->setDelegate(nullptr);
        MiscUtil::setUnzipDelegate(nullptr);
        SNSSystemUtil::setScreenShotPathSource(nullptr);
        setJavaFlag("setDebug", false);
        setJavaFlag("setActivityPresent", true);
        HostBridge::setHost(nullptr);
        // Comes last so that the flag calls above are checked too. A leaked reference or a call
        // with an exception pending shows up here as a line with "WARNING".
        for (const std::string& line : jvmOutput()) {
            EXPECT_EQ(line.find("WARNING"), std::string::npos) << line;
        }
    }

    // A fixture member outlives TearDown, so the delegates are cleared before the recorder is
    // destroyed.
    Recorder recorder;
};

TEST_F(JniHostTest, LoadHandsTheVmToTheBridge) {
    EXPECT_EQ(JniHost::javaVM(), javaVM());
    EXPECT_NE(dynamic_cast<JniHost*>(HostBridge::host()), nullptr);
}

// Every wrapper names a class, method and signature the Java side really has, and passes its
// arguments in order. Run three times: a leaked local reference per call would exceed the
// thread's capacity and make the checking JVM complain.
TEST_F(JniHostTest, EveryWrapperReachesItsJavaMethod) {
    // One row of the table: the wrapper call, the line the Java side must log for it and the
    // answer the wrapper must return.
    struct Case {
        std::function<std::string()> call; // returns the wrapper's answer as text
        std::string javaCall;
        std::string answer;
    };
    // Adapts a call without a result, so its answer is the empty string. The next helper turns a
    // bool into "true" or "false" the same way.
    auto none = [](std::function<void()> f) {
        return [f] {
            f();
            return std::string();
        };
    };
    auto flag = [](std::function<bool()> f) { return [f] { return std::string(f() ? "true" : "false"); }; };
    // In the expected lines a "." marks a static Java method and a "#" one called on the activity.
    // Arguments follow, separated by "|", and a null string is logged as "<null>".
    const std::vector<Case> cases = {
        {none([] { NativeAlertView::show("T", "M", 7, nullptr, "Close", "Twitter , LINE"); }),
         "GrumboDialog.show|T|M|7|Close|Twitter , LINE", ""},
        {none([] { NativeAlertView::show("T", "M", 0, nullptr, "OK", nullptr); }),
         "GrumboDialog.show|T|M|0|OK|<null>", ""},
        {none([] { CustomeWebUtil::showWebView("https://example.org/a?b=1", nullptr); }),
         "CustomeWebView.showWebView|https://example.org/a?b=1", ""},
        {flag([] { return IntentUtil::appInstalledOrNot("jp.naver.line.android"); }),
         "GrumboAndroid.appInstalledOrNot|jp.naver.line.android", "true"},
        {flag([] { return IntentUtil::appInstalledOrNot("com.example"); }),
         "GrumboAndroid.appInstalledOrNot|com.example", "false"},
        {none([] { IntentUtil::launchApplication("grumbo://", "https://example.org"); }),
         "GrumboAndroid.launchApplication|grumbo://|https://example.org", ""},
        {none([] { IntentUtil::launchBrowser("https://example.org"); }),
         "GrumboAndroid.launchBrowser|https://example.org", ""},
        {flag([] { return IntentUtil::launchLineApp("line://", "/data/shot.png"); }),
         "GrumboAndroid.launchLineApp|line://|/data/shot.png", "true"},
        {none([] { IntentUtil::showAppliPromotion(); }), "GrumboAndroid.showAppliPromotion", ""},
        {none([] { GoogleAnalyticsUtil::sendView("MainLayer"); }), "GrumboAndroid.sendView|MainLayer", ""},
        {flag([] { return BuildConfigUtil::isDebug(); }), "GrumboAndroid.isDebug", "false"},
        {none([] { BuildConfigUtil::setNotAutoSleepMode(true); }), "GrumboAndroid.setNotAutoSleepMode|true",
         ""},
        {flag([] { return NetWorkUtil::isConnect(); }), "GrumboAndroid.isConnect", "true"},
        {[] { return MiscUtil::getApplicationVersion(); }, "GrumboAndroid.getApplicationVersion", "2.3.1"},
        {none([] { lobisdk::LobiSDK::showChatViewWithSetNewAccountBaseName("Grumbo"); }),
         "GrumboAndroid.showChatViewWithSetNewAccountBaseName|Grumbo", ""},
        {none([] { lobisdk::LobiSDK::showChatView(); }), "Nakamap.showChatView", ""},
        {none([] { lobisdk::LobiSDK::openChatWithGroupId("g1", "Grumbo"); }),
         "Nakamap.openChatWithGroupID|g1|Grumbo", ""},
        {none([] { lobisdk::LobiSDK::debugReset(); }), "Nakamap.debugReset", ""},
        {none([] { BannerAdViewController_Jni::showBannerAdView(); }),
         "BannerAdViewController.showBannerAdView", ""},
        {none([] { BannerAdViewController_Jni::hideBannerAdView(); }),
         "BannerAdViewController.hideBannerAdView", ""},
        {none([] { GameFeatController_Jni::showOfferWallGameFeat(); }),
         "GameFeatController.showOfferWallGameFeat_jni", ""},
        {flag([] { return SNSSystemUtil::sharedUtil()->isFacebookLogin(); }), "GrumboAndroid#isFacebookLogin",
         "true"},
        {none([] { SNSSystemUtil::sharedUtil()->facebookLogout(); }), "GrumboAndroid#facebookLogout", ""},
        {none([] { SNSSystemUtil::sharedUtil()->showSNSSendFormDialogModeFacebook("Ann"); }),
         "GrumboAndroid#showSNSSendFormDialogModeFacebook|Ann|/data/screenshot.png", ""},
        {none([] { SNSSystemUtil::sharedUtil()->fbScoreSend(4321); }), "GrumboAndroid#fbScoreSend|4321", ""},
        {none([] { SNSSystemUtil::sharedUtil()->requestFBFriendsScore(); }),
         "GrumboAndroid#requestFBFriendsScore", ""},
        {flag([] { return SNSSystemUtil::sharedUtil()->isTwitterLogin(); }), "GrumboAndroid#isTwitterLogin",
         "false"},
        {none([] { SNSSystemUtil::sharedUtil()->twitterLogout(); }), "GrumboAndroid#twitterLogout", ""},
        {none([] { SNSSystemUtil::sharedUtil()->showSNSSendFormDialogModeTwitter("Bob"); }),
         "GrumboAndroid#showSNSSendFormDialogModeTwitter|Bob|/data/screenshot.png", ""},
        {none([] { SNSSystemUtil::sharedUtil()->facebookLogin(); }), "GrumboAndroid#facebookLogin", ""},
        {none([] { SNSSystemUtil::sharedUtil()->twitterLogin(); }), "GrumboAndroid#twitterLogin", ""},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(c.call(), c.answer) << c.javaCall;
            // The log must hold exactly this one line, so a wrapper that calls Java twice, or
            // calls something else as well, fails.
            EXPECT_EQ(takeJavaCalls(), Lines{c.javaCall});
        }
    }
    // The purchase wrapper is covered by the purchase round trip.
}

TEST_F(JniHostTest, DialogAnswerComesBackWithItsTagOnTheGameThread) {
    Recorder second;
    NativeAlertView::show("first", "m", 7, &recorder, "Cancel", "Twitter , LINE");
    // The tap reaches the native at once, but the delegate must hear nothing until the queue is
    // run below.
    pressDialog(7, 2);
    EXPECT_TRUE(recorder.calls.empty()) << "ran before the game's thread took it";
    pk::MainQueue::shared().runPending();
    EXPECT_EQ(recorder.take(), Lines{"dialog 7 2"});

    // A later dialog takes over the answers of the earlier one; the tag tells them apart.
    NativeAlertView::show("second", "m", 8, &second, "OK", nullptr);
    pressDialog(7, 1);
    pressDialog(8, 0);
    pk::MainQueue::shared().runPending();
    EXPECT_TRUE(recorder.calls.empty());
    // Tag 7 belongs to the first dialog, yet second hears it: there is one delegate for dialogs,
    // not one per tag.
    EXPECT_EQ(second.take(), (Lines{"dialog 7 1", "dialog 8 0"}));

    // A dialog shown without a delegate drops every answer.
    NativeAlertView::show("third", "m", 9, nullptr, "OK", nullptr);
    // Showing the third dialog with a null delegate also replaced second, which is why second
    // hears nothing of tag 9.
    pressDialog(9, 0);
    pk::MainQueue::shared().runPending();
    EXPECT_TRUE(second.calls.empty());
}

// A paid purchase comes with its token, is credited, and is acknowledged to the Java side with
// that token only after its coins are stored; the delegate hears of it then.
TEST_F(JniHostTest, PurchaseOutcomeReachesTheBillingDelegate) {
    // Credits are written to the player's record, so this test needs a store of its own.
    pk::test::TempStore store;
    InAppBilling::setDelegate(&recorder);
    InAppBilling::purchaseForItemID(ITEM_COIN_100);
    setJavaFlag("setDebug", true);
    InAppBilling::purchaseForItemID(ITEM_COIN_500);
    InAppBilling::purchaseForItemID(ITEM_TEST_CANCELED);
    // Each purchase asks for the build type first to choose the product id, so flipping the flag
    // between calls changes the pack's id. No consumePurchase appears yet, because the outcomes
    // are still queued.
    EXPECT_EQ(takeJavaCalls(),
              (Lines{"GrumboAndroid.isDebug", "InAppBilling.purchaseForItemID|jp.tk.zel.pebblekin.100coin",
                     "GrumboAndroid.isDebug", "InAppBilling.purchaseForItemID|jp.tk.zel.grumbo.coin500.test",
                     "GrumboAndroid.isDebug", "InAppBilling.purchaseForItemID|android.test.canceled"}));
    // Credited as a release build, where the debug pack is worth nothing.
    setJavaFlag("setDebug", false);
    pk::MainQueue::shared().runPending();
    // The debug pack is told as a success although it adds no coins here, and the canceled
    // purchase arrives as "cancel".
    EXPECT_EQ(recorder.take(), (Lines{"success jp.tk.zel.pebblekin.100coin",
                                      "success jp.tk.zel.grumbo.coin500.test", "cancel"}));
    Lines acknowledged;
    for (const std::string& call : takeJavaCalls()) {
        // Crediting also asks for the build type, so only lines that start with the billing class
        // are kept.
        if (call.rfind("InAppBilling.", 0) == 0) {
            acknowledged.push_back(call);
        }
    }
    // The pack worth nothing is acknowledged as well, whereas the canceled purchase has nothing to
    // acknowledge.
    EXPECT_EQ(acknowledged, (Lines{"InAppBilling.consumePurchase|token-jp.tk.zel.pebblekin.100coin",
                                   "InAppBilling.consumePurchase|token-jp.tk.zel.grumbo.coin500.test"}));
    EXPECT_EQ(UserModel::loadPlayer()->getCoin(), 100);

    // At launch the library asks for the purchases not yet consumed; a token already credited is
    // acknowledged again without a second credit.
    CoinShop::restorePurchases();
    // Asked twice before the queue runs, so two reports with the same token are waiting when
    // crediting starts.
    CoinShop::restorePurchases();
    pk::MainQueue::shared().runPending();
    // 100 from before plus 500 for the restored token, once: crediting both reports would give
    // 1100.
    EXPECT_EQ(UserModel::loadPlayer()->getCoin(), 600);
    EXPECT_EQ(takeJavaCalls(),
              (Lines{"InAppBilling.restorePurchases", "InAppBilling.restorePurchases",
                     "GrumboAndroid.isDebug", "InAppBilling.consumePurchase|token-restored",
                     "GrumboAndroid.isDebug", "InAppBilling.consumePurchase|token-restored"}));
    // Empties the recorder of the restore's reports, so the check further down sees the tokenless
    // purchase alone.
    recorder.take();

    // A report without a token is credited but cannot be acknowledged.
    callJava("com/android/vending/billing/InAppBilling", "reportWithoutToken", "(Ljava/lang/String;)V",
             [](JNIEnv* e, jclass cls, jmethodID id) {
                 jstring product = e->NewStringUTF("jp.tk.zel.pebblekin.100coin");
                 e->CallStaticVoidMethod(cls, id, product);
                 e->DeleteLocalRef(product);
             });
    pk::MainQueue::shared().runPending();
    EXPECT_EQ(UserModel::loadPlayer()->getCoin(), 700);
    // The build type is asked for and the coins rise from 600 to 700, but without a token no
    // consumePurchase follows.
    EXPECT_EQ(takeJavaCalls(), Lines{"GrumboAndroid.isDebug"});
    EXPECT_EQ(recorder.take(), Lines{"success jp.tk.zel.pebblekin.100coin"});
    // The shared connection is closed while the temporary store still exists, since store is
    // destroyed after this line.
    SQLiteWrapper::sharedInstance()->close();
}

TEST_F(JniHostTest, ChineseTextCrossesBothWaysIntact) {
    // The emoji lies outside the 16-bit range and needs a surrogate pair, the case where Java's
    // modified UTF-8 differs from standard UTF-8.
    NativeAlertView::show("提示", "网络连接不上哦🙂", 0, nullptr, "好", "Twitter , LINE");
    // Compared as raw UTF-16, so a fault in the conversion to UTF-8 cannot hide one in the text
    // sent to Java.
    EXPECT_EQ(takeJavaCalls16(),
              std::vector<std::u16string>{
                  u"GrumboDialog.show|提示|网络连接不上哦🙂|0|好|Twitter , LINE"});

    SNSSystemUtil::sharedUtil()->setDelegate(&recorder);
    setJavaUserName(u"小老头🙂");
    // The Java side answers the login with the name set above, which covers the way back without a
    // separate report.
    SNSSystemUtil::sharedUtil()->facebookLogin();
    reportFromJava("onFBRequestComplete", u"{\"data\":[{\"user\":{\"name\":\"王小明\"}}]}");
    pk::MainQueue::shared().runPending();
    EXPECT_EQ(recorder.take(), (Lines{"onFBLoginSuccess 小老头🙂",
                                      "onFBRequestComplete {\"data\":[{\"user\":{\"name\":\"王小明\"}}]}"}));
}

// Each exported native resolves by its JNI name and reaches its delegate operation.
TEST_F(JniHostTest, EveryExportedCallbackReachesItsDelegate) {
    SNSSystemUtil::sharedUtil()->setDelegate(&recorder);
    MiscUtil::setUnzipDelegate(&recorder);
    // Each callback is given "Ann", but only those that carry an argument show it, so the expected
    // text also tells which natives pass one on.
    const std::vector<std::pair<const char*, std::string>> social = {
        {"onFBLoginSuccess", "onFBLoginSuccess Ann"},
        {"onFBLoginCancel", "onFBLoginCancel"},
        {"onFBSendComplete", "onFBSendComplete"},
        {"onFBSendError", "onFBSendError"},
        {"onFBRequestComplete", "onFBRequestComplete Ann"},
        {"onFBRequestError", "onFBRequestError"},
        {"onTWLoginSuccess", "onTWLoginSuccess Ann"},
        {"onTWLoginCancel", "onTWLoginCancel"},
        {"onTWSendComplete", "onTWSendComplete"},
        {"onTWSendError", "onTWSendError"},
        {"onSNSSendCancel", "onSNSSendCancel"},
        {"unzipOnSuccess", "unzip Ann"},
    };
    for (const auto& [callback, expected] : social) {
        reportFromJava(callback, u"Ann");
        // Run after each callback, so a failure names the one that went astray.
        pk::MainQueue::shared().runPending();
        EXPECT_EQ(recorder.take(), Lines{expected}) << callback;
    }

    // Has to exist before the web calls, whose log lines are checked below.
    pk::LogCapture log;
    CustomeWebUtil::showWebView("https://example.org", &recorder);
    for (const char* button : {"home", "play", "download", "error"}) {
        pressWebButton(button);
    }
    pk::MainQueue::shared().runPending();
    // One run of the queue delivers the four reports in the order they were pressed.
    EXPECT_EQ(recorder.take(), (Lines{"home", "play", "download", "web error"}));
    EXPECT_TRUE(log.contains("call:showWebViewJni"));
    EXPECT_TRUE(log.contains("call:pushHomeButtonActionJNI"));
    EXPECT_TRUE(log.contains("call:m_Delegate->pushHomeButtonAction"));

    // With the delegates cleared the reports are dropped.
    SNSSystemUtil::sharedUtil()->setDelegate(nullptr);
    // Takes effect because recorder is the delegate that showWebView registered.
    CustomeWebUtil::forgetDelegate(&recorder);
    reportFromJava("onFBSendComplete", u"");
    pressWebButton("home");
    pk::MainQueue::shared().runPending();
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(JniHostTest, MissingClassMethodOrActivityFailsCleanly) {
    HostBridge* host = HostBridge::host();
    // Lookups fail one part at a time: an unknown class, a real method with the wrong return type,
    // then an unknown method. Each gives nullopt, which callers can tell from a real answer.
    EXPECT_EQ(host->callStatic("jp/tk/zel/pebblekin/NoSuchClass", "isDebug", "()Z", {}), std::nullopt);
    EXPECT_EQ(host->callStatic("jp/tk/zel/pebblekin/GrumboAndroid", "isDebug", "()I", {}), std::nullopt);
    EXPECT_EQ(host->callStatic("jp/tk/zel/pebblekin/GrumboAndroid", "noSuchMethod", "()V", {}), std::nullopt);
    // Here the lookup succeeds and the Java method throws. The exception must be cleared as well,
    // or the calls that follow would run with it pending.
    EXPECT_EQ(host->callStatic("jp/tk/zel/pebblekin/GrumboAndroid", "throwing", "()Ljava/lang/String;", {}),
              std::nullopt);
    // Arguments that do not fit the signature never reach the JVM.
    EXPECT_EQ(host->callStatic("jp/tk/zel/pebblekin/GrumboAndroid", "sendView", "(Ljava/lang/String;)V", {7}),
              std::nullopt);
    EXPECT_EQ(host->callActivity("jp/tk/zel/pebblekin/NoSuchClass", "isFacebookLogin", "()Z", {}),
              std::nullopt);
    EXPECT_EQ(host->callActivity("jp/tk/zel/pebblekin/GrumboAndroid", "noSuchMethod", "()Z", {}),
              std::nullopt);

    // Methods marked "#" need a live activity. Without one the login query gives false, though the
    // Java side answers true otherwise, and the login call is dropped without reaching Java.
    setJavaFlag("setActivityPresent", false);
    EXPECT_FALSE(SNSSystemUtil::sharedUtil()->isFacebookLogin());
    SNSSystemUtil::sharedUtil()->facebookLogin();
    EXPECT_TRUE(takeJavaCalls().empty());

    // Nothing is left pending: the next call works (and the checking JVM saw no misuse).
    EXPECT_EQ(MiscUtil::getApplicationVersion(), "2.3.1");
}

TEST_F(JniHostTest, ThreadUnknownToTheJvmIsAttachedForTheCall) {
    std::string version;
    // A new std::thread has no JNI environment of its own, so the host has to attach it before it
    // can call Java.
    std::thread worker([&] { version = MiscUtil::getApplicationVersion(); });
    // Joining first makes the worker's write to version visible here and keeps the captured local
    // alive long enough.
    worker.join();
    EXPECT_EQ(version, "2.3.1");
    // The thread that was attached from the start must still be able to call after the worker has
    // gone.
    EXPECT_EQ(MiscUtil::getApplicationVersion(), "2.3.1");
}

TEST_F(JniHostTest, RendererSurfaceStartsTheAppOnce) {
    std::vector<std::string> events;
    // NativeEntry is shared by the process and these functions refer to the local events list, so
    // they are removed at the end of the test.
    NativeEntry::shared()->setAppFactory(
        [&](int w, int h) { events.push_back("create " + std::to_string(w) + "x" + std::to_string(h)); },
        [&] { events.push_back("reload"); });
    // Android can create the drawing surface again while the app is running. The first call must
    // start the app with the size given, 720 by 1280, and the two after it must just reload.
    for (int i = 0; i < 3; ++i) {
        callJava("jp/tk/zel/pebblekin/GrumboRenderer", "surfaceCreated", "(II)V",
                 [](JNIEnv* e, jclass cls, jmethodID id) { e->CallStaticVoidMethod(cls, id, 720, 1280); });
    }
    EXPECT_EQ(events, (Lines{"create 720x1280", "reload", "reload"}));
    NativeEntry::shared()->setAppFactory(nullptr, nullptr);
}

} // namespace

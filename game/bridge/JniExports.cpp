// The library's entry points for the Java side. Strings are read as UTF-8; HostInbound copies
// the reports and queues them for the game's thread, since the Java side may call from its own.

#include "game/bridge/HostInbound.h"
#include "game/bridge/JniHost.h"
#include "game/bridge/NativeEntry.h"
#include "game/bridge/SNSSystemUtil.h"

#include <jni.h>

#include <string>

namespace {
// Receives calls from the Java classes and hands them on: the library load goes to JniHost, the
// renderer's start to NativeEntry, and the reports to HostInbound. Social reports go through the
// two postSns forms, one for reports without data and one that first reads the Java string; the
// SNSSystemUtil method passed in selects the bridge call. The VM finds each export by its name,
// built from package, class and method, so renaming a function here or its method in Java breaks
// the link unless both change.
void postSns(HostInbound::SocialReport report) {
    HostInbound::social(report);
}

void postSns(HostInbound::SocialTextReport report, JNIEnv* env, jstring text) {
    // The text is read here and not in the queued work, because env belongs to this thread and the
    // jstring is valid only until the native method returns.
    HostInbound::social(report, JniHost::readString(env, text));
}
} // namespace

extern "C" {

// The VM calls this while it loads the library, so install has run before Java can reach the
// exports below. The returned value names the JNI version the library needs; with one the VM does
// not know, the load fails.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniHost::install(vm);
    return JNI_VERSION_1_4;
}

// The renderer calls this on its own thread, which is the game's thread, so it runs at once.
JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                          jint height) {
    // The jclass parameter fits a static Java method; the other Java exports take a jobject
    // because they belong to instance methods.
    NativeEntry::shared()->surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboDialog_dialogButtonClickedCallback(JNIEnv*, jobject,
                                                                                         jint tag,
                                                                                         jint button) {
    // The tag and button are plain numbers, so unlike the strings they need no env and can be
    // queued as they are.
    HostInbound::dialogButtonClicked(tag, button);
}

JNIEXPORT void JNICALL Java_com_android_vending_billing_InAppBilling_onSuccess(JNIEnv* env, jobject,
                                                                               jstring productId) {
    // This leads to InAppBilling::onSuccess, which credits the coins, so each call from Java
    // counts as one purchase.
    HostInbound::purchaseSucceeded(JniHost::readString(env, productId));
}

// A paid purchase with its token; the library answers with consumePurchase(token) once the
// coins are stored.
JNIEXPORT void JNICALL Java_com_android_vending_billing_InAppBilling_onPurchased(JNIEnv* env, jobject,
                                                                                 jstring productId,
                                                                                 jstring token) {
    HostInbound::purchasePaid(JniHost::readString(env, productId), JniHost::readString(env, token));
}

JNIEXPORT void JNICALL Java_com_android_vending_billing_InAppBilling_onCancel(JNIEnv*, jobject) {
    HostInbound::purchaseCancelled();
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_CustomeWebView_pushHomeButtonAction(JNIEnv*, jobject) {
    HostInbound::webHomeButton();
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_CustomeWebView_pushPlayButtonAction(JNIEnv*, jobject) {
    HostInbound::webPlayButton();
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_CustomeWebView_pushDownLoadButtonAction(JNIEnv*, jobject) {
    HostInbound::webDownLoadButton();
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_CustomeWebView_onShowError(JNIEnv*, jobject) {
    HostInbound::webError();
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_unzipOnSuccess(JNIEnv* env, jobject,
                                                                             jstring path) {
    HostInbound::unzipSucceeded(JniHost::readString(env, path));
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onFBLoginSuccess(JNIEnv* env, jobject,
                                                                               jstring name) {
    // The form of postSns with env fits here because onFBLoginSuccess takes text; a method without
    // parameters needs the short form.
    postSns(&SNSSystemUtil::onFBLoginSuccess, env, name);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onFBLoginCancel(JNIEnv*, jobject) {
    postSns(&SNSSystemUtil::onFBLoginCancel);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onFBSendComplete(JNIEnv*, jobject) {
    postSns(&SNSSystemUtil::onFBSendComplete);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onFBSendError(JNIEnv*, jobject) {
    postSns(&SNSSystemUtil::onFBSendError);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onFBRequestComplete(JNIEnv* env, jobject,
                                                                                  jstring json) {
    // The JSON goes on as plain text; nothing is parsed here on the Java side's thread.
    postSns(&SNSSystemUtil::onFBRequestComplete, env, json);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onFBRequestError(JNIEnv*, jobject) {
    postSns(&SNSSystemUtil::onFBRequestError);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onTWLoginSuccess(JNIEnv* env, jobject,
                                                                               jstring name) {
    postSns(&SNSSystemUtil::onTWLoginSuccess, env, name);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onTWLoginCancel(JNIEnv*, jobject) {
    postSns(&SNSSystemUtil::onTWLoginCancel);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onTWSendComplete(JNIEnv*, jobject) {
    postSns(&SNSSystemUtil::onTWSendComplete);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onTWSendError(JNIEnv*, jobject) {
    postSns(&SNSSystemUtil::onTWSendError);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onSNSSendCancel(JNIEnv*, jobject) {
    // A report without a string needs no JNI call, so env stays unnamed and the short postSns is
    // enough.
    postSns(&SNSSystemUtil::onSNSSendCancel);
}

} // extern "C"

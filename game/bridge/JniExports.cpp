// The library's entry points for the Java side. Reports are copied (strings as UTF-8) and
// queued for the game's thread, since the Java side may call from its own.

#include "engine/base/MainQueue.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/JniHost.h"
#include "game/bridge/MiscUtil.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/NativeEntry.h"
#include "game/bridge/SNSSystemUtil.h"

#include <jni.h>

#include <string>

namespace {
using SnsCall = void (SNSSystemUtil::*)();
using SnsTextCall = void (SNSSystemUtil::*)(const char*);

void postSns(SnsCall call) {
    pk::MainQueue::shared().post([call] { (SNSSystemUtil::sharedUtil()->*call)(); });
}

void postSns(SnsTextCall call, JNIEnv* env, jstring text) {
    std::string copy = JniHost::readString(env, text);
    pk::MainQueue::shared().post([call, copy] { (SNSSystemUtil::sharedUtil()->*call)(copy.c_str()); });
}
} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniHost::install(vm);
    return JNI_VERSION_1_4;
}

// The renderer calls this on its own thread, which is the game's thread, so it runs at once.
JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                          jint height) {
    NativeEntry::shared()->surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboDialog_dialogButtonClickedCallback(JNIEnv*, jobject,
                                                                                         jint tag,
                                                                                         jint button) {
    pk::MainQueue::shared().post(
        [tag, button] { NativeAlertView::dialogButtonClickedCallback(tag, button); });
}

JNIEXPORT void JNICALL Java_com_android_vending_billing_InAppBilling_onSuccess(JNIEnv* env, jobject,
                                                                               jstring productId) {
    std::string copy = JniHost::readString(env, productId);
    pk::MainQueue::shared().post([copy] { InAppBilling::onSuccess(copy.c_str()); });
}

JNIEXPORT void JNICALL Java_com_android_vending_billing_InAppBilling_onCancel(JNIEnv*, jobject) {
    pk::MainQueue::shared().post([] { InAppBilling::onCancel(); });
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_CustomeWebView_pushHomeButtonAction(JNIEnv*, jobject) {
    pk::MainQueue::shared().post([] { CustomeWebUtil::pushHomeButtonAction(); });
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_CustomeWebView_pushPlayButtonAction(JNIEnv*, jobject) {
    pk::MainQueue::shared().post([] { CustomeWebUtil::pushPlayButtonAction(); });
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_CustomeWebView_pushDownLoadButtonAction(JNIEnv*, jobject) {
    pk::MainQueue::shared().post([] { CustomeWebUtil::pushDownLoadButtonAction(); });
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_CustomeWebView_onShowError(JNIEnv*, jobject) {
    pk::MainQueue::shared().post([] { CustomeWebUtil::onShowError(); });
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_unzipOnSuccess(JNIEnv* env, jobject,
                                                                             jstring path) {
    std::string copy = JniHost::readString(env, path);
    pk::MainQueue::shared().post([copy] { MiscUtil::unzipOnSuccess(copy.c_str()); });
}

JNIEXPORT void JNICALL Java_jp_tk_zel_pebblekin_GrumboAndroid_onFBLoginSuccess(JNIEnv* env, jobject,
                                                                               jstring name) {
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
    postSns(&SNSSystemUtil::onSNSSendCancel);
}

} // extern "C"

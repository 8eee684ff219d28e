/*
 * Opens the web page through the host and passes the view's button and error reports to one shared
 * delegate. showWebView and setDelegate both replace that delegate, and with none set the reports
 * reach nobody. The pointer has no lock, so registration and reports belong on the same thread.
 */
#include "game/bridge/CustomeWebUtil.h"

#include "engine/base/Log.h"
#include "game/bridge/HostBridge.h"

namespace {
CustomeWebUtilDelegate* g_delegate = nullptr;
}

void CustomeWebUtil::showWebView(const char* url, CustomeWebUtilDelegate* delegate) {
    // Set before the host is called, so that a report from the new page finds its own delegate.
    g_delegate = delegate;
    pk::Log::debug("call:showWebViewJni");
    HostBridge::invokeStatic(kJavaClass, kShowMethod, kShowSignature, {HostBridge::string(url)});
}

void CustomeWebUtil::setDelegate(CustomeWebUtilDelegate* delegate) {
    g_delegate = delegate;
}

CustomeWebUtilDelegate* CustomeWebUtil::delegate() {
    return g_delegate;
}

void CustomeWebUtil::forgetDelegate(const CustomeWebUtilDelegate* delegate) {
    // A screen that closes late thus cannot cut off the one that registered after it.
    if (g_delegate == delegate) {
        g_delegate = nullptr;
    }
}

void CustomeWebUtil::pushHomeButtonAction() {
    pk::Log::debug("call:pushHomeButtonActionJNI");
    if (g_delegate != nullptr) {
        pk::Log::debug("call:m_Delegate->pushHomeButtonAction");
        g_delegate->homeButtonAction();
    }
}

void CustomeWebUtil::pushPlayButtonAction() {
    if (g_delegate != nullptr) {
        g_delegate->playButtonAction();
    }
}

void CustomeWebUtil::pushDownLoadButtonAction() {
    if (g_delegate != nullptr) {
        g_delegate->downLoadButtonAction();
    }
}

void CustomeWebUtil::onShowError() {
    if (g_delegate != nullptr) {
        g_delegate->onShowError();
    }
}

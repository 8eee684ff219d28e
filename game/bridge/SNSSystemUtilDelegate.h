#pragma once

// Receives the outcomes of Facebook and Twitter requests. Strings are valid only during the
// call; copy what you keep.
class SNSSystemUtilDelegate {
public:
    virtual ~SNSSystemUtilDelegate() = default;
    virtual void onFBLoginSuccess(const char* /*name*/) {}
    virtual void onFBLoginCancel() {}
    virtual void onFBSendComplete() {}
    virtual void onFBSendError() {}
    virtual void onFBRequestComplete(const char* /*json*/) {}
    virtual void onFBRequestError() {}
    virtual void onTWLoginSuccess(const char* /*name*/) {}
    virtual void onTWLoginCancel() {}
    virtual void onTWSendComplete() {}
    virtual void onTWSendError() {}
    virtual void onSNSSendCancel() {}
};

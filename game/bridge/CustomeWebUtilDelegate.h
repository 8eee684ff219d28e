#pragma once

// Receives the buttons and the load failure of the full-screen web view.
class CustomeWebUtilDelegate {
public:
    virtual ~CustomeWebUtilDelegate() = default;
    virtual void homeButtonAction() {}
    virtual void playButtonAction() {}
    virtual void downLoadButtonAction() {}
    virtual void onShowError() {}
};

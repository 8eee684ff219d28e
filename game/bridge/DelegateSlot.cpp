#include "game/bridge/DelegateSlot.h"

#include "game/bridge/CoinShop.h"
#include "game/bridge/CustomeWebUtil.h"
#include "game/bridge/InAppBilling.h"
#include "game/bridge/NativeAlertView.h"
#include "game/bridge/SNSSystemUtil.h"

void DelegateSlot::setAlertDelegate(NativeAlertViewDelegate* delegate) {
    m_alert = delegate;
    NativeAlertView::setDelegate(delegate);
}

void DelegateSlot::setBillingDelegate(InAppBillingDelegate* delegate) {
    m_billing = delegate;
    InAppBilling::setDelegate(delegate);
}

// Null clears the web bridge's delegate at once, even one that another screen set.
void DelegateSlot::setWebDelegate(CustomeWebUtilDelegate* delegate) {
    m_web = delegate;
    CustomeWebUtil::setDelegate(delegate);
}

void DelegateSlot::setSocialDelegate(SNSSystemUtilDelegate* delegate) {
    m_social = delegate;
    SNSSystemUtil::sharedUtil()->setDelegate(delegate);
}

void DelegateSlot::setCoinDisplay(CoinDisplay* display) {
    m_coins = display;
    CoinShop::setDisplay(display);
}

void DelegateSlot::keepRecord(std::unique_ptr<UserModel>& record) {
    if (m_record) {
        CoinShop::forgetRecord(m_record);
    }
    m_record = &record;
    CoinShop::keepRecord(&record);
}

void DelegateSlot::release() {
    // forgetDelegate leaves a registration made since by someone else in place.
    if (m_alert) {
        NativeAlertView::forgetDelegate(m_alert);
    }
    if (m_billing) {
        InAppBilling::forgetDelegate(m_billing);
    }
    if (m_web) {
        CustomeWebUtil::forgetDelegate(m_web);
    }
    if (m_social) {
        SNSSystemUtil::sharedUtil()->forgetDelegate(m_social);
    }
    if (m_coins) {
        CoinShop::forgetDisplay(m_coins);
    }
    if (m_record) {
        CoinShop::forgetRecord(m_record);
    }
    m_alert = nullptr;
    m_billing = nullptr;
    m_web = nullptr;
    m_social = nullptr;
    m_coins = nullptr;
    m_record = nullptr;
}

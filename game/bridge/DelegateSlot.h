#pragma once

#include <memory>

class CoinDisplay;
class CustomeWebUtilDelegate;
class InAppBillingDelegate;
class NativeAlertViewDelegate;
class SNSSystemUtilDelegate;
class UserModel;

// A screen's registrations with the bridges, held as a member of the screen: each one is
// registered at once and unregistered when the slot is destroyed with its owner, so a late answer
// from the host never reaches a destroyed screen. The last registration wins, as on the device:
// a registration that another screen has taken over since is left alone.
class DelegateSlot {
public:
    DelegateSlot() = default;
    ~DelegateSlot() { release(); }
    DelegateSlot(const DelegateSlot&) = delete;
    DelegateSlot& operator=(const DelegateSlot&) = delete;

    void setAlertDelegate(NativeAlertViewDelegate* delegate);
    void setBillingDelegate(InAppBillingDelegate* delegate);
    void setWebDelegate(CustomeWebUtilDelegate* delegate);
    void setSocialDelegate(SNSSystemUtilDelegate* delegate);
    // The screen's coin label, which the coin shop refreshes after a credit.
    void setCoinDisplay(CoinDisplay* display);
    // The screen's copy of the player's record, which takes every credit at once (see
    // CoinShop::keepRecord). Unlike the delegates, every kept record stays kept.
    void keepRecord(std::unique_ptr<UserModel>& record);

    // Unregisters whatever is still registered through this slot.
    void release();

private:
    NativeAlertViewDelegate* m_alert = nullptr;
    InAppBillingDelegate* m_billing = nullptr;
    CustomeWebUtilDelegate* m_web = nullptr;
    SNSSystemUtilDelegate* m_social = nullptr;
    CoinDisplay* m_coins = nullptr;
    std::unique_ptr<UserModel>* m_record = nullptr;
};

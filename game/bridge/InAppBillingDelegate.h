#pragma once

// Receives the outcome of a store purchase.
class InAppBillingDelegate {
public:
    virtual ~InAppBillingDelegate() = default;
    virtual void onSuccess(const char* /*productId*/) {}
    // Paid, but the coins wait for the store; the coin shop has told the player and onSuccess
    // follows once they are stored.
    virtual void onPending(const char* /*productId*/) {}
    virtual void onCancel() {}
};

#pragma once

// Receives the outcome of a store purchase.
class InAppBillingDelegate {
public:
    virtual ~InAppBillingDelegate() = default;
    virtual void onSuccess(const char* /*productId*/) {}
    virtual void onCancel() {}
};
